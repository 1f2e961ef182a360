// A game killed at any moment while it saves comes back with complete records: each one as some
// save left it, never half written, and never older than what an earlier start already saw.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "game/core/helper.h"
#include "save_fixture.h"

using namespace PlayerDataClass;

namespace {

constexpr int kKills = 200;
constexpr int kEffects = 24;
constexpr size_t kRosterSize = 12;

// One round of play: every value of a record is stamped with the round, so a record that mixes
// two rounds is caught. The roster changes as a purchase does: the roster first, then the account.
void PlayRound(int64_t round) {
  const uint32_t slot = static_cast<uint32_t>(round % 64);
  PlayerData::NewActorItem(10101, static_cast<int>(slot));
  while (PlayerData::Actors.Items.Count() > kRosterSize) {
    PlayerData::Actors.Items.Erase(PlayerData::Actors.Items.begin()->first);
  }
  for (auto& [uid, actor] : PlayerData::Actors.Items) actor.ProfitTime = round;
  PlayerData::Actors.Save();
  PlayerData::Account.StageLv = static_cast<int32_t>(round % 101);
  PlayerData::Account.Gold = Helper::IntegerToString(static_cast<uint64_t>(round));
  PlayerData::Account.Diamond = PlayerData::Account.Gold;
  PlayerData::Account.Save();

  for (int i = 0; i < kEffects; ++i) PlayerData::Training.EffectLevels.Set(101011 + (i / 8) * 10 + i % 8, static_cast<int>(round % 151));
  PlayerData::Training.Save();
  PlayerData::Reward.GoldTime = PlayerData::Reward.ActorTime = PlayerData::Reward.SkillTime = round;
  PlayerData::Reward.Save();
  if (round % 8 == 0) PlayerData::SaveAll();
}

// Tells the parent through `ready` once the progress is loaded and after every round, then plays
// and saves until it is killed.
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& file, int ready) {
  if (!engine::Prefs::Open(file)) _exit(2);
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  const char go = 1;
  if (write(ready, &go, 1) != 1) _exit(4);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int64_t round = PlayerData::Reward.GoldTime + 1; std::chrono::steady_clock::now() < deadline; ++round) {
    PlayRound(round);
    if (write(ready, &go, 1) != 1) _exit(4);
  }
  _exit(3);  // never killed: the parent reports it
}

// The rounds each record was last saved at, as the loaded progress shows them.
struct Seen {
  int64_t account = 0, actors = 0, reward = 0;
};

Seen CheckComplete() {
  Seen seen;
  const AccountInfo& account = PlayerData::Account;
  if (account.Gold != "0001") {  // not the new player's
    seen.account = std::stoll(Helper::ReverseNumber(account.Gold));
    EXPECT_EQ(account.Diamond, account.Gold);
    EXPECT_EQ(account.StageLv, seen.account % 101);
  }
  const auto& items = PlayerData::Actors.Items;
  bool first = true;
  for (const auto& [uid, actor] : items) {
    EXPECT_LT(uid, account.IdSeed) << "a new unit would take an owned key";
    if (first) seen.actors = actor.ProfitTime;
    EXPECT_EQ(actor.ProfitTime, seen.actors) << "the roster mixes two saves";
    first = false;
  }
  if (seen.actors == save_test::kNow) seen.actors = 0;  // the new player's roster
  const auto& levels = PlayerData::Training.EffectLevels;
  if (!levels.Empty()) {
    EXPECT_EQ(levels.Count(), static_cast<size_t>(kEffects));
    for (const auto& [id, level] : levels) EXPECT_EQ(level, levels.begin()->second);
  }
  const RewardInfo& reward = PlayerData::Reward;
  seen.reward = reward.GoldTime;
  EXPECT_EQ(reward.ActorTime, reward.GoldTime);
  EXPECT_EQ(reward.SkillTime, reward.GoldTime);
  return seen;
}

class CrashSave : public save_test::SaveFixture {};

TEST_F(CrashSave, KilledWhileSavingAlwaysRestartsWithCompleteProgress) {
  engine::Prefs::Close();
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayMicros(0, 8000);
  Seen last;
  int killedMidPlay = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayUntilKilled(file_, pipeFds[1]);

    // The kill lands at a random moment of play, after at least one whole round, so every restart
    // has something new to find however slow the machine is.
    close(pipeFds[1]);
    char go = 0;
    const bool started = read(pipeFds[0], &go, 1) == 1 && read(pipeFds[0], &go, 1) == 1;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status)) << "the playing process ended by itself, status " << status;

    engine::Log::Capture log;
    Restart();
    ASSERT_TRUE(PlayerData::Loaded);
    ASSERT_FALSE(log.Contains("parse save data failed")) << "restart " << kill << " found a damaged record";
    Seen seen = CheckComplete();
    if (HasFatalFailure() || HasNonfatalFailure()) FAIL() << "restart " << kill << " loaded a mixed progress";
    // What an earlier start saw stays saved: every write was durable when it returned.
    EXPECT_GE(seen.account, last.account);
    EXPECT_GE(seen.actors, last.actors);
    EXPECT_GE(seen.reward, last.reward);
    killedMidPlay += seen.reward > last.reward;
    last = seen;
    engine::Prefs::Close();
  }
  ASSERT_TRUE(engine::Prefs::Open(file_));
  EXPECT_EQ(killedMidPlay, kKills) << "every kill comes after a finished round";
}

}  // namespace
