// The battle driver: its state machine's shape, the road's bookkeeping, the boss list, events'
// freezing of time, the fault guide's setting, and its start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/time.h"
#include "game/data/save/player_data.h"
#include "game/stage/play_states.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

namespace fs = std::filesystem;
using States = StageManager::StageManagerStates;

class DriverTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // A fresh folder per test: ctest runs every test in a process of its own, in parallel, where the
    // fixture's address can repeat.
    dir_ = fs::temp_directory_path() / ("driver-" + engine::NewGuidText());
    fs::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    PlayerData::ResetForTests();
    PlayerData::Loaded = true;  // the menus have been through their start-up
  }
  void TearDown() override {
    StageFixture::TearDown();
    engine::Prefs::Close();
    PlayerData::ResetForTests();
    fs::remove_all(dir_);
  }
  // Runs the driver's start-up (the first frame of the scene) for `stage`.
  void StartBattle(int stage) {
    PlayerData::CurrStageLv = stage;
    sm->setEnabled(true);
    Frames(1, 1.0f / 60);
  }
  fs::path dir_;
};

TEST_F(DriverTest, AStateOutsideTheEnumReentersTheCurrentOneAndFirstEntryWorkRunsOnce) {
  StartBattle(2);
  ASSERT_EQ(sm->States(), States::Loading);
  sm->ChangeStatus(States::Play);
  ASSERT_TRUE(sm->Play().Started());
  const Block* next = sm->NextBlock();
  for (int outside : {7, -1}) {
    engine::Time::setTimeScale(0);
    sm->ChangeStatus(static_cast<States>(outside));
    EXPECT_EQ(sm->States(), States::Play) << outside;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << outside;  // Play's Enter ran again
    EXPECT_EQ(sm->NextBlock(), next) << outside;               // its first-entry work did not
  }
  sm->ChangeStatus(States::Play);
  EXPECT_EQ(sm->NextBlock(), next);
}

TEST_F(DriverTest, EnemyDeadTakesOnlyTheFirstMatchingBossOffTheList) {
  Actor* a = Enemy(10, true);
  Actor* b = Enemy(20, true);
  b->id = a->id;  // two entries of one id
  Actor* other = Enemy(30, true);
  sm->EnemyDead(a->id, false);
  EXPECT_EQ(sm->Bosses.size(), 3u);
  sm->EnemyDead(9999, true);
  EXPECT_EQ(sm->Bosses.size(), 3u);
  sm->EnemyDead(a->id, true);
  ASSERT_EQ(sm->Bosses.size(), 2u);
  EXPECT_TRUE(sm->Bosses[0] == other || sm->Bosses[1] == other);
  EXPECT_TRUE(sm->Bosses[0] == b || sm->Bosses[1] == b);
}

TEST_F(DriverTest, BlocksMeetEdgeToEdgeAndOnlyTheFirstBlockTakesItsLeftBorderOff) {
  struct Case {
    float left, right;
    bool loaded;  // placed by the loader (else a filler)
    float x, distance;
  };
  const Case cases[] = {
      {50, 150, true, 0, 150},   // the battle's first block stands at 0; the road ends at its right edge
      {10, 20, true, 160, 180},  // the next one's left edge meets the previous right edge
      {5, 15, false, 185, 200},  // a filler goes after the road's end the same way
  };
  for (const Case& c : cases) {
    Block* b = PlacedBlock(c.left, c.right);
    sm->PlaceBlock(b, c.loaded);
    EXPECT_FLOAT_EQ(b->X(), c.x) << c.left;
    EXPECT_FLOAT_EQ(sm->TotalDistance(), c.distance) << c.left;
  }
  EXPECT_EQ(sm->TotalBlockCount(), 3);
}

TEST_F(DriverTest, AnEmptiedQueueNeverTakesALeftBorderOffAgain) {
  Block* first = PlacedBlock(50, 150);
  sm->PlaceBlock(first, true);
  sm->EnterNextBlock();  // takes the only block: the queue is empty again
  ASSERT_TRUE(sm->Blocks().empty());
  Block* second = PlacedBlock(30, 70);
  sm->PlaceBlock(second, true);
  EXPECT_FLOAT_EQ(second->X(), 180);
  EXPECT_FLOAT_EQ(sm->TotalDistance(), 250);
}

TEST_F(DriverTest, TheNextBlockIsEnteredOnlyOnceThereIsOneAndARunDryQueueWaitsForTheNext) {
  EXPECT_EQ(sm->NextBlockPosition(), 3.4028235e38f);  // nothing is entered before play
  Block* first = PlacedBlock(0, 100, 20);
  Block* second = PlacedBlock(10, 90, 5);
  sm->PlaceBlock(first, true);
  sm->PlaceBlock(second, true);
  sm->EnterNextBlock();  // play starts: nothing was next yet
  EXPECT_FALSE(first->IsCameraEntered());
  EXPECT_EQ(sm->NextBlock(), first);
  EXPECT_FLOAT_EQ(sm->NextBlockPosition(), 20);
  sm->EnterNextBlock();
  EXPECT_TRUE(first->IsCameraEntered());
  EXPECT_EQ(sm->NextBlock(), second);
  EXPECT_FLOAT_EQ(sm->NextBlockPosition(), 115);

  // No filler: the queue runs dry, nothing is next, and the next block placed becomes next.
  sm->EnterNextBlock();
  EXPECT_TRUE(second->IsCameraEntered());
  EXPECT_EQ(sm->NextBlock(), nullptr);
  EXPECT_EQ(sm->NextBlockPosition(), StageManager::kNoNextBlock);
  Block* third = PlacedBlock(0, 50, 0);
  sm->PlaceBlock(third, false);
  EXPECT_EQ(sm->NextBlock(), third);
  EXPECT_FLOAT_EQ(sm->NextBlockPosition(), third->X());
}

