// Saved progress: loading every record at start-up and saving one record after a change, on a
// real settings-store file with a player well into the game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"

namespace {

std::filesystem::path StoreFile() {
  return std::filesystem::temp_directory_path() / ("save_bench_" + std::to_string(::getpid())) / "prefs.sqlite";
}

// A full merge board, a long training history, every aircraft and weapon, a busy day of rewards.
void BuildSeasonedPlayer() {
  PlayerData::ResetForTests();
  PlayerData::Init(true);
  const uint32_t characters[] = {10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123};
  for (int slot = 6; slot < 30; ++slot) {
    PlayerData::NewActorItem(characters[slot % 8], slot).Level = static_cast<uint32_t>(slot * 3);
  }
  for (uint32_t c : characters) PlayerData::Actors.HistoryLevel.Set(c, 60);
  for (int effectId : ConfigTables::特效::Items.Keys()) {
    if (PlayerData::Training.EffectLevels.Count() < 72) PlayerData::Training.EffectLevels.Set(effectId, 140);
  }
  for (int id = 1; id <= 7; ++id) PlayerData::Planes.Items.Set(id, PlayerDataClass::Plane(id)).level = 25;
  PlayerData::Weapons.Items.Set(4, PlayerDataClass::Weapon(4));
  PlayerData::Battle.Group1.Set(10101, 5);
  PlayerData::Battle.Group2.Set(10122, 5);
  PlayerData::Account.Gold = std::string(40, '7');
  PlayerData::Reward.SkillEffectIds = {101011, 101012, 101013};
  PlayerData::SaveAll();
}

class SaveBench : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    engine::Log::SetEchoToStderr(false);
    std::filesystem::create_directories(StoreFile().parent_path());
    engine::Prefs::Open(StoreFile());
    BuildSeasonedPlayer();
    // The stored progress must load as it is: a repair would add a write to every load.
    engine::Log::Capture log;
    PlayerData::ResetForTests();
    PlayerData::Init(false);
    if (log.Contains(engine::LogLevel::Error, "")) state.SkipWithError("the stored progress needed repairs");
  }
  void TearDown(benchmark::State&) override {
    engine::Prefs::Close();
    PlayerData::ResetForTests();
    std::filesystem::remove_all(StoreFile().parent_path());
    engine::Log::SetEchoToStderr(true);
  }
};

// Start-up: a new player built, then all seven stored records read, checked and laid over it.
BENCHMARK_F(SaveBench, LoadAllRecords)(benchmark::State& state) {
  for (auto _ : state) {
    PlayerData::ResetForTests();
    PlayerData::Init(false);
    benchmark::DoNotOptimize(PlayerData::Actors.Items.Count());
  }
}

// One record written durably after a change; the argument picks the record.
BENCHMARK_DEFINE_F(SaveBench, SaveOneRecord)(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const char* names[] = {"AccountInfo", "BattleInfo", "ActorInfo",  "TrainingInfo",
                         "PlaneInfo",   "WeaponInfo", "RewardInfo"};
  state.SetLabel(names[which]);
  for (auto _ : state) {
    switch (which) {
      case 0: PlayerData::Account.Save(); break;
      case 1: PlayerData::Battle.Save(); break;
      case 2: PlayerData::Actors.Save(); break;
      case 3: PlayerData::Training.Save(); break;
      case 4: PlayerData::Planes.Save(); break;
      case 5: PlayerData::Weapons.Save(); break;
      default: PlayerData::Reward.Save(); break;
    }
  }
}
BENCHMARK_REGISTER_F(SaveBench, SaveOneRecord)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
