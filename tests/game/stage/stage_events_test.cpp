// The scripted event lists in their stages: each of the fifteen plays to its end with time frozen
// and its dialogue timed on unscaled time, whether or not the units it selects are still there.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/data/tables/config_tables.h"
#include "tests/game/stage/battle_run.h"

namespace {

using CameraStates = CameraController::CameraStates;

// Range(1, 11) leaves out its end, so the parameter runs over stages 1 to 10.
class StageEventsTest : public ::testing::TestWithParam<int> {};

TEST_P(StageEventsTest, EveryListOfTheStagePlaysToItsEndWithTimeFrozen) {
  const int stage = GetParam();
  std::set<int> expected;
  // Integer division takes the stage out of a list's id: 302 / 100 is 3, so list 302 belongs to
  // stage 3.
  for (int id : ConfigTables::事件列表::Items.Keys())
    if (id / 100 == stage) expected.insert(id);
  engine::Log::SetEchoToStderr(false);
  engine::Log::Capture log;
  const auto dir = std::filesystem::temp_directory_path() / ("stage_events_" + engine::NewGuidText());
  {
    stage_test::BattleRun run(stage, 1, dir);
    int lists = 0;
    bool inEvent = false;
    double gameTimeAtStart = 0;
    float unscaled = 0;
    for (int frame = 0; frame < 60 * 600 && !run.Ended(); ++frame) {
      StageManager* sm = run.Battle();
      const CameraController* cam = sm ? sm->GetCameraController() : nullptr;
      const bool event = cam && cam->States() == CameraStates::Event;
      // Both clocks restart on the first frame of a list, so each list is measured alone.
      if (event && !inEvent) {
        gameTimeAtStart = engine::Time::time();
        unscaled = 0;
      }
      if (event) {
        EXPECT_EQ(engine::Time::timeScale(), 0) << "stage " << stage;
        unscaled += engine::Time::unscaledDeltaTime();
        ASSERT_LT(unscaled, 200.0f) << "a list of stage " << stage << " never ends";
      }
      // A list counts only once the camera has left Event. One still running when the loop stops
      // is missed, and the total below then fails.
      if (!event && inEvent) {
        ++lists;
        EXPECT_EQ(engine::Time::time(), gameTimeAtStart) << "game time ran during a list of stage " << stage;
        EXPECT_GT(unscaled, 1.9f) << "its dialogue took no time";
      }
      inEvent = event;
      // Enemies are cleared twice in 60 frames, but not during a list, whose script then plays
      // without this test's interference.
      if (!event && frame % 30 == 0) run.RemoveEnemiesInFront();
      run.Frame();
    }
    EXPECT_EQ(lists, static_cast<int>(expected.size())) << "stage " << stage;
  }
  // The inner block has ended, so the run is destroyed before its folder is deleted.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(log.Count("事件列表中"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageEventsTest, ::testing::Range(1, 11));

}  // namespace
