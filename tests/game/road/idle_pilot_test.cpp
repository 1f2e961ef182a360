// Flown idle: the autopilot walks the menus as a player does, and the battle gets no input at all.
// A player who does nothing loses: a timed stage ends when its time runs out, and on the later
// chapters the aircraft is shot down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/guid.h"
#include "engine/input/input.h"
#include "game/aircraft/plane.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/screen.h"
#include "game/stage/stage_manager.h"
#include "tests/game/flow/app_run.h"
#include "tests/game/flow/game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;

class IdlePilot : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("idle_pilot_" + engine::NewGuidText());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A player with `cleared` stages behind them and the aircraft at `planeLevel`, saved as the
  // game keeps it.
  void PrepareSave(int cleared, int planeLevel) {
    GameRun game(dir_);
    ASSERT_TRUE(game.EnterMenus());
    PlayerData::Account.StageLv = cleared;
    PlayerData::Account.Save();
    for (auto& [id, plane] : PlayerData::Planes.Items) plane.level = planeLevel;
    PlayerData::Planes.Save();
  }

  fs::path dir_;
};

// Whether anything of the player's is pressed or held now: a steering key or the pointer.
bool AnyInput() {
  using engine::KeyCode;
  for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S})
    if (engine::Input::GetKey(k)) return true;
  return engine::Input::GetMouseButton(0);
}

const StageManager* ShownBattle(const GameRun& run) {
  return run.InScene(GameApp::kBattleScene) ? AutopilotScreen::Find<StageManager>() : nullptr;
}

// From the title through the chapter map and the stage card into the next stage, which the idle
// pilot loses, then the end panel's quit and back to the main menu. All the while the battle is
// played not one key or press comes from the pilot.
TEST_F(IdlePilot, TheNextStageFromTheChapterMapIsLostWithNoInputInTheBattle) {
  const struct {
    const char* name;
    int cleared, planeLevel;
    std::string result;  // the result line's start
  } cases[] = {
      // Stage 9's final block is timed (150 s); an upgraded aircraft lives to see the time run out.
      {"a timed stage", 8, 8, "autopilot: stage 9 lost (the time ran out), back on the main menu after "},
      {"a later chapter", 40, 0, "autopilot: stage 41 lost (the aircraft was destroyed), back on the main menu after "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareSave(c.cleared, c.planeLevel);
    engine::Log::Capture log;
    GameRun run(dir_);
    // The way to a timed stage's end is long: the frame cap leaves room for its time limit.
    Autopilot pilot(30000);
    pilot.SetIdle(true);
    int playedFrames = 0, framesWithInput = 0;
    ASSERT_TRUE(run.Until(
        [&] {
          const StageManager* battle = ShownBattle(run);
          if (battle && battle->IsPlaying()) {
            ++playedFrames;
            if (AnyInput()) ++framesWithInput;
          }
          return pilot.ended();
        },
        32000))
        << "stuck at " << pilot.CurrentStatus().Name();
    EXPECT_TRUE(pilot.succeeded()) << pilot.resultLine();
    EXPECT_EQ(pilot.resultLine().rfind(c.result, 0), 0u) << pilot.resultLine();
    EXPECT_EQ(log.Count("analytics: level start " + std::to_string(c.cleared + 1)), 1u);
    EXPECT_EQ(log.Count("result=Over"), 1u);
    EXPECT_GT(playedFrames, 0);
    EXPECT_EQ(framesWithInput, 0);
    EXPECT_TRUE(run.InScene("MainScene"));
    run.Quit();
    fs::remove_all(dir_);
  }
}

// The first stage's lesson holds the battle until the stick moves: the idle pilot taps it
// through once, and gives nothing more.
TEST_F(IdlePilot, TheFirstStagesLessonGetsOneTapAndTheBattleNothingMore) {
  GameRun run(dir_);
  Autopilot pilot;
  pilot.SetIdle(true);
  int taps = 0, playedFrames = 0, framesWithInput = 0;
  bool wasDown = false;
  run.Until(
      [&] {
        const bool down = engine::Input::GetKey(engine::KeyCode::D);
        if (down && !wasDown) ++taps;
        wasDown = down;
        const StageManager* battle = ShownBattle(run);
        if (battle && battle->IsPlaying() && battle->GetPlane() &&
            battle->GetPlane()->states == Plane::PlaneStates::Controlled) {
          ++playedFrames;
          if (AnyInput()) ++framesWithInput;
        }
        return playedFrames >= 600;
      },
      5000);
  EXPECT_EQ(playedFrames, 600) << "the battle did not get under way, at " << pilot.CurrentStatus().Name();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(framesWithInput, 0);
}

// The executable: --autopilot=idle with --stage and with --campaign (each attempt lost, the run
// gives up saying how), and the flags' mistakes.
TEST_F(IdlePilot, TheExecutableFliesIdleWithAStageAndWithACampaign) {
  if (flow_test::GameApp().empty()) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
  // A new player, who has cleared no stage, comes back to the title.
  const flow_test::AppRun stage = flow_test::RunApp(dir_ / "stage", "--autopilot=idle --stage 41 --seed 1");
  EXPECT_EQ(stage.exitCode, 0) << stage.out;
  EXPECT_NE(stage.out.find("battle: stage=41 result=Over "), std::string::npos) << stage.out;
  EXPECT_NE(stage.out.find("autopilot: stage 41 lost (the aircraft was destroyed), back on the title"), std::string::npos)
      << stage.out;

  // Three attempts, with the campaign's spending between them: all lost.
  PrepareSave(59, 0);
  const flow_test::AppRun campaign = flow_test::RunApp(dir_, "--campaign --autopilot=idle --stages 60-60 --seed 1");
  EXPECT_EQ(campaign.exitCode, 1) << campaign.out;
  EXPECT_NE(campaign.out.find("campaign: stage 60 attempt 3 lost"), std::string::npos) << campaign.out;
  EXPECT_NE(campaign.out.find("stage 60 lost on all 3 attempts (the aircraft was destroyed)"), std::string::npos)
      << campaign.out;

  // Screenshots that cannot be written fail a road that was walked to its end.
  const flow_test::AppRun noShots = flow_test::RunApp(dir_ / "stage", "--autopilot=idle --stage 41 --seed 1 --shots /proc/no-shots");
  EXPECT_EQ(noShots.exitCode, 1) << noShots.out;
  EXPECT_NE(noShots.out.find("road: 01 battle: the play under way"), std::string::npos) << noShots.out;

  const struct {
    const char* args;
    const char* error;
  } bad[] = {
      {"--autopilot=fast", "--autopilot= wants idle, got 'fast'"},
      {"--shots /tmp/x", "--shots records the autopilot's road: it goes with --autopilot or --campaign"},
      {"--autopilot --shots", "--shots needs a value"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.args);
    const std::string cmd = "'" + flow_test::GameApp() + "' --headless " + b.args + " 2>&1";
    const flow_test::AppRun run = flow_test::RunCommand(cmd);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find(b.error), std::string::npos) << run.out;
  }
}

}  // namespace
