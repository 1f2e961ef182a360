// A newcomer's road through the game, headless, seeded, driven only by pointer clicks and drags on
// the screens: the title, stage 1, back to the main menu with the gold counted up, two soldiers
// bought and merged, the chapter map and the card of stage 2, its start, stage 2 flown and won by
// the autopilot, and back to the main menu with its gold counted up. After every step the game is
// quit and started again on the same saves, and the step's result must still be there.
//
// Stage 1 stands in for its end-of-battle panel (a first clear paying its gold) and leaves through
// the pause exit, so the menus' steps see fixed amounts; stage 2 is the real battle, flown by the
// autopilot through the steering keys and ended through the end panel's quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/guid.h"
#include "game/autopilot/autopilot.h"
#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_combine.h"
#include "game/ui/menus/panel_main.h"
#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;

const std::string kBoard = "Canvas/Panel_Main/Combine/";
const std::string kChapter = "Canvas/Panel_Chapter/";
const std::string kCounter = "Canvas/Panel_Main/TopBar/GoldText/Roll/Up";

class NewcomerRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    // A still wall clock: no idle income and no timed offer changes the gold along the road.
    engine::Clock::SetFixed(engine::Clock::FromDate({2026, 12, 27, 12, 0, 0}));
    dir_ = fs::temp_directory_path() / ("newcomer_road_" + engine::NewGuidText());
  }
  void TearDown() override {
    run_.reset();
    engine::Clock::UseSystemClock();
    fs::remove_all(dir_);
  }

  // A new start of the game on the same saves, up to the title.
  void StartGame() {
    run_.reset();
    run_ = std::make_unique<GameRun>(dir_);
    ASSERT_TRUE(run_->EnterMenus());
    run_->Seconds(1.6f);
    ASSERT_TRUE(Shown("Canvas/Panel_Title"));
  }
  // A restart: quit (saving), start again and come through the title into the main menu.
  void Restart() {
    StartGame();
    run_->Click("Canvas/Panel_Title/PlayButton");
    run_->Seconds(2.5f);
    ASSERT_TRUE(Shown("Canvas/Panel_Main"));
  }

  std::string Label(const std::string& path) const { return run_->Label(path); }
  bool Shown(const std::string& path) const { return run_->Shown(path); }
  std::string Gold() const { return Helper::ReverseNumber(PlayerData::Account.Gold); }
  size_t HomeFigures() const {
    size_t n = 0;
    if (engine::GameObject* row = run_->Find("Canvas/Panel_Main/Home/Squad"))
      for (engine::GameObject* c : row->transform().children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  size_t Tokens() const {
    size_t n = 0;
    for (int i = 0; i < 20; ++i)
      if (engine::GameObject* slot = run_->Find(kBoard + "Board/Slot" + std::to_string(i))) n += slot->transform().childCount();
    return n;
  }

  // What the end-of-battle panel does on a first clear of the stage in hand (the battle is a
  // placeholder here): the stage is cleared, its new unit type is announced, and the gold of a
  // won battle (40 gold picked up with the kill rate 1, times the aircraft level's multiplier) is
  // paid; then the player quits through the exit.
  void WinTheStageInHand() {
    ASSERT_TRUE(run_->InScene("Battle"));
    const int stage = PlayerData::CurrStageLv;
    ASSERT_EQ(stage, PlayerData::Account.StageLv + 1);
    PlayerData::UnlockCharacter = ConfigTables::关卡::Items[stage].新兵种;
    PlayerData::Account.StageLv += 1;
    PlayerData::Account.Save();
    PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
    const std::string multiplier = Helper::Reverse(ConfigTables::飞机升级::Items[0].通关奖励倍率);
    PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, Helper::Mutiply(multiplier, 40));
    PlayerData::Account.Save();
    run_->Frame();
    ASSERT_TRUE(run_->LeaveBattle());
    ASSERT_TRUE(run_->Until([&] { return run_->InScene("MainScene"); }, 5));
  }

  fs::path dir_;
  std::unique_ptr<GameRun> run_;
};

