// Stage loading on the real tables and content: which templates are queued (each once), the
// item queue's crates, coins and carried units' loot, the roster's unit templates, and a stage
// the table does not know.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/block.h"
#include "game/stage/loading_status.h"
#include "game/stage/spawner.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using Sub = StageManager::LoadingStatus::LoadingStatusStates;

// Runs stage loading against the real config tables and compares the template queues, the laid
// road and the logged errors with what the tables ask for. LoadingTest goes through the whole
// manager: Load picks the stage, enables the manager and steps frames until play, after which the
// queues are still readable through Loading(). LoaderTest instead owns a LoadingStatus bound to
// the same manager and steps it directly, so a test can stop between two steps or feed it a
// handmade stage row. PlayerData is static and outlives a manager, so it is wiped around every
// test, and looping tests rebuild the fixture for each case.
class LoadingTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The wipe comes before the flag is set, so it cannot undo it.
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
    // The stage has to be chosen before the manager is enabled, because its start-up in the first
    // frame reads it.
    PlayerData::CurrStageLv = stage;
    sm->setEnabled(true);
    std::vector<Sub> seen;
    for (int i = 0; i < maxFrames && !sm->IsPlaying(); ++i) {
      Frame();
      if (sm->States() != StageManager::StageManagerStates::Loading) continue;
      // Sampled once after each frame and stored only on a change, so three frames in one
      // sub-state add one entry. Current() is null when no step is active.
      if (auto* cur = sm->Loading().Current(); cur && (seen.empty() || seen.back() != cur->States())) seen.push_back(cur->States());
    }
    return seen;
  }
  // Background loads advance before the scene updates, so a load that finishes here can be picked
  // up in the same frame. Destroyed objects are flushed last, once the updates are done with them.
  void Frame() {
    engine::Time::BeginFrame(1.0f / 60);
    engine::Resources::Update();
    scene.Update();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  // Keeps order and repeats, which the tests need to check a queue's sequence and to spot a
  // template queued twice.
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
    // Each case needs a new manager and an empty roster; SetUp also wipes PlayerData, so units of
    // the previous case are not carried over.
    StageFixture::TearDown();
    SetUp();
    for (int i = 0; i < c.units; ++i) PlayerData::NewActorItem(10101, i);
    const std::vector<Sub> seen = Load(2);
    const bool visited = std::find(seen.begin(), seen.end(), Sub::LoadActors) != seen.end();
    EXPECT_EQ(visited, c.actorsStep) << c.units;
    // Three owned units share character 10101, so the queue holds that id once, not three times.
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
    // These five ids lead the queue in every stage; whatever the stage adds comes behind them.
    EXPECT_EQ(std::vector<int>(items.begin(), items.begin() + 5), (std::vector<int>{11, 12, 13, 14, 15})) << stage;
    const std::set<int> queued(items.begin(), items.end());
    EXPECT_EQ(queued.size(), items.size()) << "each item once, stage " << stage;
    for (int id : items) {
      // Ids 2 to 10 are the coin piles, and their drops need item 1, so any of them in the queue
      // requires 1 there too.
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
          // Follows each unit from its config id to its role row, then to the drop group that row
          // names, and finally to the weighted items in it. A unit whose drop group is not in the
          // table drops nothing and is skipped.
          const auto* row = ConfigTables::角色::Items.Find(a->m_ConfigID);
          ASSERT_NE(row, nullptr) << a->m_ConfigID;
          const auto* drops = ConfigTables::掉落组::Items.Find(row->金币掉落);
          if (!drops) continue;
          std::vector<ConfigTables::Cells::WeightedEntry> entries;
          ASSERT_TRUE(ConfigTables::Cells::ParseWeighted(drops->掉落组, entries));
          for (const auto& e : entries) {
            // An entry with id 0 names no item, so there is no template to look for.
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
  // The filler is queued behind the stage's own blocks. Comparing with the plain list works only
  // while stage 4 names no block twice, since a repeated id would be queued once.
  expected.push_back(99);
  EXPECT_EQ(Ids(sm->Loading().blockResources), expected);
  EXPECT_EQ(sm->ExtraBlockId(), 99);
  // The filler's template is loaded but not laid, so it does not add to the count.
  EXPECT_EQ(sm->TotalBlockCount(), static_cast<int>(blocks.size()));
}

TEST_F(LoadingTest, EnteringTheLoadAgainStartsItOverAndLaysTheRoadOnce) {
  const size_t blocks = ConfigTables::Cells::Split(ConfigTables::关卡::Items[4].配置, ',').size();
  // Where the load is when a state outside the list re-enters it.
  for (Sub at : {Sub::LoadPlayer, Sub::InstantiateBlocks, Sub::LoadEnemies}) {
    StageFixture::TearDown();
    SetUp();
    PlayerData::NewActorItem(10101, 0);
    PlayerData::CurrStageLv = 4;
    sm->setEnabled(true);
    Frame();  // the driver's start-up
    // For InstantiateBlocks it also waits until two blocks lie on the road, so the restart has
    // something to discard.
    auto reached = [&] {
      const auto* cur = sm->States() == StageManager::StageManagerStates::Loading ? sm->Loading().Current() : nullptr;
      return cur && cur->States() == at && (at != Sub::InstantiateBlocks || sm->TotalBlockCount() >= 2);
    };
    for (int i = 0; i < 2000 && !reached(); ++i) Frame();
    ASSERT_TRUE(reached()) << static_cast<int>(at);
    // 7 is outside the enum, which makes the manager enter its current state again, here Loading.
    sm->ChangeStatus(static_cast<StageManager::StageManagerStates>(7));
    Load(4);
    ASSERT_TRUE(sm->IsPlaying()) << static_cast<int>(at);
    // The three counts catch different leftovers: ids appended twice to the list, a counter that
    // was not reset, and block objects of the first attempt still in the scene.
    EXPECT_EQ(sm->Loading().blocksList.size(), blocks) << static_cast<int>(at);
    EXPECT_EQ(sm->TotalBlockCount(), static_cast<int>(blocks)) << static_cast<int>(at);
    EXPECT_EQ(scene.FindObjectsOfType<Block>().size(), blocks) << static_cast<int>(at);
    const auto& l = sm->Loading();
    for (const auto* queue : {&l.playerResources, &l.actorResources, &l.blockResources, &l.enemyResources, &l.bonusResources}) {
      const std::vector<int> ids = Ids(*queue);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "each template queued once, " << static_cast<int>(at);
    }
    EXPECT_EQ(Ids(l.playerResources).size(), 1u);
  }
}

// The loader on its own, without the driver's start-up: the test enters it and steps its frames.
class LoaderTest : public LoadingTest {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    // The loader takes the manager by reference, so the base SetUp must have built it first;
    // TearDown releases the two in the reverse order.
    loading = std::make_unique<StageManager::LoadingStatus>(*sm);
  }
  void TearDown() override {
    loading.reset();
    LoadingTest::TearDown();
  }
  // Steps frames (with the background loads) until `until` holds or `maxFrames` have run.
  template <class Until>
  void Step(Until until, int maxFrames = 2000) {
    // The condition is tested before each frame, so nothing runs if it already holds. Only the
    // loader is updated, not the scene, which keeps the driver's own start-up out of these tests.
    for (int i = 0; i < maxFrames && !until(); ++i) {
      engine::Time::BeginFrame(1.0f / 60);
      engine::Resources::Update();
      loading->Update();
      scene.FlushDestroyed();
    }
  }
  void StepToEnd() {
    Step([&] { return Loaded(); });
    ASSERT_TRUE(Loaded());
  }
  bool Loaded() const { return loading->ReportedProgress() >= 1; }
  bool At(Sub s) const { return loading->Current() && loading->Current()->States() == s; }
  // Call it only once the block's template has loaded, as the lookup is dereferenced unchecked.
  const Block& TemplateOf(int blockId) { return *sm->GroundBlockPrefabDict.Find(blockId)->Get()->GetComponent<Block>(); }
  std::unique_ptr<StageManager::LoadingStatus> loading;
};

TEST_F(LoaderTest, AStageWhoseBlockCannotBeLaidFailsToLoadInsteadOfPlayingAShorterRoad) {
  // Stage 2's three blocks, one of them without a template by the time it is placed.
  for (int missing : {-1, 0, 1, 2}) {
    StageFixture::TearDown();
    SetUp();
    loading->Enter(2);
    // By this step the templates are loaded but the road is not finished, so one can still be
    // taken away before it is placed.
    Step([&] { return At(Sub::InstantiateBlocks); });
    ASSERT_TRUE(At(Sub::InstantiateBlocks));
    const std::vector<int> ids = loading->blocksList;
    std::vector<int> placed;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
      if (i != missing) placed.push_back(ids[static_cast<size_t>(i)]);
    std::vector<const Block*> templates;
    for (int id : placed) templates.push_back(&TemplateOf(id));
    if (missing >= 0) {
      std::vector<std::string> ended;
      // The callback is static and captures a local by reference, so it is cleared again before
      // that local goes out of scope.
      StageManager::OnBattleEnded = [&ended](const StageManager::BattleSummary& b) { ended.push_back(b.result); };
      engine::Log::Capture log;
      sm->GroundBlockPrefabDict.Set(ids[static_cast<size_t>(missing)], nullptr);
      // The load must not reach its end within these 600 frames; it has to stop with no current
      // step and a single LoadFailed result.
      Step([&] { return Loaded(); }, 600);
      StageManager::OnBattleEnded = nullptr;
      EXPECT_FALSE(Loaded()) << missing;
      EXPECT_EQ(loading->Current(), nullptr) << missing;
      EXPECT_EQ(ended, std::vector<std::string>{"LoadFailed"}) << missing;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "关卡 2 cannot be loaded: 地块 " +
                                                            std::to_string(ids[static_cast<size_t>(missing)]) + " cannot be laid"));
      EXPECT_NE(sm->States(), StageManager::StageManagerStates::Play);
      continue;
    }
    StepToEnd();

    ASSERT_EQ(sm->GroundBlocks().size(), placed.size()) << missing;
    EXPECT_EQ(sm->TotalBlockCount(), static_cast<int>(placed.size())) << missing;
    float x = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
      // Borders are distances from a block's own position, and neighbours meet edge to edge. With
      // a right border of 150 followed by a left border of 10, the second block stands at 0 + 150
      // + 10 = 160; if its right border is 20, the road ends at 180.
      if (i > 0) x += templates[i - 1]->m_RightBorder + templates[i]->m_LeftBorder;
      EXPECT_FLOAT_EQ(sm->GroundBlocks()[i]->X(), x) << "missing " << missing << ", block " << placed[i];
    }
    EXPECT_FLOAT_EQ(sm->TotalDistance(), x + templates.back()->m_RightBorder) << "the road ends at the last right edge, missing " << missing;
  }
}

