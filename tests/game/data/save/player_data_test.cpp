// A new player's progress, its stored texts, and saving and loading it across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/guid.h"
#include "save_fixture.h"

using namespace PlayerDataClass;
using save_test::kNow;
using save_test::SaveFixture;

namespace {

// The order is part of the expectations: the missing-record log lines are compared in this
// sequence, and the stored texts are paired with these keys by index.
const std::vector<std::string> kKeys = {"AccountInfo",  "BattleInfo", "ActorInfo", "TrainingInfo",
                                        "PlaneInfo",    "WeaponInfo", "RewardInfo"};

// Matches on the text alone, whatever the line's level, and keeps the log's order so that callers
// can compare whole sequences.
std::vector<std::string> InfoLinesWith(const engine::Log::Capture& log, const std::string& fragment) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines()) {
    if (line.text.find(fragment) != std::string::npos) out.push_back(line.text);
  }
  return out;
}

size_t ErrorCount(const engine::Log::Capture& log) {
  size_t n = 0;
  for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Error;
  return n;
}

// Builds the expected ActorInfo text by hand instead of calling ToJson, so a change in member
// order, spacing or starting values shows up as a difference. The income times equal kNow because
// the fixture fixes the clock.
std::string NewPlayerActorText() {
  const std::string t = std::to_string(kNow);
  std::string items;
  // Two units of each of three characters, with UIDs 0 to 5. The history has one entry per
  // character, hence three keys for six units.
  const int cfg[] = {10101, 10101, 10102, 10102, 10103, 10103};
  for (int uid = 0; uid < 6; ++uid) {
    if (uid) items += ",";
    items += "\"" + std::to_string(uid) + "\":{\"UID\":" + std::to_string(uid) + ",\"CfgId\":" +
             std::to_string(cfg[uid]) + ",\"Level\":0,\"Index\":" + std::to_string(uid) +
             ",\"ProfitTime\":" + t + "}";
  }
  return "{\"Items\":{" + items + "},\"HistoryLevel\":{\"10101\":0,\"10102\":0,\"10103\":0}}";
}

}  // namespace

// The capture has to exist before Init runs, because the missing-record lines are logged during
// that call.
TEST_F(SaveFixture, FirstStartBuildsANewPlayerAndReportsEveryMissingRecord) {
  engine::Log::Capture log;
  PlayerData::Init(false);

  // Comparing whole vectors demands one line per record in kKeys order; a repeated, skipped or
  // reordered load fails.
  std::vector<std::string> expected;
  for (const auto& key : kKeys) expected.push_back("cannot find load field=" + key);
  EXPECT_EQ(InfoLinesWith(log, "cannot find load field="), expected);
  EXPECT_TRUE(engine::IsGuidText(PlayerData::Account.UUID));
  // Amounts are stored least significant digit first: "0001" reads backwards as 1000, which the
  // log shows as 1k.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Load data complete. Player=" + PlayerData::Account.UUID +
                                                       ", StageLv=0, Gold=1k"));
  EXPECT_EQ(ErrorCount(log), 0u);
  EXPECT_TRUE(PlayerData::Loaded);
  EXPECT_EQ(PlayerData::BeforeBattleGold, "0001");
  // The six starting units took UIDs 0 to 5, so the seed stands at the next free one.
  EXPECT_EQ(PlayerData::Account.IdSeed, 6u);
}

// Existing saves depend on these names and shapes, down to the lower-case "level" of a plane
// beside the "Level" array of a weapon. The UUID differs from run to run, so it is spliced in from
// the live account.
TEST_F(SaveFixture, NewPlayerStoredTextsAreExact) {
  PlayerData::Init(false);
  PlayerData::SaveAll();
  const std::vector<std::string> texts = {
      "{\"UUID\":\"" + PlayerData::Account.UUID +
          "\",\"StageLv\":0,\"Gold\":\"0001\",\"Diamond\":\"00002\",\"IdSeed\":6}",
      "{\"PlaneId\":1,\"RopeId\":1,\"GoblinCount\":15,\"GoblinGroupCapacity\":5,\"Group1\":{},\"Group2\":{},"
      "\"Group3\":{},\"ReserveUnits\":{}}",
      NewPlayerActorText(),
      "{\"EffectLevels\":{}}",
      "{\"Items\":{\"1\":{\"Id\":1,\"level\":0}}}",
      "{\"Items\":{\"1\":{\"Id\":1,\"Level\":[1,1,1]},\"2\":{\"Id\":2,\"Level\":[1,1,1]},\"3\":{\"Id\":3,"
      "\"Level\":[1,1,1]}}}",
      "{\"GoldTime\":0,\"GoldRewardNum\":0,\"ActorTime\":0,\"ActorRewardNum\":0,\"ActorType\":0,\"SkillTime\":0,"
      "\"SkillActorId\":0,\"SkillReadyTime\":0,\"SkillEffectIds\":[]}",
  };
  // Pairs text i with key i, so a new record needs an entry at the same position in both lists.
  for (size_t i = 0; i < kKeys.size(); ++i) {
    EXPECT_EQ(engine::Prefs::GetString(kKeys[i]), texts[i]) << kKeys[i];
  }
}

