// Stage loading on the real tables and content: which templates are queued (each once), the
// item queue's crates, coins and carried units' loot, the roster's unit templates, and a stage
// the table does not know.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/loading_status.h"
#include "game/stage/spawner.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using Sub = StageManager::LoadingStatus::LoadingStatusStates;

class LoadingTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    PlayerData::ResetForTests();
    PlayerData::Loaded = true;
  }
  void TearDown() override {
    StageFixture::TearDown();
    PlayerData::ResetForTests();
  }
  // Starts the battle and steps frames (with the background loads) until play or `maxFrames`;
  // returns every sub-state the loading went through, in order.
  std::vector<Sub> Load(int stage, int maxFrames = 2000) {
    PlayerData::CurrStageLv = stage;
    sm->setEnabled(true);
    std::vector<Sub> seen;
    for (int i = 0; i < maxFrames && !sm->IsPlaying(); ++i) {
      engine::Time::BeginFrame(1.0f / 60);
      engine::Resources::Update();
      scene.Update();
      scene.LateUpdate();
      scene.FlushDestroyed();
      if (sm->States() != StageManager::StageManagerStates::Loading) continue;
      if (auto* cur = sm->Loading().Current(); cur && (seen.empty() || seen.back() != cur->States())) seen.push_back(cur->States());
    }
    return seen;
  }
  std::vector<int> Ids(const std::vector<StageManager::LoadingStatus::LoadingResource>& queue) {
    std::vector<int> ids;
    for (const auto& r : queue) ids.push_back(r.id);
    return ids;
  }
};

TEST_F(LoadingTest, ARosterOfOneCharacterLoadsOneTemplateAndNoRosterSkipsTheUnitsStep) {
  struct Case {
    int units;
    bool actorsStep;
  };
  for (const Case c : {Case{0, false}, Case{3, true}}) {
    StageFixture::TearDown();
    SetUp();
    for (int i = 0; i < c.units; ++i) PlayerData::NewActorItem(10101, i);
    const std::vector<Sub> seen = Load(2);
    const bool visited = std::find(seen.begin(), seen.end(), Sub::LoadActors) != seen.end();
    EXPECT_EQ(visited, c.actorsStep) << c.units;
    EXPECT_EQ(Ids(sm->Loading().actorResources), c.units ? std::vector<int>{10101} : std::vector<int>{}) << c.units;
    EXPECT_TRUE(sm->IsPlaying()) << c.units;
    if (c.units) {
      EXPECT_NE(sm->ActorPrefabs.Find(10101)->Get(), nullptr);
    }
  }
}

TEST_F(LoadingTest, EveryStagesItemQueueHasTheCratesTheCoinsAndTheLootOfCarriedUnits) {
  for (int stage = 1; stage <= 100; ++stage) {
    StageFixture::TearDown();
    SetUp();
    Load(stage);
    ASSERT_TRUE(sm->IsPlaying()) << stage;
    const std::vector<int> items = Ids(sm->Loading().bonusResources);
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(std::vector<int>(items.begin(), items.begin() + 5), (std::vector<int>{11, 12, 13, 14, 15})) << stage;
    const std::set<int> queued(items.begin(), items.end());
    EXPECT_EQ(queued.size(), items.size()) << "each item once, stage " << stage;
    for (int id : items) {
      if (id >= 2 && id <= 10) {
        EXPECT_TRUE(queued.count(1)) << "coin piles drop single coins, stage " << stage;
      }
    }
    // Whatever any unit of a loaded group drops, the carried ones included, has its template queued.
    for (const auto& [groupId, templ] : sm->EnemyPrefabs) {
      const auto* group = templ.Get() ? templ.Get()->GetComponent<SpawnGroup>() : nullptr;
      if (!group) continue;
      for (const auto& member : group->m_Prefabs)
        for (const Actor* a : member.Get()->GetComponentsInChildren<Actor>(true)) {
          const auto* row = ConfigTables::角色::Items.Find(a->m_ConfigID);
          ASSERT_NE(row, nullptr) << a->m_ConfigID;
          const auto* drops = ConfigTables::掉落组::Items.Find(row->金币掉落);
          if (!drops) continue;
          std::vector<ConfigTables::Cells::WeightedEntry> entries;
          ASSERT_TRUE(ConfigTables::Cells::ParseWeighted(drops->掉落组, entries));
          for (const auto& e : entries) {
            if (e.id != 0) {
              EXPECT_TRUE(queued.count(e.id)) << "stage " << stage << " group " << groupId << " item " << e.id;
            }
          }
        }
    }
    for (int id : items) EXPECT_NE(sm->BonusPrefabs.Find(id)->Get(), nullptr) << "stage " << stage << " item " << id;
  }
}

TEST_F(LoadingTest, EachBlockTemplateLoadsOnceAndTheFillerComesWithThem) {
  Load(4);
  const auto& stage = ConfigTables::关卡::Items[4];
  std::vector<int> blocks;
  for (auto piece : ConfigTables::Cells::Split(stage.配置, ',')) {
    int id = 0;
    ASSERT_TRUE(ConfigTables::Cells::ParseInt(piece, id));
    blocks.push_back(id);
  }
  EXPECT_EQ(sm->Loading().blocksList, blocks);
  std::vector<int> expected = blocks;
  expected.push_back(99);
  EXPECT_EQ(Ids(sm->Loading().blockResources), expected);
  EXPECT_EQ(sm->ExtraBlockId(), 99);
  EXPECT_EQ(sm->TotalBlockCount(), static_cast<int>(blocks.size()));
}

TEST_F(LoadingTest, AStageTheTableLacksIsLoggedAndNothingLoads) {
  engine::Log::Capture log;
  Load(101, 60);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "关卡id错误, 配置表中找不到id = 101 的关卡"));
  EXPECT_EQ(sm->States(), StageManager::StageManagerStates::Loading);
  EXPECT_FLOAT_EQ(sm->Loading().ReportedProgress(), 0);
  EXPECT_TRUE(sm->Loading().blockResources.empty());
}

}  // namespace
}  // namespace stage_test
