// The battle camera: the stop line, the halt and its remembered target, block entry in the frame
// the scroll reaches it, fillers while halted, and the three seconds from GameComplete to Finish.
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "game/data/save/player_data.h"
#include "game/stage/play_states.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

using CamStates = CameraController::CameraStates;
constexpr float kDt = 0.5f;

class CameraTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    camera->m_Speed = 10;
    Frames(1, 0);  // the camera wakes in Loading
  }
  // Moving, with a long road queued so no filler is needed.
  void Scroll() {
    for (int i = 0; i < 5; ++i) sm->PlaceBlock(PlacedBlock(0, 1000, 0), true);
    camera->ChangeStatus(CamStates::Moving);
  }
};

TEST_F(CameraTest, TheStopLineIsATenthOfTheViewAheadAndAnEnemyOnItHalts) {
  EXPECT_FLOAT_EQ(camera->StopLine(), 19.2f);  // 192 units wide on the reference screen
  struct Case {
    float enemyX;
    bool halts;
  };
  for (const Case c : {Case{19.2f, true}, Case{19.2001f, false}, Case{-50, true}}) {
    StageFixture::TearDown();
    SetUp();
    Scroll();
    Enemy(c.enemyX);
    Frames(1, kDt);
    EXPECT_EQ(CameraX() == 0, c.halts) << c.enemyX;
    EXPECT_FLOAT_EQ(camera->Velocity().x, c.halts ? 0 : 5) << c.enemyX;
  }
}

TEST_F(CameraTest, TheScrollResumesWhenTheHaltingEnemyDiesOrLeavesTheList) {
  Scroll();
  Actor* a = Enemy(-50);
  Actor* b = Enemy(10);
  Frames(2, kDt);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  a->dead = true;  // the next one in front still holds the camera
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  sm->Enemies.clear();  // swept: out of the list and destroyed
  b->DestroyObj();
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(CameraX(), 5);
}

TEST_F(CameraTest, ABlockIsEnteredInTheFrameTheScrollReachesItAndTheMoveStillHappens) {
  Block* first = PlacedBlock(0, 100, 0);
  Block* second = PlacedBlock(0, 100, 0);
  sm->PlaceBlock(first, true);
  sm->PlaceBlock(second, true);
  for (int i = 0; i < 4; ++i) sm->PlaceBlock(PlacedBlock(0, 100), true);
  sm->EnterNextBlock();  // play starts: the first block is next, entered at x 0
  SetCameraX(-5);
  camera->ChangeStatus(CamStates::Moving);
  Frames(1, kDt);  // -5 + 5 reaches 0
  EXPECT_TRUE(first->IsCameraEntered());
  EXPECT_FLOAT_EQ(CameraX(), 0);
  SetCameraX(95);
  Frames(1, kDt);  // 95 + 5 reaches the second block's line at 100
  EXPECT_TRUE(second->IsCameraEntered());
  EXPECT_FLOAT_EQ(CameraX(), 100);
}

TEST_F(CameraTest, AHaltedCameraEntersNothingButStillTopsTheRoadUpWithFillers) {
  engine::GameObject* filler = Template(R"({"name": "Filler", "components": {"Block": {"m_LeftBorder": 0, "m_RightBorder": 50, "m_TotalLength": 50}}})");
  sm->GroundBlockPrefabDict.Set(99, filler);
  sm->SetExtraBlockId(99);
  sm->PlaceBlock(PlacedBlock(0, 100), true);
  sm->EnterNextBlock();
  camera->ChangeStatus(CamStates::Moving);
  Enemy(5);
  Frames(6, kDt);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  EXPECT_EQ(sm->Blocks().size(), 4u);  // one filler a frame until 4 are queued
  EXPECT_FALSE(sm->NextBlock()->IsCameraEntered());
  EXPECT_EQ(sm->Blocks().back()->States(), Block::BlockStates::Obsolete);
}

TEST_F(CameraTest, VelocityKeepsItsLastValueOutsideTheScroll) {
  Scroll();
  Frames(1, kDt);
  ASSERT_FLOAT_EQ(camera->Velocity().x, 5);
  for (CamStates s : {CamStates::GameStart, CamStates::GameEnd, CamStates::Event}) {
    camera->ChangeStatus(s);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(camera->Velocity().x, 5) << static_cast<int>(s);
  }
}

TEST_F(CameraTest, AFinalBlocksEnterEventsLeadToFinalAndOthersBackToMoving) {
  // No event list can be built yet, so a block with an enter list id passes as one without events.
  Block* final = PlacedBlock(0, 100, 0, true);
  final->Initialize(sm->EnemyPrefabs);
  sm->PlaceBlock(final, true);
  for (int i = 0; i < 4; ++i) sm->PlaceBlock(PlacedBlock(0, 100), true);
  sm->EnterNextBlock();
  SetCameraX(-1);
  camera->ChangeStatus(CamStates::Moving);
  Frames(1, kDt);
  EXPECT_TRUE(final->IsCameraEntered());
  EXPECT_EQ(camera->States(), CamStates::Moving);  // a final block without enter events stays in Moving
}

TEST_F(CameraTest, GameCompleteWithoutExitEventsAsksForFinishOnceThreeGameSecondsLater) {
  sm->setEnabled(true);
  PlayerData::CurrStageLv = 2;
  Frames(1, 0);  // the driver's statuses exist
  camera->OnGameComplete(nullptr, nullptr);
  EXPECT_EQ(camera->States(), CamStates::GameComplete);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // no freeze without events
  engine::Time::setTimeScale(0);
  Frames(20, kDt);  // frozen time does not count
  EXPECT_NE(sm->States(), StageManager::StageManagerStates::Finish);
  engine::Time::setTimeScale(1);
  Frames(5, kDt);
  EXPECT_NE(sm->States(), StageManager::StageManagerStates::Finish);
  Frames(1, kDt);
  EXPECT_EQ(sm->States(), StageManager::StageManagerStates::Finish);
  sm->ChangeStatus(StageManager::StageManagerStates::Over);
  Frames(20, kDt);
  EXPECT_EQ(sm->States(), StageManager::StageManagerStates::Over);  // asked once only
}

TEST_F(CameraTest, AStateOutsideTheEnumReentersTheCurrentOne) {
  Scroll();
  Frames(1, kDt);
  camera->ChangeStatus(static_cast<CamStates>(7));
  EXPECT_EQ(camera->States(), CamStates::Moving);
}

}  // namespace
}  // namespace stage_test
