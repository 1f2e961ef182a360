// The reborn screen: the share of the fallen that returns by stage level, when a video is needed,
// the soldiers added to their squads once, and the figures of the fallen.
#include <gtest/gtest.h>

#include "game/core/services/video_ads.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/menus/panel_reborn.h"
#include "hangar_menu_fixture.h"
#include "scripted_video.h"

namespace {

using engine::GameObject;
using hangar_test::HangarMenuTest;
using Squad = Panel_Reborn::Squad;
using test_ui::Seconds;

// Builds a reborn screen with its fields wired by hand, and fills the static player data that the
// screen reads its losses from.
class RebornTest : public HangarMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects&) override {
    UsePlainFigures();
    GameObject* screen = engine::CreateUIObject("Panel_Reborn", canvas, {1920, 1080});
    // Switched off before the component is added, so the screen is not live while its fields are
    // still unset.
    screen->SetActive(false);
    reborn = screen->AddComponent<Panel_Reborn>();
    reborn->CorpsArea = Child(screen, "Corps", {900, 400});
    reborn->m_Tip = AddText(screen, "Tip");
    reborn->m_HealBtn = AddButton(screen, "Heal");
    reborn->m_VideoIcon = Child(reborn->m_HealBtn->gameObject(), "Video");
    reborn->m_HealIcon = Child(reborn->m_HealBtn->gameObject(), "Cross");
    reborn->m_NoThanksBtn = AddButton(screen, "NoThanks");
    level1.emplace_back(screen);
  }
  // `kinds` character ids lost in squad 1, `each` soldiers of each.
  static void Lose(int kinds, int each) {
    // Ids run upward from 10101, so ten kinds fill 10101 to 10110. The kinds matter separately
    // from the headcount, which is kinds times each.
    for (int i = 0; i < kinds; ++i) PlayerData::DeadActors1.Set(10101 + i, each);
  }
  static int Total(const Squad& s) {
    int n = 0;
    for (const auto& [id, count] : s) n += count;
    return n;
  }
  Panel_Reborn* reborn = nullptr;
};

TEST_F(RebornTest, TheShareThatReturnsShrinksWithTheStageLevel) {
  // The pairs sit on both sides of each boundary: 5 and 6, then 10 and 11.
  EXPECT_EQ(Panel_Reborn::SharePercent(5), 100);
  EXPECT_EQ(Panel_Reborn::SharePercent(6), 80);
  EXPECT_EQ(Panel_Reborn::SharePercent(10), 80);
  EXPECT_EQ(Panel_Reborn::SharePercent(11), 60);
  const Squad lost{{10101, 2000}};
  const struct {
    // For 80 this is 81 / 101, about 0.802, and for 60 it is 61 / 101, about 0.604. The bands
    // leave room for chance over 2000 soldiers, while 100 gives 101 / 101 and must be exact.
    int per;
    double low, high;  // the share expected to return: (per + 1) / 101, give or take
  } cases[] = {{100, 1.0, 1.0}, {80, 0.77, 0.84}, {60, 0.57, 0.64}};
  for (const auto& c : cases) {
    Squad back;
    Panel_Reborn::CalcRebornUnit(lost, back, c.per);
    const double share = Total(back) / 2000.0;
    EXPECT_GE(share, c.low) << c.per;
    EXPECT_LE(share, c.high) << c.per;
  }
}

