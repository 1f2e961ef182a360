// The loading screen, the title, the main menu with its home page and squad, the unlock pop-up and the message box,
// drawn in a window under SDL's offscreen video driver, saved as PNG (kept in flow_screenshots/
// beside the test for a look) and checked for their texts: the regions where the labels stand
// must hold the label colour.
#include <gtest/gtest.h>

#include "game/core/helper.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"
#include "menu_shot_fixture.h"
#include "tests/support/screenshot.h"

namespace {

using test_support::Shot;

class MainScreensShot : public flow_test::MenuShot {
 protected:
  void OnLoading() override { loading_ = Save("loading.png"); }
  // The title, then a player with one soldier of every type that has a figure.
  void OnTitle() override {
    title_ = Save("title_screen.png");
    PlayerData::Actors.Items.Clear();
    int slot = 0;
    for (uint32_t id : {10101u, 10102u, 10103u, 10111u, 10112u, 10121u, 10122u, 10123u}) {
      PlayerData::NewActorItem(id, slot).Level = static_cast<uint32_t>(slot % 4);
      ++slot;
    }
  }
  std::filesystem::path loading_, title_;
};

TEST_F(MainScreensShot, TitleHomeWithItsSquadUnlockAndMessage) {
  run_->Seconds(0.5f);
  const std::filesystem::path home = Save("home.png");
  EXPECT_EQ(Label("Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), "50k");
  EXPECT_EQ(Label("Canvas/Panel_Main/TopBar/DiamondText"), "20k");

  // Gold paid in the menu (as the gold offer pays it): the coins fly to the counter, which then
  // rolls on to the new amount.
  auto* main = run_->FindComponent<Panel_Main>("Canvas/Panel_Main");
  ASSERT_NE(main, nullptr);
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, Helper::GetBigNumberStr(12000));
  main->ShowGoldAni(30);
  run_->Seconds(0.9f);
  const std::filesystem::path coins = Save("gold_coins.png");
  run_->Seconds(1.2f);
  EXPECT_EQ(Label("Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), "62k");
  PlayerData::UnlockCharacter = 10121;
  UIController::Instance().ShowPanel<Panel_Unlock>(0.2f);
  run_->Seconds(1);
  const std::filesystem::path unlock = Save("unlock.png");
  UIController::Instance().ShowTip("Not enough gold.");
  run_->Seconds(1);
  const std::filesystem::path tip = Save("message_box.png");
  UIController::Instance().ShowTip(Panel_Title::kNoticeText);  // a long one wraps inside the box
  run_->Seconds(1);
  const std::filesystem::path notice = Save("message_box_notice.png");

  const uint32_t white = 0xffffff, dark = 0x3a2306, gold = 0xffe9a8, goblin = 0x6fcf3f, troll = 0x56b0c6, coin = 0xf6c844;
  Shot l(loading_), t(title_), h(home), c(coins), u(unlock), m(tip), n(notice);
  ASSERT_TRUE(l.ok() && t.ok() && h.ok() && c.ok() && u.ok() && m.ok() && n.ok());
  ASSERT_EQ(l.width(), 1920);
  EXPECT_GT(l.Count({660, 190, 1260, 360}, white), 8000);  // "Sky War"
  EXPECT_GT(l.Count({820, 610, 1100, 700}, white), 1500);  // "加载完成"
  EXPECT_GT(l.Count({840, 790, 1080, 850}, dark), 400);    // "Enter" on its button

  EXPECT_GT(t.Count({560, 160, 1360, 360}, white), 8000);  // "Sky War"
  EXPECT_GT(t.Count({880, 700, 1040, 780}, dark), 400);    // "Play"
  EXPECT_EQ(t.Count({420, 20, 720, 90}, gold), 0);         // the title shows no counter

  EXPECT_GT(h.Count({420, 20, 720, 90}, gold), 300);             // the gold counter
  EXPECT_GT(h.Count({970, 20, 1190, 90}, 0xbfeaff, 30), 300);    // the diamonds beside it
  EXPECT_GT(h.Count({620, 140, 1300, 200}, white), 1500);        // "Gold Reward ... / h"
  EXPECT_GT(h.Count({40, 300, 280, 380}, white), 600);           // "Barracks"
  EXPECT_GT(h.Count({40, 420, 280, 500}, white), 600);           // "Training"
  EXPECT_GT(h.Count({300, 500, 1600, 1000}, goblin, 20), 800);   // goblins in the row
  EXPECT_GT(h.Count({300, 400, 1600, 1000}, troll, 20), 800);    // trolls in the row

  // Coins in flight: far more coin gold on the screen than before (badges and offers are gold too).
  EXPECT_GT(c.Count({0, 120, 1920, 1080}, coin, 20), h.Count({0, 120, 1920, 1080}, coin, 20) + 3000);

  EXPECT_GT(u.Count({700, 600, 1220, 740}, dark), 1500);         // "Axe Troll" and "unlocked"
  EXPECT_GT(u.Count({820, 300, 1100, 590}, troll, 20), 800);     // the troll's figure above its name
  EXPECT_GT(u.Count({700, 230, 1220, 300}, white), 800);         // "New soldier"

  EXPECT_GT(m.Count({760, 450, 1160, 530}, dark), 1000);         // "Not enough gold."
  EXPECT_GT(n.Count({500, 400, 1420, 480}, dark), 1500);         // the notice's first line
  EXPECT_GT(n.Count({500, 480, 1420, 560}, dark), 800);          // and its second, inside the box
}

}  // namespace
