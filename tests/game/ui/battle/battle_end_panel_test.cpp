// The end-of-battle panel: the gold it works out, that it pays once whatever is pressed, and that
// only a first clear raises the cleared stage.
#include <gtest/gtest.h>

#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"
#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/battle/battle_end_panel.h"
#include "tests/game/ui/battle/battle_ui_fixture.h"

namespace {

using Results = BattleEndPanel::Results;

// Amounts travel as digit text with the lowest digit first, so 100 is held as "001";
// Helper::ReverseNumber turns them round for the failure messages.
std::string Gold(uint64_t n) { return Helper::IntegerToString(n); }

struct GoldCase {
  const char* what;
  float hp, currentHp;
  int survivors;
  uint64_t multiplier;
  int kills, all, goldValue;
  bool won;
  uint64_t gold;
  const char* label;
  uint64_t video;
};

// The gold is pickups plus survivors minus repair points, times twice the share of enemies killed,
// rounded, and only then multiplied. Second row: 12 % lost costs 2 points, so (40 + 6 - 2) * 2 =
// 88, times 100 is 8800. The row at exactly one half shows the order: rounded first it gives 0,
// multiplied first it would give 50. A sum below zero pays 0.
TEST(BattleEndGold, TableOfCases) {
  const GoldCase cases[] = {
      {"defeat pays nothing, the video 100", 100, 40, 6, 100, 10, 10, 40, false, 0, "+100", 100},
      {"every enemy, 40 picked up, 6 alive, 12 % lost", 100, 88, 6, 100, 10, 10, 40, true, 8800, "x3", 26400},
      {"more repairs than gold and survivors", 100, 0, 1, 100, 10, 10, 5, true, 0, "+100", 100},
      {"a gold of 4 offers +100", 100, 100, 0, 1, 10, 10, 2, true, 4, "+100", 104},
      {"a gold of 5 offers x3", 100, 100, 0, 1, 1, 2, 5, true, 5, "x3", 15},
      {"a gold of 40 offers x3", 100, 100, 0, 1, 10, 10, 20, true, 40, "x3", 120},
      {"2.5 rounds to the even 2", 100, 100, 0, 1, 1, 4, 5, true, 2, "+100", 102},
      {"3.5 rounds to the even 4", 100, 100, 0, 1, 1, 4, 7, true, 4, "+100", 104},
      {"1 kill of 12 on a gold of 3 is exactly one half: 0", 800, 800, 0, 100, 1, 12, 3, true, 0, "+100", 100},
      {"7 kills of 12 on a gold of 9 is exactly 10.5: 10", 800, 800, 0, 1, 7, 12, 9, true, 10, "x3", 30},
      {"no counted enemies: kill rate 0", 100, 100, 3, 100, 4, 0, 40, true, 0, "+100", 100},
      {"no upgrade row: multiplier 0", 100, 100, 3, 0, 10, 10, 40, true, 0, "+100", 100},
  };
  for (const GoldCase& c : cases) {
    const Results r = BattleEndPanel::Compute(c.hp, c.currentHp, c.survivors, Gold(c.multiplier), c.kills, c.all,
                                              c.goldValue, c.won);
    EXPECT_TRUE(Helper::Equal(r.gold, Gold(c.gold))) << c.what << ": " << Helper::ReverseNumber(r.gold);
    // The offer changes between a gold of 4 and one of 5: 4 gets 100 added and makes 104, 5 is
    // tripled and makes 15.
    EXPECT_EQ(r.rewardLabel, c.label) << c.what;
    EXPECT_TRUE(Helper::Equal(r.playVideoGold, Gold(c.video))) << c.what << ": " << Helper::ReverseNumber(r.playVideoGold);
  }
  const Results r = BattleEndPanel::Compute(100, 88, 6, "1", 10, 10, 40, true);
  EXPECT_EQ(r.repairGold, 2);
  EXPECT_FLOAT_EQ(r.killRate, 2.0f);
}

// One repair point for every full 5 % of the hit points lost, a hair short of it none.
TEST(BattleEndGold, RepairPointsCountOnlyFullFivePercents) {
  // Of 800 hit points 5 % is 40. With 760.002 left the loss is 39.998, just under one step, so no
  // point is counted; with 760 left it is one.
  const struct {
    float hp, left;
    int points;
  } cases[] = {{800, 800, 0}, {800, 760.002f, 0}, {800, 760, 1}, {800, 400, 10}, {800, 0, 20}};
  for (const auto& c : cases)
    EXPECT_EQ(BattleEndPanel::Compute(c.hp, c.left, 0, "1", 1, 1, 10, true).repairGold, c.points) << c.left << " left";
}

class EndPanelTest : public battle_ui_test::BattleUiFixture {
 protected:
  // Runs while the fixture loads the "Battle" scene. The base goes first because it creates sm,
  // which the panel is then attached to.
  void Build() override {
    BattleUiFixture::Build();
    panel = engine::GameObject::Create("BattleEndPanel")->AddComponent<BattleEndPanel>();
    sm->m_BattleEndPanel = panel;
  }
  // Ten kills of ten give the full kill rate of 2. Two seconds pass before a test reads the
  // results or presses a button.
  void End(bool won, int gold = 40) {
    sm->KillEnemyCount = 10;
    sm->AllEnemyCount = 10;
    sm->GoldValue = gold;
    panel->Show(sm, won);
    test_ui::Seconds(2);
  }
  // Returned by value, so a test's copy keeps the old balance while Account.Gold changes.
  std::string AccountGold() const { return PlayerData::Account.Gold; }
  BattleEndPanel* panel = nullptr;
};

TEST_F(EndPanelTest, QuitPressedTwicePaysOnce) {
  const std::string before = AccountGold();
  End(true);
  const std::string gold = panel->Gold1;
  // With a gold of zero, paying once and paying twice would look alike.
  ASSERT_TRUE(Helper::BiggerThan(gold, "0"));
  EXPECT_EQ(PlayerData::BeforeBattleGold, before);
  panel->OnQuitBtnClick();
  panel->OnQuitBtnClick();
  EXPECT_TRUE(Helper::Equal(AccountGold(), Helper::Add(before, gold)));
  // Leaving shows at the next frame, and the two presses load "AfterBattle" once.
  test_ui::Frame();
  EXPECT_EQ(afterBattle, 1);
}

TEST_F(EndPanelTest, QuitThenVideoPaysOnceOffAPhone) {
  const std::string before = AccountGold();
  End(true);
  panel->OnQuitBtnClick();
  panel->OnPlayVideoBtnClick();
  EXPECT_TRUE(Helper::Equal(AccountGold(), Helper::Add(before, panel->Gold1)));
}

TEST_F(EndPanelTest, VideoOnAPhonePaysTheRewardOnceAndQuitAfterItNothing) {
  // The overrides reach beyond this test, so its last two lines lift them. The checks are EXPECT
  // because a failing ASSERT would return before that.
  engine::Device::OverrideMobile(true);
  engine::Device::OverrideNetworkReachable(true);
  const std::string before = AccountGold();
  End(true);
  panel->OnPlayVideoBtnClick();
  panel->OnVideoAdsCallback(engine::Rewarded, "");
  panel->OnVideoAdsCallback(engine::Rewarded, "");
  panel->OnQuitBtnClick();
  EXPECT_TRUE(Helper::Equal(AccountGold(), Helper::Add(before, panel->PlayVideoGold)));
  EXPECT_TRUE(Helper::Equal(panel->PlayVideoGold, Helper::Mutiply(panel->Gold1, "3")));
  engine::Device::OverrideMobile(std::nullopt);
  engine::Device::OverrideNetworkReachable(std::nullopt);
}

TEST_F(EndPanelTest, NoNetworkOrAFailedLoadLeavesThePanelWorking) {
  engine::Device::OverrideMobile(true);
  engine::Device::OverrideNetworkReachable(false);
  const std::string before = AccountGold();
  End(true);
  panel->OnPlayVideoBtnClick();
  engine::Device::OverrideNetworkReachable(true);
  panel->OnVideoAdsCallback(engine::LoadFailed, "timeout");
  panel->OnVideoAdsCallback(engine::LoadFailed, "timeout");
  // Neither the press without a network nor the two failed loads may mark the panel as paid, or
  // the quit below would add nothing.
  EXPECT_FALSE(panel->Paid());
  panel->OnQuitBtnClick();
  EXPECT_TRUE(Helper::Equal(AccountGold(), Helper::Add(before, panel->Gold1)));
  engine::Device::OverrideMobile(std::nullopt);
  engine::Device::OverrideNetworkReachable(std::nullopt);
}

TEST_F(EndPanelTest, FirstClearRaisesTheStageAndUnlocksAReplayDoesNot) {
  PlayerData::Account.StageLv = 2;
  PlayerData::CurrStageLv = 3;
  PlayerData::UnlockCharacter = 0;
  End(true);
  EXPECT_EQ(PlayerData::Account.StageLv, 3);
  EXPECT_EQ(PlayerData::UnlockCharacter, ConfigTables::关卡::Items[3].新兵种);

  // The first clear filled UnlockCharacter, so it is emptied again. Stage 2 now lies below the
  // account's 3, and winning it may change neither value.
  PlayerData::UnlockCharacter = 0;
  PlayerData::CurrStageLv = 2;
  panel->Show(sm, true);
  test_ui::Seconds(2);
  EXPECT_EQ(PlayerData::Account.StageLv, 3);
  EXPECT_EQ(PlayerData::UnlockCharacter, 0);
}

TEST_F(EndPanelTest, DefeatPaysAHundredByVideoAndNeverRaisesTheStage) {
  PlayerData::Account.StageLv = 2;
  PlayerData::CurrStageLv = 3;
  End(false);
  EXPECT_FALSE(panel->Victory());
  EXPECT_TRUE(Helper::Equal(panel->Gold1, "0"));
  // This is 100, written lowest digit first.
  EXPECT_TRUE(Helper::Equal(panel->PlayVideoGold, "001"));
  EXPECT_EQ(PlayerData::Account.StageLv, 2);
}

}  // namespace
