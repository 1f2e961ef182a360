// The autopilot on the real road: the game's scenes, the engine loop and the pointer, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/guid.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/autopilot/autopilot.h"
#include "game/core/helper.h"
#include "game/ui/menus/panel_main.h"
#include "app_run.h"
#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::AppRun;
using flow_test::GameRun;

class AutopilotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("autopilot_test_" + engine::NewGuidText());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Steps until the autopilot has ended (it asks the loop to quit then).
  static bool RunToTheEnd(GameRun& run, const Autopilot& pilot, int maxFrames = Autopilot::kFrameCap + 10) {
    return run.Until([&] { return pilot.ended(); }, maxFrames);
  }

  fs::path dir_;
};

TEST_F(AutopilotTest, PlaysTheRoadToTheMainMenuThroughThePointerAndQuitsSaving) {
  engine::Log::Capture log;
  GameRun run(dir_, nullptr, /*autopilot=*/true);
  Autopilot* pilot = GameApp::autopilot();
  ASSERT_NE(pilot, nullptr);
  ASSERT_TRUE(RunToTheEnd(run, *pilot)) << "stuck at " << pilot->CurrentStatus().Name();

  EXPECT_TRUE(pilot->succeeded()) << pilot->resultLine();
  const std::string gold = Helper::ReverseNumber(PlayerData::Account.Gold);
  EXPECT_EQ(pilot->resultLine(), "autopilot: stage 1 won, back on the main menu after " +
                                     std::to_string(pilot->frames()) + " frames, gold " + gold);
  EXPECT_TRUE(engine::Engine::QuitRequested());
  // Where a player would be: the main menu shown, stage 1 played, play pressed once.
  EXPECT_TRUE(run.InScene("MainScene"));
  EXPECT_TRUE(run.Find("Canvas/Panel_Main")->activeInHierarchy());
  EXPECT_EQ(PlayerData::CurrStageLv, 1);
  EXPECT_EQ(log.Count("analytics: event 9"), 1u);
  EXPECT_EQ(log.Count("autopilot: stage 1"), 1u);

  run.Quit();
  EXPECT_EQ(log.Count("Save All complete."), 1u);
  EXPECT_EQ(engine::Engine::ExitCode(), 0);
  EXPECT_EQ(pilot->resultLine().find("stopped"), std::string::npos);  // the quit added nothing
}

// A press the player could not make is not made, and a press the interface does not receive has
// no effect: either way the run gives up at the step, with exit code 1.
TEST_F(AutopilotTest, GivesUpAtTheStepWhenThePointerCannotPressTheButton) {
  struct Case {
    const char* name;
    void (*spoil)(GameRun&);
    std::string waiting;
  };
  const Case cases[] = {
      {"a panel covers Enter",
       [](GameRun& run) {
         engine::GameObject* cover = engine::GameObject::Create("Cover", run.Find("Canvas"));
         cover->AddComponent<engine::RectTransform>()->Stretch();
         cover->AddComponent<engine::Image>();
       },
       "the loading scene's Enter button, ready and usable"},
      {"the interface reads no input",
       [](GameRun& run) { run.FindComponent<engine::EventSystem>("EventSystem")->readInput = false; },
       "the menus to open after Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(dir_);
    c.spoil(run);
    Autopilot pilot(300);
    ASSERT_TRUE(RunToTheEnd(run, pilot, 400));
    EXPECT_FALSE(pilot.succeeded());
    EXPECT_EQ(pilot.resultLine(),
              "autopilot: gave up at loading after 301 frames: no end after 300 frames, waiting for " + c.waiting);
    EXPECT_TRUE(run.InScene("Loading"));
    run.Quit();
    EXPECT_EQ(engine::Engine::ExitCode(), 1);
  }
}

TEST_F(AutopilotTest, ARunEndedBeforeTheRoadDidFails) {
  GameRun run(dir_, nullptr, true);
  run.Frames(5);
  run.Quit();
  const Autopilot* pilot = GameApp::autopilot();
  EXPECT_FALSE(pilot->succeeded());
  EXPECT_EQ(pilot->resultLine(), "autopilot: stopped at loading after 5 frames: the run ended before the road did");
  EXPECT_EQ(engine::Engine::ExitCode(), 1);
}

// A player who has cleared a stage gets the main menu from the title: the road goes on through
// the chapter map (its row, chapter 1's page, stage 2's icon) and the card's start, and comes back.
TEST_F(AutopilotTest, APlayerWithAClearedStagePlaysTheNextStageFromTheChapterMap) {
  {
    GameRun run(dir_);
    run.Click("Canvas/EnterButton");  // goes in once the menus are ready
    ASSERT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 30));
    PlayerData::Account.StageLv = 1;  // saved at quit
  }
  engine::Log::Capture log;
  GameRun run(dir_, nullptr, true);
  const Autopilot* pilot = GameApp::autopilot();
  ASSERT_TRUE(RunToTheEnd(run, *pilot));
  EXPECT_TRUE(pilot->succeeded()) << pilot->resultLine();
  EXPECT_EQ(pilot->resultLine().rfind("autopilot: stage 2 ", 0), 0u) << pilot->resultLine();
  EXPECT_EQ(PlayerData::CurrStageLv, 2);
  EXPECT_EQ(log.Count("analytics: level start 2"), 1u);
  EXPECT_TRUE(run.InScene("MainScene"));
}

// The executable as scripts/play starts it without a display.
AppRun RunApp(const fs::path& dataDir, const std::string& args) { return flow_test::RunApp(dataDir, "--autopilot " + args); }

TEST_F(AutopilotTest, HeadlessExecutablePrintsTheResultAndExitsZero) {
  const char* app = std::getenv("GAME_APP");
  if (!app || !*app) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
  AppRun ok = RunApp(dir_, "--seed 7");
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_NE(ok.out.find("battle: stage=1 result=Finish "), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\nautopilot: stage 1 won, back on the main menu after "), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find(" frames, gold "), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("seed=7 headless"), std::string::npos) << ok.out;

  AppRun cut = RunApp(dir_, "--frames 3");
  EXPECT_EQ(cut.exitCode, 1) << cut.out;
  EXPECT_NE(cut.out.find("autopilot: stopped at loading after 3 frames"), std::string::npos) << cut.out;
}

// The pilot flies a new player's battles by the keys and the repair slots alone: it wins stage 1,
// and stage 5 (whose archers and knights a new player's squad does not yet match) plays to its
// end with its summary, won or lost.
TEST_F(AutopilotTest, WinsStageOneAndPlaysStageFiveToItsEndFromANewSaveSeeded) {
  const char* app = std::getenv("GAME_APP");
  if (!app || !*app) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
  const fs::path first = dir_ / "1";
  AppRun won = RunApp(first, "--stage 1 --seed 2");
  EXPECT_EQ(won.exitCode, 0) << won.out;
  EXPECT_NE(won.out.find("battle: stage=1 result=Finish "), std::string::npos) << won.out;
  EXPECT_NE(won.out.find("autopilot: stage 1 won"), std::string::npos) << won.out;

  const fs::path fifth = dir_ / "5";
  AppRun played = RunApp(fifth, "--stage 5 --seed 3");
  EXPECT_EQ(played.exitCode, 0) << played.out;
  EXPECT_NE(played.out.find("battle: stage=5 result="), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("autopilot: stage 5 "), std::string::npos) << played.out;
}

}  // namespace