TEST_F(RebornTest, TenKindsNeedAVideoAndNineDoNot) {
  // Nine kinds of 30 make 270 soldiers and need no video, while ten kinds of one make just 10 and
  // do. The number of kinds decides, not the headcount.
  const struct {
    int kinds, each;
    bool video;
    const char* tip;
  } cases[] = {{9, 30, false, Panel_Reborn::kHealTip}, {10, 1, true, Panel_Reborn::kVideoTip}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    PlayerData::DeadActors1.Clear();
    Lose(c.kinds, c.each);
    // SetRebornUnit works once until this flag is cleared, so without the reset the second case
    // would return false.
    reborn->IsShowed = false;
    EXPECT_TRUE(reborn->SetRebornUnit());
    EXPECT_EQ(reborn->NeedVideo, c.video);
    EXPECT_EQ(reborn->m_Tip->text, c.tip);
    EXPECT_EQ(reborn->m_VideoIcon->activeSelf(), c.video);
    EXPECT_EQ(reborn->m_HealIcon->activeSelf(), !c.video);
    EXPECT_FALSE(reborn->m_NoThanksBtn->gameObject()->activeSelf());
    // The refusal button starts hidden in both cases. After this wait it appears only where a
    // video is asked for.
    Seconds(3.1f);
    EXPECT_EQ(reborn->m_NoThanksBtn->gameObject()->activeSelf(), c.video);
  }
  EXPECT_FALSE(reborn->SetRebornUnit());  // once per visit
}

TEST_F(RebornTest, HealingReturnsTheChosenSoldiersOnceAndStillSendsTheRewardEvent) {
  // Level 3 lies in the range where the share is 100 percent, so no chance enters the exact counts
  // below.
  PlayerData::Account.StageLv = 3;
  PlayerData::DeadActors1 = Squad{{10101, 2}};
  PlayerData::DeadActors3 = Squad{{10102, 1}};
  PlayerData::Battle.Group1 = Squad{{10101, 1}};
  PlayerData::Battle.Group3.Clear();
  Panel_Reborn::Open();
  Seconds(0.5f);
  ASSERT_TRUE(reborn->gameObject()->activeSelf());
  EXPECT_EQ(reborn->CorpsArea->transform().childCount(), 3u);  // one figure per fallen soldier
  reborn->m_HealBtn->Press();
  // The press, this result and the direct call after it can each complete the healing, but the
  // squads may gain once: 1 + 2 = 3 in the first, 0 + 1 = 1 in the third.
  reborn->OnAdsComplete(VideoAdResult::Rewarded, "");
  reborn->OnComplete();
  EXPECT_EQ(PlayerData::Battle.Group1.GetOr(10101, 0), 3);
  EXPECT_EQ(PlayerData::Battle.Group3.GetOr(10102, 0), 1);
  EXPECT_EQ(events, std::vector<std::string>{"8"});
  // Drops the values in memory and loads them again, so the last check reads what was stored.
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Battle.Group1.GetOr(10101, 0), 3);
}

TEST_F(RebornTest, OnAPhoneManyKindsWaitForTheVideoAndAFailedLoadClosesTheScreen) {
  engine::Device::OverrideMobile(true);
  // The service owns this object, so the pointer is only borrowed. It starts as not ready, which
  // makes the click below load a video and not show one.
  auto* video = test_video::ScriptedVideo::Install();
  Lose(10, 1);
  Panel_Reborn::Open();
  Seconds(0.5f);
  reborn->OnRebornClick();
  EXPECT_EQ(events, std::vector<std::string>{"5"});
  EXPECT_EQ(video->loads, 1);
  EXPECT_TRUE(BusyShown());
  video->Deliver(VideoAdResult::LoadFailed);
  // A repeated failure must not send event 6 twice.
  video->Deliver(VideoAdResult::LoadFailed);
  EXPECT_FALSE(BusyShown());
  EXPECT_EQ(events, (std::vector<std::string>{"5", "6"}));
  Seconds(0.5f);
  EXPECT_FALSE(reborn->gameObject()->activeSelf());
  EXPECT_EQ(Total(PlayerData::Battle.Group1), 0);
}

TEST_F(RebornTest, NoFallenSoldiersOpenNothing) {
  // Open decides before showing anything: with no losses it puts up a tip and leaves the screen
  // inactive.
  Panel_Reborn::Open();
  EXPECT_EQ(tipText(), Panel_Reborn::kNothingToHealTip);
  EXPECT_FALSE(reborn->gameObject()->activeSelf());
}

}  // namespace
