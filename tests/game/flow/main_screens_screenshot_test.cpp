// The title, the main menu with its home page and squad, the unlock pop-up and the message box,
// drawn in a window under SDL's offscreen video driver, saved as PNG (kept in flow_screenshots/
// beside the test for a look) and checked for their texts: the regions where the labels stand
// must hold the label colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/guid.h"
#include "engine/render/window_platform.h"
#include "game/core/helper.h"
#include "game/core/scene/loading_scene.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/framework/ui_controller.h"
#include "game_run.h"
#include "tests/support/screenshot.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;
using test_support::Shot;

TEST(MainScreensShot, TitleHomeWithItsSquadUnlockAndMessage) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("main_shots_" + engine::NewGuidText());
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
    run.Click("Canvas/EnterButton");
    ASSERT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 10));
    run.Seconds(2);
    ASSERT_TRUE(platform->SaveScreenshot(out / "title_screen.png"));

    // A player a few stages in, with one soldier of every type that has a figure.
    PlayerData::Account.StageLv = 3;
    PlayerData::Account.Gold = Helper::Reverse("12345");
    PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
    PlayerData::Actors.Items.Clear();
    int slot = 0;
    for (uint32_t id : {10101u, 10102u, 10103u, 10111u, 10112u, 10121u, 10122u, 10123u}) {
      PlayerData::NewActorItem(id, slot).Level = static_cast<uint32_t>(slot % 4);
      ++slot;
    }
    run.Click("Canvas/Panel_Title/PlayButton");
    run.Seconds(2.5f);
    ASSERT_TRUE(platform->SaveScreenshot(out / "home.png"));
    EXPECT_EQ(label("Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), "12.3k");

    PlayerData::UnlockCharacter = 10121;
    UIController::Instance().ShowPanel<Panel_Unlock>(0.2f);
    run.Seconds(1);
    ASSERT_TRUE(platform->SaveScreenshot(out / "unlock.png"));

    UIController::Instance().ShowTip("Not enough gold.");
    run.Seconds(1);
    ASSERT_TRUE(platform->SaveScreenshot(out / "message_box.png"));
  }
  fs::remove_all(dir);

  const uint32_t white = 0xffffff, dark = 0x3a2306, gold = 0xffe9a8, goblin = 0x6fae3e, troll = 0x5f8fc4;
  Shot title(out / "title_screen.png");
  ASSERT_TRUE(title.ok());
  EXPECT_GT(title.Count({560, 160, 1360, 360}, white), 8000);  // "Sky War"
  EXPECT_GT(title.Count({880, 700, 1040, 780}, dark), 400);    // "Play"

  Shot home(out / "home.png");
  ASSERT_TRUE(home.ok());
  EXPECT_GT(home.Count({420, 20, 720, 90}, gold), 300);         // the gold counter
  EXPECT_GT(home.Count({620, 140, 1300, 200}, white), 1500);    // "Gold Reward ... / h"
  EXPECT_GT(home.Count({40, 300, 280, 380}, white), 600);       // "Barracks"
  EXPECT_GT(home.Count({40, 420, 280, 500}, white), 600);       // "Training"
  EXPECT_GT(home.Count({300, 500, 1600, 1000}, goblin, 20), 800);  // goblins in the row
  EXPECT_GT(home.Count({300, 400, 1600, 1000}, troll, 20), 800);   // trolls in the row

  Shot unlock(out / "unlock.png");
  ASSERT_TRUE(unlock.ok());
  EXPECT_GT(unlock.Count({700, 600, 1220, 740}, dark), 1500);   // "Axe Troll" and "unlocked"
  EXPECT_GT(unlock.Count({820, 300, 1100, 590}, troll, 20), 800);  // the troll's figure above its name
  EXPECT_GT(unlock.Count({700, 230, 1220, 300}, white), 800);   // "New soldier"

  Shot tip(out / "message_box.png");
  ASSERT_TRUE(tip.ok());
  EXPECT_GT(tip.Count({760, 450, 1160, 530}, dark), 1000);      // "Not enough gold."
}

}  // namespace