TEST_F(LoaderTest, AStagesBlockListAndFillerCells) {
  struct Case {
    const char* blocks;
    const char* filler;
    std::vector<int> queued;  // block templates queued, in order (each loads once)
    int placed;               // blocks on the road once loaded; -1: the load never starts
    int extra;                // the filler id
    const char* error;        // "" when none
  };
  const Case cases[] = {
      {"100,100", "99", {100, 99}, 2, 99, ""},  // one template, two blocks
      {"100,101", "x", {100, 101}, 2, 0, ""},   // a filler that is no number: none, nothing queued for it
      {"100,10a", "99", {}, -1, 0, "关卡配置错误, 无法解析地块id: 10a"},
      {"", "99", {}, -1, 0, "关卡配置错误, 无法解析地块id: "},  // an empty list: nothing to lay
      {"100,424242", "99", {}, -1, 0, "关卡配置错误, 找不到id为 424242 的地块配置信息"},
  };
  for (const Case& c : cases) {
    StageFixture::TearDown();
    SetUp();
    engine::Log::Capture log;
    // Hands the loader a row built here instead of one from the table, so odd cells can be tried.
    // The queue and the filler id are filled during this call, before any frame runs.
    loading->LoadStage(ConfigData::关卡Data(1, 0, "", "", c.blocks, c.filler, "0", "0", 0));
    EXPECT_EQ(Ids(loading->blockResources), c.queued) << c.blocks;
    // In the failing cases the filler id stays 0 even though their filler cell is a valid 99.
    EXPECT_EQ(sm->ExtraBlockId(), c.extra) << c.blocks;
    if (*c.error) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.blocks;
    }
    if (c.placed < 0) {
      // The condition never holds, so all 30 frames run and show that a rejected stage does not
      // start loading later either.
      Step([] { return false; }, 30);
      EXPECT_EQ(loading->Current(), nullptr) << c.blocks;
      EXPECT_FLOAT_EQ(loading->ReportedProgress(), 0) << c.blocks;
      EXPECT_TRUE(sm->BattleEnded()) << c.blocks;
      continue;
    }
    StepToEnd();
    ASSERT_EQ(sm->TotalBlockCount(), c.placed) << c.blocks;
    const Block& first = TemplateOf(100);
    EXPECT_FLOAT_EQ(sm->GroundBlocks()[0]->X(), 0) << c.blocks;
    // The second block's left border is read from the placed block because its template differs by
    // case: 100 again in the first, 101 in the second.
    EXPECT_FLOAT_EQ(sm->GroundBlocks()[1]->X(), first.m_RightBorder + sm->GroundBlocks()[1]->LeftBorder()) << c.blocks;
  }
}

TEST_F(LoadingTest, AStageTheTableLacksIsLoggedAndNothingLoads) {
  engine::Log::Capture log;
  // Play is never reached, so the cap of 60 frames is what ends this call. The manager stays in
  // Loading with no progress.
  Load(101, 60);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "关卡id错误, 配置表中找不到id = 101 的关卡"));
  EXPECT_EQ(sm->States(), StageManager::StageManagerStates::Loading);
  EXPECT_FLOAT_EQ(sm->Loading().ReportedProgress(), 0);
  EXPECT_TRUE(sm->Loading().blockResources.empty());
}

}  // namespace
}  // namespace stage_test
