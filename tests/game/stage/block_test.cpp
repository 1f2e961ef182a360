// Ground blocks: which spawners they keep, the final block's pass conditions and time limit, one
// delivery a frame, spawn events, and the clean-up of a cleared block.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/stage/spawner.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using BlockStates = Block::BlockStates;
constexpr float kDt = 0.25f;

// A spawner whose weight cell is given (a malformed one raises at set-up).
class CellSpawner : public Spawner {
 public:
  std::string cell = "1000,10";

 protected:
  const std::string* WeightCell() const override { return &cell; }
};

class BlockTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    Frames(1, 0);
  }

  struct SpawnerSetup {
    bool boss = false, story = false;
    std::string cell = "1000,10";
    std::string key;
    int value = 0;
  };
  // A block at x 0 with the spawners, set up as the loader does and armed as play does.
  Block* MakeBlock(const std::vector<SpawnerSetup>& setups, bool final = true,
                   Block::PassConditions pass = Block::PassConditions::ClearAll, float counter = 0,
                   int enterList = 0) {
    Block* b = PlacedBlock(0, 200, 0, final);
    b->m_EnterEventId = enterList;
    b->m_PassCondition = pass;
    b->m_PassCounter = counter;
    b->m_Cordon = 260;
    for (const SpawnerSetup& setup : setups) {
      engine::GameObject* go = scene.CreateObject("sp", b->gameObject());
      go->transform().setLocalPosition({150, -20, 0});
      go->AddComponent<engine::BoxCollider>();
      auto* s = go->AddComponent<CellSpawner>();
      s->m_GroupId = 1;
      s->cell = setup.cell;
      s->m_IsBoss = setup.boss;
      s->m_IsStoryOnly = setup.story;
      s->m_VariableKey = setup.key;
      s->m_Variable = setup.value;
      s->m_GenerateCount = 5;
      b->m_Spawners.emplace_back(s);
    }
    b->Initialize(sm->EnemyPrefabs);
    b->OnLoadingFinish(camera, sm);
    return b;
  }
  void LoadGroup() {
    engine::GameObject* goblin = Template(R"({"name": "Goblin", "tag": "Evil", "components": {"Actor": {"m_ConfigID": 101}}})");
    engine::GameObject* group = Template(R"({"name": "Group", "components": {"SpawnGroup": {"m_Points": [{"ref": "p0"}]}}, "children": [{"name": "p0"}]})");
    group->GetComponent<SpawnGroup>()->m_Prefabs = {goblin};
    sm->EnemyPrefabs.Set(1000, group);
  }
  Plane* AddPlane() {
    engine::GameObject* go = scene.CreateObject("Plane");
    auto* p = go->AddComponent<Plane>();
    sm->SetPlane(p);
    return p;
  }
};

TEST_F(BlockTest, SpawnersThatYieldNoGroupsOrFailTheirSetUpAreInNeitherList) {
  engine::Log::Capture log;
  Block* b = MakeBlock({{}, {.cell = "0,10"}, {.cell = "1000,10;1000,5"}, {.story = true}});
  EXPECT_EQ(b->Spawners().size(), 1u);
  EXPECT_EQ(b->StroySpawners().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "出现重复的id"));
  EXPECT_EQ(b->States(), BlockStates::Detect);  // the block is still set up: the loader never places it twice
  EXPECT_TRUE(sm->EnemyPrefabs.ContainsKey(1000));
}

TEST_F(BlockTest, PassConditions) {
  using P = Block::PassConditions;
  struct Case {
    const char* what;
    P pass;
    std::vector<SpawnerSetup> spawners;
    bool aliveEnemy, deadEnemy, boss;
    bool passes;
  };
  const Case cases[] = {
      {"every listed enemy dead, a normal spawner left", P::ClearAll, {{}}, false, true, false, false},
      {"only a story spawner left", P::ClearAll, {{.story = true}}, false, true, false, true},
      {"one enemy alive", P::ClearAll, {}, true, true, false, false},
      {"dead enemies still listed", P::ClearAll, {}, false, true, false, true},
      {"ordinary enemies fight on, no boss", P::KillBoss, {{}}, true, false, false, true},
      {"a boss listed", P::KillBoss, {}, false, false, true, false},
      {"a normal boss spawner left", P::KillBoss, {{.boss = true}}, false, false, false, false},
      {"only a story boss spawner", P::KillBoss, {{.boss = true, .story = true}}, false, false, false, true},
  };
  for (const Case& c : cases) {
    StageFixture::TearDown();
    SetUp();
    if (c.aliveEnemy) Enemy(500);
    if (c.deadEnemy) Enemy(600)->dead = true;
    if (c.boss) Enemy(700, true);
    Block* b = MakeBlock(c.spawners, true, c.pass);
    Frames(1, kDt);
    ASSERT_EQ(b->States(), BlockStates::Listen) << c.what;
    Frames(static_cast<int>(2 / kDt) + 1, kDt);  // the first check falls due after 2 s
    EXPECT_EQ(b->States() == BlockStates::Obsolete, c.passes) << c.what;
    EXPECT_EQ(camera->States() == CameraController::CameraStates::GameComplete, c.passes) << c.what;
  }
}

