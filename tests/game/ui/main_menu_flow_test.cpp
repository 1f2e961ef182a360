// The main menu as a player meets it after a battle, in the real menu scene: the coins, the
// counter, the unlock pop-up of a first clear, and the message box.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/guid.h"
#include "game/core/helper.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"
#include "tests/game/flow/game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;

class MainMenuFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("main_menu_flow_" + engine::NewGuidText());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Start-up, the title, stage 1 and the way back, with `gain` gold paid by the battle.
  void BattleAndBack(GameRun& run, int gain, int unlocked) {
    ASSERT_TRUE(run.EnterMenus());
    run.Seconds(1.6f);
    run.Click("Canvas/Panel_Title/PlayButton");
    ASSERT_TRUE(run.Until([&] { return run.InScene("Battle"); }, 3));
    PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, Helper::GetBigNumberStr(static_cast<uint32_t>(gain)));
    PlayerData::UnlockCharacter = unlocked;
    run.Frame();
    ASSERT_TRUE(run.LeaveBattle());
    ASSERT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 5));
  }

  fs::path dir_;
};

TEST_F(MainMenuFlowTest, AFirstClearsUnlockPopsUpWhenTheLastCoinLandsAndOnlyOnce) {
  GameRun run(dir_);
  BattleAndBack(run, 19, 10102);
  run.Frame();  // fading in, the counter already shows the gold before the battle
  EXPECT_EQ(run.Label("Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), Helper::NumberToUnitNumber(PlayerData::BeforeBattleGold));
  EXPECT_EQ(run.Label("Canvas/Panel_Main/TopBar/DiamondText"), Helper::NumberToUnitNumber(PlayerData::Account.Diamond));
  // A player's menu has no developer buttons.
  EXPECT_FALSE(run.Shown("Canvas/Panel_Main/DebugClearButton"));
  EXPECT_FALSE(run.Shown("Canvas/Panel_Main/DeviceInfoButton"));
  run.Seconds(0.5f + 1.0f);  // the menu's fade, then the first coin
  EXPECT_FALSE(run.Shown("Canvas/Panel_Unlock"));
  run.Seconds(0.5f);  // the 19th coin lands 1.36 s after the start
  ASSERT_TRUE(run.Shown("Canvas/Panel_Unlock"));
  EXPECT_EQ(run.Label("Canvas/Panel_Unlock/Frame/Name"), "Goblin Archer\n<size=32>unlocked</size>");
  auto* figure = run.FindComponent<UIAnimateUnit>("Canvas/Panel_Unlock/Frame/FigureSpot/Figure");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->ActorId, 10102);
  EXPECT_EQ(figure->SkeletonGraphic()->state().GetCurrent(0)->animationName(), "Aim");
  EXPECT_EQ(PlayerData::UnlockCharacter, 0);
  run.Seconds(0.3f);
  EXPECT_EQ(run.Label("Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
  run.Click("Canvas/Panel_Unlock/Frame/CloseButton");
  run.Seconds(0.3f);
  EXPECT_FALSE(run.Shown("Canvas/Panel_Unlock"));
  // Shown again with nothing pending, it keeps what it showed.
  UIController::Instance().ShowPanel<Panel_Unlock>(0.2f);
  run.Seconds(0.3f);
  EXPECT_EQ(run.Label("Canvas/Panel_Unlock/Frame/Name"), "Goblin Archer\n<size=32>unlocked</size>");

  // A message replaces the pop-up at once; a second message replaces the first.
  UIController::Instance().ShowTip("Not enough gold.");
  run.Frame();
  EXPECT_FALSE(run.Shown("Canvas/Panel_Unlock"));
  UIController::Instance().ShowTip(Panel_Title::kNoticeText);
  run.Seconds(0.3f);
  EXPECT_EQ(run.Label("Canvas/Panel_Tip/Frame/Message"), Panel_Title::kNoticeText);
}

TEST_F(MainMenuFlowTest, NoGoldGainedUnlocksAtOnceAndTheChapterMapOpens) {
  GameRun run(dir_);
  BattleAndBack(run, 0, 10111);
  run.Seconds(0.8f);
  EXPECT_TRUE(run.Shown("Canvas/Panel_Unlock"));
  EXPECT_EQ(run.Label("Canvas/Panel_Unlock/Frame/Name"), "Ogre Warrior\n<size=32>unlocked</size>");
  run.Click("Canvas/Panel_Unlock/Frame/CloseButton");
  run.Seconds(0.3f);
  run.Click("Canvas/Panel_Main/StartLevelButton");
  run.Seconds(1.2f);
  EXPECT_FLOAT_EQ(UIController::Instance().camera()->transform().position().x, 0);
  FadeUI* chapter = UIController::Instance().GetPanelNamed("Panel_Chapter");
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(UIController::Instance().lastPanel(), chapter);
  EXPECT_TRUE(run.Shown("Canvas/Panel_Chapter"));
}

// The gold offer can pay while a battle's coins still fly: each flight puts its own coins away
// and the coin layer stays up until the last one of both has landed.
TEST_F(MainMenuFlowTest, TwoCoinFlightsAtOnceEachPutTheirCoinsAway) {
  GameRun run(dir_);
  BattleAndBack(run, 10, 0);
  run.Seconds(0.5f + 0.6f);  // the menu's fade; the battle's ten coins are on their way
  auto* main = engine::SceneManager::GetActiveScene()->FindObjectOfType<Panel_Main>(true);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->coins().size(), 10u);
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, Helper::GetBigNumberStr(500));
  main->ShowGoldAni(5);
  run.Seconds(0.6f);  // the first flight has landed, the second not yet
  EXPECT_TRUE(run.Shown("Canvas/Panel_Main/GoldLayer"));
  run.Seconds(1);
  EXPECT_FALSE(run.Shown("Canvas/Panel_Main/GoldLayer"));
  EXPECT_TRUE(main->coins().empty());  // every landed coin is gone
  EXPECT_EQ(run.Find("Canvas/Panel_Main/GoldLayer/GoldArea")->transform().childCount(), 0u);
  run.Seconds(0.3f);
  EXPECT_EQ(run.Label("Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
}

}  // namespace
