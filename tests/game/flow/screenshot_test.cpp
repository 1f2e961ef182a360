// The loading scene, the title and the main menu drawn in a window under SDL's offscreen video
// driver, saved as PNG (kept in flow_screenshots/ beside the test for a look) and checked for
// their texts: the regions where the labels stand must hold the label colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/guid.h"
#include "engine/render/window_platform.h"
#include "game/core/scene/loading_scene.h"
#include "game_run.h"
#include "tests/support/screenshot.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;

using test_support::Region;
using test_support::Shot;

TEST(ScreenshotTest, LoadingTitleAndMainMenuShowTheirTexts) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("flow_shots_" + engine::NewGuidText());
  const fs::path out = fs::current_path() / "flow_screenshots";
  fs::create_directories(out);
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  engine::WindowPlatform* platform = window.get();
  {
    GameRun run(dir, std::move(window));
    auto label = [&](const std::string& path) {
      auto* t = run.FindComponent<engine::Text>(path);
      return t ? t->text : "";
    };
    ASSERT_TRUE(run.Until([&] { return label("Canvas/ProgressText") == LoadingScene::kReadyText; }));
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(out / "loading.png"));

    run.Click("Canvas/EnterButton");
    ASSERT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 10));
    run.Seconds(2);
    ASSERT_TRUE(platform->SaveScreenshot(out / "title.png"));

    PlayerData::Account.StageLv = 1;  // a player with a cleared stage opens the main menu
    run.Click("Canvas/Panel_Title/PlayButton");
    run.Seconds(2);
    ASSERT_TRUE(platform->SaveScreenshot(out / "main_menu.png"));
  }
  fs::remove_all(dir);

  const uint32_t white = 0xffffff, dark = 0x3a2306, gold = 0xffe9a8;
  Shot loading(out / "loading.png");
  ASSERT_TRUE(loading.ok());
  ASSERT_EQ(loading.width(), 1920);
  EXPECT_GT(loading.Count({660, 190, 1260, 360}, white), 8000);   // "Sky War"
  EXPECT_GT(loading.Count({820, 610, 1100, 700}, white), 1500);   // "加载完成"
  EXPECT_GT(loading.Count({840, 790, 1080, 850}, dark), 400);     // "Enter" on its button

  Shot title(out / "title.png");
  ASSERT_TRUE(title.ok());
  EXPECT_GT(title.Count({560, 160, 1360, 360}, white), 8000);     // "Sky War"
  EXPECT_GT(title.Count({880, 700, 1040, 780}, dark), 400);       // "Play"

  Shot menu(out / "main_menu.png");
  ASSERT_TRUE(menu.ok());
  EXPECT_GT(menu.Count({420, 20, 720, 90}, gold), 300);           // the gold counter
  EXPECT_GT(menu.Count({620, 140, 1300, 200}, white), 1500);      // "Gold Reward ... / h" on the home page
  EXPECT_EQ(title.Count({420, 20, 720, 90}, gold), 0);            // the title shows no counter
}

}  // namespace
