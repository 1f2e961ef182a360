// The endless road: its block choice, and a long headless run whose queue never runs dry, whose
// blocks are armed and cleared behind the camera, and whose live objects stay level.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/play_states.h"
#include "tests/game/stage/battle_run.h"
#include "tests/game/stage/world_fixture.h"

namespace {

// Tests the endless road in two ways: by calling StageManager's choices directly, and by playing a
// battle headless. A count of blocks picks a terrain band, the previous code limits the next one,
// and the resulting terrain id selects the group a block id is drawn from. The EndlessRoad tests
// step a BattleRun until its manager reaches Infinite and then read that manager's counters as
// frames pass. Each run sits in an inner scope, so it is destroyed before its data folder is
// removed.
class TerrainChainTest : public world_test::WorldFixture {};

TEST_F(TerrainChainTest, GroundAndCavesAlternateByHalves) {
  // A count of 0 gives terrain 1 but leaves the stored code at 0, so the loop's first draw below
  // follows code 0.
  EXPECT_EQ(sm->GetNextTerrainId(0), 1);
  EXPECT_EQ(sm->LastTerrainCode(), 0);
  std::map<int, int> after[4];
  for (int i = 0; i < 4000; ++i) {
    // The previous code has to be read before the draw, because the draw replaces it.
    const int before = sm->LastTerrainCode();
    const int terrain = sm->GetNextTerrainId(5);
    // Integer division drops the last digit, so 23 gives 20: the tens are the band and the last
    // digit is the code.
    EXPECT_EQ(terrain / 10 * 10, StageManager::TerrainBand(5));
    ++after[before][terrain % 10];
  }
  // Codes 1 and 2 may be followed only by 2 or 3, and codes 0 and 3 only by 0 or 1. The chain 0,
  // 1, 2, 2, 3, 0 is therefore legal, while 1, 0 is not. A code that was not drawn reads as 0,
  // since the map's operator[] inserts it.
  for (int inside : {1, 2}) {
    EXPECT_EQ(after[inside][0] + after[inside][1], 0) << inside;
    EXPECT_GT(after[inside][2], 0);
    EXPECT_GT(after[inside][3], 0);
  }
  for (int outside : {0, 3}) {
    EXPECT_EQ(after[outside][2] + after[outside][3], 0) << outside;
    EXPECT_GT(after[outside][0], 0);
    EXPECT_GT(after[outside][1], 0);
  }
}

TEST(TerrainBands, TheFirstRowWhoseKeyIsAtLeastTheCount) {
  const auto& rows = ConfigTables::征服之路生成::Items.Values();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(StageManager::TerrainBand(1), rows[0].模组十位);
  // The key itself still belongs to its row; one more moves on to the next row, and a count past
  // the last key falls back to band 10.
  EXPECT_EQ(StageManager::TerrainBand(rows[0].地块), rows[0].模组十位);
  EXPECT_EQ(StageManager::TerrainBand(rows[0].地块 + 1), rows[1].模组十位);
  EXPECT_EQ(StageManager::TerrainBand(rows.back().地块 + 1), 10);
}

TEST(EndlessBlockIds, ADrawFromTheTerrainsGroup) {
  std::map<int, int> seen;
  // With seven ids an even draw gives each about 100 hits in 700 tries, so an id missing by chance
  // is all but impossible.
  for (int i = 0; i < 700; ++i) ++seen[StageManager::GetBlockId(10)];
  EXPECT_EQ(seen.size(), 7u);  // 100100 .. 100106, each drawn
  EXPECT_TRUE(seen.count(100100) && seen.count(100106));
  EXPECT_EQ(StageManager::GetBlockId(9), 0);  // no such terrain
}

// Every block the road lays in play joins the battle's list of ground blocks.
TEST(EndlessRoad, BlocksLaidInPlayAreListedWithTheGroundBlocks) {
  const auto dir = std::filesystem::temp_directory_path() / ("endless_list_" + engine::NewGuidText());
  engine::Log::SetEchoToStderr(false);
  {
    stage_test::BattleRun run(0, 5, dir);
    StageManager* sm = nullptr;
    for (int i = 0; i < 600 && !(sm && sm->States() == StageManager::StageManagerStates::Infinite); ++i) {
      run.Frame();
      sm = run.Battle();
    }
    ASSERT_TRUE(sm && sm->States() == StageManager::StageManagerStates::Infinite);
    // Blocks laid before this point are counted but not listed, so only the difference is
    // compared: a start of 2 and a total of 5 mean three listed blocks.
    const int start = sm->TotalBlockCount();
    for (int i = 0; i < 60 * 120 && sm->TotalBlockCount() < start + 3; ++i) run.Frame();
    ASSERT_GE(sm->TotalBlockCount(), start + 3);
    EXPECT_EQ(static_cast<int>(sm->GroundBlocks().size()), sm->TotalBlockCount() - start);
  }
  std::filesystem::remove_all(dir);
}

TEST(EndlessRoad, ThirtyMinutesOfPlayNeverRunDryAndKeepTheLiveObjectsLevel) {
  const auto dir = std::filesystem::temp_directory_path() / ("endless_" + engine::NewGuidText());
  engine::Log::SetEchoToStderr(false);
  {
    stage_test::BattleRun run(0, 3, dir);
    auto* sm = [&] {
      for (int i = 0; i < 600 && !(run.Battle() && run.Battle()->States() == StageManager::StageManagerStates::Infinite); ++i)
        run.Frame();
      return run.Battle();
    }();
    ASSERT_TRUE(sm);
    ASSERT_EQ(sm->States(), StageManager::StageManagerStates::Infinite);
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    std::map<int, size_t> behaviours, held;
    // Starts far to the left so that the first minute passes at any position; each later minute
    // must gain more than 100.
    float lastX = -1e9f;
    for (int minute = 1; minute <= 30; ++minute) {
      for (int f = 0; f < 3600; ++f) {
        run.Frame();
        if (f % 60 == 0) {
          // The next block has already been taken off the queue, so an empty queue is fine while
          // NextBlock still holds one.
          ASSERT_TRUE(sm->NextBlock() || !sm->Blocks().empty()) << "the queue ran dry at minute " << minute;
          run.RemoveEnemiesInFront();
        }
      }
      ASSERT_EQ(sm->States(), StageManager::StageManagerStates::Infinite) << "minute " << minute;
      const float x = sm->GetCameraController()->X();
      EXPECT_GT(x, lastX + 100) << "the camera stood still in minute " << minute;
      lastX = x;
      behaviours[minute] = scene->behaviourCount();
      held[minute] = scene->objectCount();
      // Destroyed objects are freed a few seconds on: at most a few seconds' worth are held.
      EXPECT_LT(scene->deadObjectCount(), held[minute] / 2 + 500) << "minute " << minute;
    }
    // Blocks behind the camera are gone: the live objects of minute 30 are those of minute 10, give or take.
    EXPECT_LT(behaviours[30], behaviours[10] * 3 / 2 + 200) << behaviours[10] << " then " << behaviours[30];
    EXPECT_LT(held[30], held[10] + 150) << "objects held: " << held[10] << " then " << held[30];
    EXPECT_GT(sm->TotalBlockCount(), 100);
    // Printed as a help in finding what piles up, with no expectation on it: living root objects
    // grouped by name, where more than five share one.
    std::map<std::string, int> names;
    for (const auto& o : scene->objects())
      if (o->IsAlive() && !o->transform().parent()) ++names[o->name];
    for (const auto& [n, c] : names)
      if (c > 5) std::printf("  %s x%d\n", n.c_str(), c);
    std::printf("endless road: blocks %d, behaviours at 1/10/30 min %zu/%zu/%zu, objects %zu/%zu/%zu\n",
                sm->TotalBlockCount(), behaviours[1], behaviours[10], behaviours[30], held[1], held[10], held[30]);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