TEST_F(DriverTest, AMissingFillerIsLoggedOnceAndNoFillerAtAllIsNoError) {
  struct Case {
    int filler;
    size_t errors;
  };
  for (const Case c : {Case{99, 1}, Case{0, 0}}) {  // 99 did not load; 0: the stage has none
    StageFixture::TearDown();
    StageFixture::SetUp();
    engine::Log::Capture log;
    sm->SetExtraBlockId(c.filler);
    sm->CreateExtraBlock();
    sm->CreateExtraBlock();
    size_t errors = 0;
    for (const engine::LogLine& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, c.errors) << c.filler;
    EXPECT_EQ(sm->TotalBlockCount(), 0) << c.filler;
    EXPECT_TRUE(sm->Blocks().empty()) << c.filler;
  }
}

TEST_F(DriverTest, EventsFreezeTimeAndTheirEndLetsItRunUnlessThePauseOverlayShows) {
  for (float before : {0.0f, 0.5f, 1.0f}) {
    engine::Time::setTimeScale(before);
    sm->OnEvents();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    sm->OnEventsDone();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << before;
  }
  engine::GameObject* overlay = scene.CreateObject("PausePanel");
  auto* pause = overlay->AddComponent<PausePanel>();
  sm->m_PausePanel = pause;
  pause->Show();
  sm->OnEvents();
  sm->OnEventsDone();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // only the overlay's resume lets time run
  pause->OnResumeBtnClick();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(DriverTest, FaultsFromStageFiveAndTheGuideIsMarkedDoneOnlyByATrueToFalseChange) {
  struct Case {
    int cleared;
    bool storedKey;
    bool faults, guide;
  };
  for (const Case c : {Case{4, false, false, false}, Case{5, false, true, true}, Case{5, true, true, false}}) {
    StageFixture::TearDown();
    StageFixture::SetUp();
    engine::Prefs::DeleteAll();
    if (c.storedKey) engine::Prefs::SetInt(StageManager::kFirstFaultKey, 1);
    PlayerData::Account.StageLv = c.cleared;
    StartBattle(2);
    EXPECT_EQ(sm->FaultEnabled(), c.faults) << c.cleared;
    EXPECT_EQ(sm->FirstFault(), c.guide) << c.cleared << c.storedKey;
  }
  engine::Prefs::DeleteAll();
  sm->SetFirstFault(false);
  EXPECT_FALSE(engine::Prefs::HasKey(StageManager::kFirstFaultKey));  // false to false writes nothing
  sm->SetFirstFault(true);
  EXPECT_FALSE(engine::Prefs::HasKey(StageManager::kFirstFaultKey));
  sm->SetFirstFault(false);
  EXPECT_EQ(engine::Prefs::GetInt(StageManager::kFirstFaultKey), 1);
}

TEST_F(DriverTest, StartUpNumbersObjectsFromZeroAndAnEmptyStageListPlaysStageOne) {
  AttackableObject::seed = 42;
  engine::Log::Capture log;
  StartBattle(0);
  EXPECT_EQ(AttackableObject::seed, 0u);
  EXPECT_EQ(sm->StageId(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "m_StageIds is empty"));
  EXPECT_TRUE(log.Contains("analytics: level start 1"));
  EXPECT_EQ(sm->States(), States::Loading);
}

TEST_F(DriverTest, AStageIdListChoosesOneOfItsEntries) {
  sm->m_StageIds = {7, 8};
  StartBattle(0);
  EXPECT_TRUE(sm->StageId() == 7 || sm->StageId() == 8) << sm->StageId();
}

TEST_F(DriverTest, APortraitTemplateIsLoadedOnceAndAnUnknownCharacterGivesNone) {
  engine::Log::Capture log;
  sm->GetActorIconSprite(10101);
  ASSERT_TRUE(sm->Prefabs.ContainsKey(10101));
  const engine::GameObject* first = sm->Prefabs.Find(10101)->Get();
  sm->GetActorIconSprite(10101);
  EXPECT_EQ(sm->Prefabs.Find(10101)->Get(), first);
  EXPECT_EQ(sm->Prefabs.Count(), 1u);
  EXPECT_EQ(sm->GetActorIconSprite(424242), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "找不到id = 424242"));
  EXPECT_TRUE(sm->Prefabs.ContainsKey(424242));  // cached as nothing: not looked up again
}

}  // namespace
}  // namespace stage_test