TEST_F(NewcomerRoad, TitleStageOneBuyMergeChapterMapAndStageTwoWonSavedAtEveryStep) {
  // 1. A new player: the title's play button goes straight into stage 1.
  StartGame();
  EXPECT_EQ(PlayerData::Account.StageLv, 0);
  EXPECT_EQ(Gold(), "1000");
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u);
  run_->Click("Canvas/Panel_Title/PlayButton");
  ASSERT_TRUE(run_->Until([&] { return run_->InScene("Battle"); }, 3));
  EXPECT_EQ(PlayerData::CurrStageLv, 1);

  // 2. Back in the main menu: the coins fly, the counter counts up to the new gold, and the
  // goblin warrior unlocked by stage 1 is announced.
  WinTheStageInHand();
  run_->Seconds(0.6f);
  auto* main = engine::SceneManager::GetActiveScene()->FindObjectOfType<Panel_Main>(true);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->coins().size(), 30u);
  EXPECT_EQ(Label(kCounter), "1k");
  run_->Seconds(2);
  EXPECT_EQ(Label(kCounter), "5k");
  EXPECT_TRUE(Shown("Canvas/Panel_Unlock"));
  EXPECT_EQ(Label("Canvas/Panel_Unlock/Frame/Name"), "Goblin Warrior\n<size=32>unlocked</size>");
  run_->Click("Canvas/Panel_Unlock/Frame/CloseButton");
  EXPECT_EQ(HomeFigures(), 6u);
  Restart();
  EXPECT_EQ(PlayerData::Account.StageLv, 1);
  EXPECT_EQ(Gold(), "5000");
  EXPECT_EQ(Label(kCounter), "5k");
  EXPECT_FALSE(Shown("Canvas/Panel_Unlock"));  // announced once

  // 3. Two soldiers bought from the merge board's shop.
  run_->Click("Canvas/Panel_Main/Tabs/CombineTab");
  run_->Seconds(1);
  auto* board = run_->FindComponent<Panel_Combine>("Canvas/Panel_Main/Combine");
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->shopItems().empty());
  const std::string goblinRow = kBoard + "Shop/Content/" + board->shopItems()[0]->gameObject()->name;
  EXPECT_EQ(Tokens(), 6u);
  run_->Click(goblinRow);
  run_->Click(goblinRow);
  run_->Seconds(0.5f);
  EXPECT_EQ(Tokens(), 8u);
  EXPECT_EQ(Gold(), "3000");
  EXPECT_EQ(Label(kCounter), "3k");
  Restart();
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 8u);
  EXPECT_EQ(Gold(), "3000");
  EXPECT_EQ(HomeFigures(), 8u);

  // 4. The two new goblins merged by dragging one onto the other.
  run_->Click("Canvas/Panel_Main/Tabs/CombineTab");
  run_->Seconds(1);
  ASSERT_EQ(Tokens(), 8u);
  run_->Drag(kBoard + "Board/Slot6", kBoard + "Board/Slot7");
  run_->Seconds(0.5f);
  EXPECT_EQ(Tokens(), 7u);
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.GetOr(10101, 0), 1u);
  Restart();
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 7u);
  EXPECT_EQ(PlayerData::Actors.HistoryLevel.GetOr(10101, 0), 1u);
  size_t levelOne = 0;
  for (const auto& [uid, actor] : PlayerData::Actors.Items) levelOne += actor.CfgId == 10101 && actor.Level == 1;
  EXPECT_EQ(levelOne, 1u);
  EXPECT_EQ(HomeFigures(), 7u);
  EXPECT_FALSE(Shown("Canvas/Panel_Main/Home/MergePointer"));  // the first merge is done

  // 5. The chapter map, chapter 1, and the card of stage 2, the next one to clear.
  run_->Click("Canvas/Panel_Main/StartLevelButton");
  run_->Seconds(1.5f);
  ASSERT_TRUE(Shown("Canvas/Panel_Chapter"));
  run_->Click(kChapter + "ChapterRow/Content/Chapter1");
  run_->Seconds(0.5f);
  run_->Click(kChapter + "StageIcons/Page1/Stage2");
  run_->Seconds(0.5f);
  ASSERT_TRUE(Shown(kChapter + "StageDetail"));
  EXPECT_EQ(Label(kChapter + "StageDetail/Box/Title"), "Muddy Crossing");

  // 6. Its start: stage 2 begins with the gold at hand kept for the count after it.
  run_->Click(kChapter + "StageDetail/Box/Info/StartButton");
  ASSERT_TRUE(run_->Until([&] { return run_->InScene("Battle"); }, 10));
  EXPECT_EQ(PlayerData::CurrStageLv, 2);
  EXPECT_EQ(PlayerData::BeforeBattleGold, PlayerData::Account.Gold);
  run_->Frame();
  const auto* sm = engine::SceneManager::GetActiveScene()->FindObjectOfType<StageManager>();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->StageId(), 2);

  // 7. Stage 2 flown by the autopilot (GameRun's seed 7 wins it), its end panel's quit, and back
  // on the main menu, where the coins fly and the counter counts up to the gold paid.
  {
    engine::Log::Capture log;
    Autopilot pilot;
    pilot.ChangeStatus(Autopilot::AutopilotStates::Battle, 2);
    ASSERT_TRUE(run_->Until([&] { return pilot.ended(); }, Autopilot::kFrameCap)) << pilot.CurrentStatus().Waiting();
    EXPECT_TRUE(pilot.succeeded()) << pilot.resultLine();
    EXPECT_EQ(pilot.resultLine().rfind("autopilot: stage 2 won, back on the main menu", 0), 0u) << pilot.resultLine();
    EXPECT_EQ(log.Count("battle: stage=2 result=Finish"), 1u);
  }
  EXPECT_EQ(PlayerData::Account.StageLv, 2);
  const std::string won = Gold();
  EXPECT_TRUE(Helper::BiggerThan(PlayerData::Account.Gold, Helper::Reverse("3000"))) << won;
  run_->Seconds(3);
  EXPECT_EQ(Label(kCounter), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
  Restart();
  EXPECT_EQ(PlayerData::Account.StageLv, 2);
  EXPECT_EQ(Gold(), won);
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 7u);
}

}  // namespace