// Gives the seven records values that are easy to lose: escaped and non-ASCII text, numbers too
// long for an integer, removed entries and extreme times. They are then saved, copied, reloaded
// and compared.
TEST_F(SaveFixture, SavedProgressComesBackFieldForFieldAfterARestart) {
  PlayerData::Init(false);
  // Quotes must be escaped in the JSON and the two-byte letter must survive the store unchanged.
  PlayerData::Account.UUID = "player-ä-\"quoted\"";
  PlayerData::Account.StageLv = 42;
  PlayerData::Account.Gold = "98765432109876543210";  // beyond any machine integer
  PlayerData::Account.Diamond = "5";
  PlayerData::Battle.PlaneId = 3;
  PlayerData::Battle.Group2.Set(10122, 4);
  PlayerData::Battle.Group2.Set(10101, 1);
  PlayerData::Battle.ReserveUnits.Set(10111, 7);
  // Leaves a hole in the UIDs. The unit created next takes UID 6 from the seed, not the freed 2,
  // so the roster holds 0, 1, 3, 4, 5 and 6.
  PlayerData::Actors.Items.Erase(2);
  PlayerData::NewActorItem(10123, 9).Level = 37;
  PlayerData::Actors.Items.Find(0)->ProfitTime = 638'400'000'000'000'001;  // above 2^53
  PlayerData::Actors.HistoryLevel.Set(10101, 12);
  PlayerData::Training.EffectLevels.Set(101233, 150);
  PlayerData::Training.EffectLevels.Set(1011, 3);
  PlayerData::Planes.Items.Set(3, Plane(3)).level = 30;
  PlayerData::Weapons.Items.Find(2)->Level = {4, 1, 9};
  PlayerData::Weapons.Items.Erase(1);
  // The largest value the field can hold; a detour through floating point would round it.
  PlayerData::Reward.GoldTime = INT64_MAX;
  PlayerData::Reward.ActorTime = kNow + 1;
  PlayerData::Reward.SkillTime = kNow - 1;
  PlayerData::Reward.GoldRewardNum = 5;
  PlayerData::Reward.ActorType = 7;
  PlayerData::Reward.SkillActorId = 10102;
  PlayerData::Reward.SkillEffectIds = {101021, 101023};
  PlayerData::SaveAll();

  // Copies by value, taken before Restart resets the static records. References would compare the
  // reloaded state with itself.
  const AccountInfo account = PlayerData::Account;
  const BattleInfo battle = PlayerData::Battle;
  const ActorInfo actors = PlayerData::Actors;
  const TrainingInfo training = PlayerData::Training;
  const PlaneInfo planes = PlayerData::Planes;
  const WeaponInfo weapons = PlayerData::Weapons;
  const RewardInfo reward = PlayerData::Reward;

  engine::Log::Capture log;
  Restart();
  EXPECT_EQ(ErrorCount(log), 0u);
  // The log line carries the full JSON, so the text read back is compared with the text of the
  // copy made before the restart.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Load Json Field=AccountInfo, String=" + account.ToJson() +
                                                       ", Type=PlayerDataClass.AccountInfo"));
  EXPECT_EQ(PlayerData::Account, account);
  EXPECT_EQ(PlayerData::Battle, battle);
  EXPECT_EQ(PlayerData::Actors, actors);
  EXPECT_EQ(PlayerData::Training, training);
  EXPECT_EQ(PlayerData::Planes, planes);
  EXPECT_EQ(PlayerData::Weapons, weapons);
  EXPECT_EQ(PlayerData::Reward, reward);
  // Comparing with a literal also proves that the exact number was in the record; comparing two
  // copies shows just that they agree.
  EXPECT_EQ(PlayerData::Actors.Items.Find(0)->ProfitTime, 638'400'000'000'000'001);
  EXPECT_EQ(PlayerData::Reward.GoldTime, INT64_MAX);
  // Init takes this from the loaded account, so it holds the saved gold and not the starting
  // "0001".
  EXPECT_EQ(PlayerData::BeforeBattleGold, "98765432109876543210");
}