TEST_F(BlockTest, AFinalBlockWithAnEntranceSceneIsNotClearedBeforeTheCameraEntersIt) {
  Block* b = MakeBlock({}, true, Block::PassConditions::ClearAll, 0, 501);
  ASSERT_TRUE(b->EnterEvents() && !b->EnterEvents()->empty());
  Frames(static_cast<int>(5 / kDt), kDt);  // nothing left to kill, but the camera is not there yet
  EXPECT_EQ(b->States(), BlockStates::Listen);
  b->OnCameraEnter();
  Frames(static_cast<int>(2 / kDt) + 1, kDt);
  EXPECT_EQ(b->States(), BlockStates::Obsolete);
  EXPECT_EQ(camera->States(), CameraController::CameraStates::GameComplete);
}

TEST_F(BlockTest, TheTimeLimitCountsFromTheCameraEnteringAndOnlyInGameTime) {
  struct Case {
    float counter;
    bool timesOut;
  };
  for (const Case c : {Case{1, false}, Case{90, true}}) {
    StageFixture::TearDown();
    SetUp();
    Plane* plane = AddPlane();
    Block* b = MakeBlock({{}}, true, Block::PassConditions::ClearAll, c.counter);
    Frames(20, kDt);  // listening, not yet entered: no count
    b->OnCameraEnter();
    engine::Time::setTimeScale(0);
    Frames(400, kDt);  // frozen for scripted events: no count either
    engine::Time::setTimeScale(1);
    Frames(static_cast<int>(90 / kDt) - 1, kDt);
    EXPECT_FALSE(plane->dead) << c.counter;
    Frames(1, kDt);
    EXPECT_EQ(plane->dead, c.timesOut) << c.counter;
    if (c.timesOut) {
      EXPECT_EQ(plane->states, Plane::PlaneStates::Dying);
    }
  }
}

TEST_F(BlockTest, OneSpawnerDeliversAFrameAndASpentOneIsDestroyedInTheSameCall) {
  LoadGroup();
  Block* b = MakeBlock({{}, {}}, false);
  for (Spawner* s : b->Spawners()) s->m_GenerateCount = 1;
  Frames(1, kDt);  // Detect to Listen
  Frames(1, kDt);
  EXPECT_EQ(sm->Enemies.size(), 1u);
  EXPECT_EQ(sm->AllEnemyCount, 1);
  EXPECT_EQ(b->Spawners().size(), 1u);
  Frames(1, kDt);
  EXPECT_EQ(sm->Enemies.size(), 2u);
  EXPECT_TRUE(b->Spawners().empty());
}

TEST_F(BlockTest, SpawnEventsFireEveryMatchingSpawnerAndVariablesGateNormalOnes) {
  LoadGroup();
  Block* b = MakeBlock({{.story = true, .key = "A", .value = 1}, {.story = true, .key = "A", .value = 2},
                        {.key = "A", .value = 1}},
                       false);
  Frames(3, kDt);
  EXPECT_TRUE(sm->Enemies.empty());  // the normal one waits for its variable
  b->OnSpawnEvent("A", 1);
  EXPECT_EQ(sm->Enemies.size(), 2u);  // the story spawner and the normal one, in one call
  b->OnSetVariables("A", 1);
  engine::Time::Reset(100);
  Frames(1, kDt);
  EXPECT_EQ(sm->Enemies.size(), 3u);
}

TEST_F(BlockTest, AClearedBlockStaysFiveSecondsOfRealTimeHoweverFarBehind) {
  Block* b = MakeBlock({}, true);
  Frames(static_cast<int>(2 / kDt) + 2, kDt);
  ASSERT_EQ(b->States(), BlockStates::Obsolete);
  SetCameraX(5000);
  engine::Time::setTimeScale(0);  // real time runs on while game time stands still
  Frames(static_cast<int>(4.5f / kDt), kDt);
  EXPECT_TRUE(b->IsAlive());
  Frames(static_cast<int>(1 / kDt), kDt);
  EXPECT_FALSE(b->IsAlive());
}

TEST_F(BlockTest, AFillerStartsObsoleteWithoutSpawners) {
  Block* filler = PlacedBlock(0, 100);
  filler->Initialize(camera);
  EXPECT_EQ(filler->States(), BlockStates::Obsolete);
  EXPECT_TRUE(filler->Spawners().empty());
}

}  // namespace
}  // namespace stage_test

namespace stage_test {
namespace {

// The frame in which the limit runs out still runs the block's spawners and its pass check.
TEST_F(BlockTest, TheFrameTheTimeLimitRunsOutStillChecksThePassCondition) {
  Plane* plane = AddPlane();
  Block* b = MakeBlock({}, true, Block::PassConditions::ClearAll, 2);
  Frames(1, kDt);
  ASSERT_EQ(b->States(), BlockStates::Listen);
  b->OnCameraEnter();
  Frames(static_cast<int>(2 / kDt) - 1, kDt);
  EXPECT_FALSE(plane->dead);
  EXPECT_EQ(b->States(), BlockStates::Listen);
  Frames(1, kDt);  // 2 s counted, and the first check due
  EXPECT_TRUE(plane->dead);
  EXPECT_EQ(b->States(), BlockStates::Obsolete);
}

}  // namespace
}  // namespace stage_test