// The save at quit is one moment of play: the seven records are one durable write.
TEST_F(SaveFixture, SavingEverythingIsOneDurableWrite) {
  // Init comes before the counter is read, so the difference belongs to SaveAll alone.
  PlayerData::Init(false);
  const uint64_t before = engine::Prefs::DurableWrites();
  PlayerData::SaveAll();
  // Seven separate writes would give before + 7, and a crash between them could leave records from
  // different moments.
  EXPECT_EQ(engine::Prefs::DurableWrites(), before + 1);
  const std::string account = PlayerData::Account.ToJson();
  Restart();
  EXPECT_EQ(PlayerData::Account.ToJson(), account);
}

// Both maps are stored out of numeric order, 7 before 3 and 10103 before 10101, so a sorting
// container would fail here.
TEST_F(SaveFixture, MapsKeepTheirStoredOrderAndSaveBackTheSameText) {
  const std::string stored =
      "{\"Items\":{\"7\":{\"UID\":7,\"CfgId\":10103,\"Level\":2,\"Index\":1,\"ProfitTime\":5},"
      "\"3\":{\"UID\":3,\"CfgId\":10101,\"Level\":0,\"Index\":0,\"ProfitTime\":6}},"
      "\"HistoryLevel\":{\"10103\":2,\"10101\":5,\"10102\":0}}";
  // Goes straight into the store, past the save code; Restart then closes, reopens and loads it
  // like any earlier save.
  engine::Prefs::SetString("ActorInfo", stored);
  // The seed must lie beyond the stored UID 7, so that the unit added below becomes 8 and collides
  // with nothing.
  engine::Prefs::SetString("AccountInfo", "{\"IdSeed\":8}");
  Restart();

  std::vector<uint32_t> roster, history;
  for (const auto& [uid, actor] : PlayerData::Actors.Items) roster.push_back(uid);
  for (const auto& [cfgId, level] : PlayerData::Actors.HistoryLevel) history.push_back(cfgId);
  EXPECT_EQ(roster, (std::vector<uint32_t>{7, 3}));
  EXPECT_EQ(history, (std::vector<uint32_t>{10103, 10101, 10102}));
  // Saving without a change must reproduce the stored text byte for byte.
  PlayerData::Actors.Save();
  EXPECT_EQ(engine::Prefs::GetString("ActorInfo"), stored);

  PlayerData::NewActorItem(10111, 4);  // a new unit and a new character go to the end
  // The fragment runs from the whole of unit 3 into the start of unit 8, which proves that they
  // are neighbours in this order.
  EXPECT_NE(PlayerData::Actors.ToJson().find("\"3\":{\"UID\":3,\"CfgId\":10101,\"Level\":0,\"Index\":0,"
                                              "\"ProfitTime\":6},\"8\":{\"UID\":8,\"CfgId\":10111"),
            std::string::npos);
  // The closing brace in the fragment shows that 10111 is the last history entry.
  EXPECT_NE(PlayerData::Actors.ToJson().find("\"10102\":0,\"10111\":0}"), std::string::npos);
}

// Absent members of a record keep the new player's values, but a map that is present replaces the
// starting map whole: one stored weapon leaves one weapon, not the three starting ones plus
// another.
TEST_F(SaveFixture, PartialEntriesKeepTheNewPlayerValuesOfAbsentMembers) {
  engine::Prefs::SetString("AccountInfo", "{\"UUID\":\"abc\",\"StageLv\":3}");
  engine::Prefs::SetString("ActorInfo", "{\"Items\":{},\"HistoryLevel\":{\"10101\":4}}");
  // Entry "2" is empty, so its Id can come only from the map key.
  engine::Prefs::SetString("PlaneInfo", "{\"Items\":{\"1\":{\"Id\":1},\"2\":{}}}");
  engine::Prefs::SetString("WeaponInfo", "{\"Items\":{\"4\":{\"Level\":[2,3,4]}}}");
  Restart();

  EXPECT_EQ(PlayerData::Account.UUID, "abc");
  EXPECT_EQ(PlayerData::Account.StageLv, 3);
  EXPECT_EQ(PlayerData::Account.Gold, "0001");
  EXPECT_EQ(PlayerData::Account.Diamond, "00002");
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 0u);  // a stored empty roster is the roster
  // The starting entries for 10102 and 10103 are gone; they are not merged into a stored history.
  EXPECT_EQ(PlayerData::Actors.HistoryLevel, (OrderedMap<uint32_t, uint32_t>{{10101, 4}}));
  EXPECT_EQ(*PlayerData::Planes.Items.Find(2), Plane(2));  // absent members: the element's defaults
  EXPECT_EQ(PlayerData::Weapons.Items.Count(), 1u);
  EXPECT_EQ(PlayerData::Weapons.Items.Find(4)->Id, 4);
}

// A zero here would make a unit's income count from the beginning of the tick scale. The UID is
// absent too and must match the map key.
TEST_F(SaveFixture, AnAbsentUnitIncomeTimeStartsNowNotAtTheStartOfTime) {
  engine::Prefs::SetString("ActorInfo", "{\"Items\":{\"0\":{\"CfgId\":10101}}}");
  Restart();
  ASSERT_NE(PlayerData::Actors.Items.Find(0), nullptr);
  EXPECT_EQ(PlayerData::Actors.Items.Find(0)->UID, 0u);
  EXPECT_EQ(PlayerData::Actors.Items.Find(0)->ProfitTime, kNow);
}

// The store is changed behind the loaded progress: a second Init(false) must leave level 5 alone
// and not read the 9.
TEST_F(SaveFixture, InitRunsOncePerProcessUnlessForced) {
  PlayerData::Init(false);
  PlayerData::Account.StageLv = 5;
  engine::Prefs::SetString("AccountInfo", "{\"StageLv\":9}");
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Account.StageLv, 5);

  // The debug clear: the store is emptied, then a forced Init builds a new player, storing nothing.
  engine::Prefs::DeleteAll();
  engine::Log::Capture log;
  PlayerData::Init(true);
  EXPECT_EQ(PlayerData::Account.StageLv, 0);
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u);
  // The seed starts over with the roster; carried on from the old player it would end at 12.
  EXPECT_EQ(PlayerData::Account.IdSeed, 6u);
  // The store is empty, yet no missing record is reported: a forced Init does not log as a failed
  // load does.
  EXPECT_FALSE(log.Contains("cannot find load field="));
  for (const auto& key : kKeys) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
}

TEST_F(SaveFixture, UnitsAndShopLevels) {
  PlayerData::Init(false);
  // Takes UID 6 from the seed, which moves to 7. The second argument becomes the unit's Index, and
  // the history stays at three entries because 10102 is already in it.
  Actor& bought = PlayerData::NewActorItem(10102, 7);
  EXPECT_EQ(bought.UID, 6u);
  EXPECT_EQ(bought.Level, 0u);
  EXPECT_EQ(bought.Index, 7);
  EXPECT_EQ(bought.ProfitTime, kNow);
  EXPECT_EQ(PlayerData::Account.IdSeed, 7u);
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.Count(), 3u);

  // Asking for an unknown character adds it to the history at zero. The fallback of 99 tells that
  // added entry from a missing one.
  EXPECT_EQ(PlayerData::GetActorBuyLevel(10111), 0);
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.GetOr(10111, 99), 0u);  // added, not saved
  // History 5 gives buy level 2 and history 2 gives 0: the buy level here trails the history by
  // three and stops at zero.
  PlayerData::Actors.HistoryLevel.Set(10101, 5);
  PlayerData::Actors.HistoryLevel.Set(10102, 2);
  EXPECT_EQ(PlayerData::GetActorBuyLevel(10101), 2);
  EXPECT_EQ(PlayerData::GetActorBuyLevel(10102), 0);

  // GetUID hands out the current seed and then advances it, so 9 is returned and 10 is left.
  PlayerData::Account.IdSeed = 9;
  EXPECT_EQ(PlayerData::Account.GetUID(), 9u);
  EXPECT_EQ(PlayerData::Account.IdSeed, 10u);

  // StageLv 4 makes stage 5 the newest one; playing stage 4 again is a replay.
  PlayerData::Account.StageLv = 4;
  PlayerData::CurrStageLv = 5;
  EXPECT_TRUE(PlayerData::IsNewestStage());
  PlayerData::CurrStageLv = 4;
  EXPECT_FALSE(PlayerData::IsNewestStage());
}
