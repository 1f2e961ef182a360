// The timed gold offer on a fake wall clock: its five daily steps, waits, amounts and countdown
// texts, the calendar day, and every payout (collect, video, repeated results) paying once.
#include <gtest/gtest.h>

#include "game/core/helper.h"
#include "game/core/services/video_ads.h"
#include "game/core/wall_clock.h"
#include "game/ui/menus/gold_reward.h"
#include "hangar_menu_fixture.h"
#include "scripted_video.h"
#include "killed_between_writes.h"

namespace {

using engine::Clock;
using engine::GameObject;
using hangar_test::Day;
using hangar_test::HangarMenuTest;
using test_ui::Frame;
using test_ui::Seconds;

class GoldOfferTest : public HangarMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects&, UIController::Objects&) override {
    GameObject* popupObject = engine::CreateUIObject("GoldRewardPanel", canvas, {900, 600});
    popupObject->SetActive(false);
    popup = popupObject->AddComponent<GoldRewardPanel>();
    popup->m_Label = AddText(popupObject, "Label");
    popup->m_PlayVideoBtn = AddButton(popupObject, "Video");
    popup->m_QuitBtn = AddButton(popupObject, "Collect");
    popup->m_CloseBtn = AddButton(popupObject, "Close");

    GameObject* buttonObject = engine::CreateUIObject("GoldRewardBtn", canvas, {200, 200});
    buttonObject->SetActive(false);
    button = buttonObject->AddComponent<GoldRewardBtn>();
    button->m_GoldRewardPanel = popup;
    button->m_TimeOutLbl = AddText(buttonObject, "Countdown");
    button->m_GoldNumLbl = AddText(buttonObject, "Amount");
    button->m_Button = buttonObject->AddComponent<engine::Button>();
    buttonObject->SetActive(true);
  }

  // Waits `seconds` of wall-clock time, a frame after it.
  void Wait(double seconds) {
    Clock::AdvanceSeconds(seconds);
    Frame();
  }
  void Tap() { button->m_Button->Press(); }
  void Collect() { popup->m_QuitBtn->Press(); }
  bool ButtonShown() const { return button->gameObject()->activeSelf(); }
  bool PopupShown() const { return popup->gameObject()->activeSelf(); }
  std::string Countdown() const { return button->m_TimeOutLbl->text; }
  std::string Gold() const { return Helper::ReverseNumber(PlayerData::Account.Gold); }
  // Waits out the running step and opens its pop-up.
  void OpenReady() {
    Wait(static_cast<double>(button->TimeOut));
    Tap();
    Seconds(0.3f);
  }

  GoldRewardPanel* popup = nullptr;
  GoldRewardBtn* button = nullptr;
};

// A new player's aircraft is at level 0: the base amount is 100.
TEST_F(GoldOfferTest, FiveStepsADayWithGrowingWaitsAndAmountsThenTheButtonHides) {
  PlayerData::Account.Gold = "0";
  const struct {
    int64_t wait;
    const char* countdown;  // one second after the step started
    const char* label;
    const char* popup;
    const char* goldAfter;
  } steps[] = {
      {120, "01:59", "+10k", "Get Golds: 10k", "10000"},   {300, "04:59", "+20k", "Get Golds: 20k", "30000"},
      {600, "09:59", "+30k", "Get Golds: 30k", "60000"},   {900, "14:59", "+40k", "Get Golds: 40k", "100000"},
      {1500, "24:59", "+50k", "Get Golds: 50k", "150000"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PlayerData::Reward.GoldRewardNum, i);
    EXPECT_EQ(button->TimeOut, steps[i].wait);
    EXPECT_EQ(button->m_GoldNumLbl->text, steps[i].label);
    Wait(1);
    EXPECT_EQ(Countdown(), steps[i].countdown);
    Tap();  // not ready yet: nothing opens
    EXPECT_FALSE(PopupShown());
    Wait(static_cast<double>(steps[i].wait) - 1.5);
    EXPECT_EQ(Countdown(), "00:00");
    EXPECT_FALSE(button->isReceive);
    Wait(0.5);
    EXPECT_TRUE(button->isReceive);
    EXPECT_FALSE(button->m_TimeOutLbl->gameObject()->activeSelf());
    Tap();
    Seconds(0.3f);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->m_Label->text, steps[i].popup);
    EXPECT_FALSE(popup->m_QuitBtn->gameObject()->activeSelf());  // the collect button comes after 3 s
    Seconds(3.1f);
    ASSERT_TRUE(popup->m_QuitBtn->gameObject()->activeSelf());
    Collect();
    EXPECT_EQ(Gold(), steps[i].goldAfter);
    Seconds(0.3f);
    EXPECT_FALSE(PopupShown());
  }
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 5);

  // Saved at once: the same day's next visit keeps the button hidden; the next day starts again.
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 5);
  LoadMenu();
  EXPECT_FALSE(ButtonShown());
  Clock::SetFixed(Day(2027, 2, 1, 0));  // a month later, a lower day of the month
  LoadMenu();
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 0);
  EXPECT_EQ(button->TimeOut, 120);
}

// The amounts grow with the level of the aircraft in use: its clear-reward factor times 100 to 500.
TEST_F(GoldOfferTest, TheAmountsFollowTheAircraftInUse) {
  const struct {
    int planeId, level;
    const char* base;
    const char* fifth;  // step 4: base x 500
  } cases[] = {{1, 0, "100", "50000"}, {1, 1, "171", "85500"}, {1, 30, "2304666179", "1152333089500"},
               {2, 0, "0", "0"}};  // an aircraft not owned offers nothing
  for (const auto& c : cases) {
    PlayerData::Battle.PlaneId = c.planeId;
    PlayerData::Planes.Items.Find(1)->level = c.level;
    EXPECT_EQ(Helper::ReverseNumber(GoldRewardBtn::BaseGold()), c.base) << c.level;
    button->mGoldRewardInfos.clear();
    EXPECT_EQ(Helper::ReverseNumber(button->GetGoldCfg(4)->GoldNum), c.fifth) << c.level;
  }
  engine::Log::Capture capture;
  EXPECT_EQ(button->GetGoldCfg(5), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GoldRewardBtn 中 mGoldRewardInfos列表数据错误"));
}

TEST_F(GoldOfferTest, ADoubleTapOnCollectPaysOnceAndMovesOnOneStep) {
  PlayerData::Account.Gold = "0";
  OpenReady();
  popup->OnQuitBtn();
  popup->OnQuitBtn();
  EXPECT_EQ(Gold(), "10000");
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 1);
  // A late video result of the same opening pays nothing either.
  popup->OnRebornComplete(VideoAdResult::Rewarded, "");
  popup->OnRebornComplete(VideoAdResult::Closed, "");
  EXPECT_EQ(Gold(), "10000");
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 1);
}

// The gold and the offer's next step are one write: no crash can leave the step to be collected again.
TEST_F(GoldOfferTest, AKillBetweenTheWritesOfACollectNeverKeepsTheGoldWithoutTheNextStep) {
  PlayerData::Account.Gold = "0";
  OpenReady();
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::RewardInfo reward = PlayerData::Reward;
  const int kills = crash_test::KillAfterEachWrite([&] { popup->OnQuitBtn(); }, [&](int) {
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    EXPECT_EQ(crash_test::Stored(reward).GoldRewardNum, paid ? 1 : 0) << "paid " << paid;
  });
  EXPECT_GE(kills, 1);
}

TEST_F(GoldOfferTest, TheVideoOffPhonePaysThreeTimesOnceAndAClosedAfterwardsChangesNothing) {
  PlayerData::Account.Gold = "0";
  OpenReady();
  popup->m_PlayVideoBtn->Press();
  popup->m_PlayVideoBtn->Press();
  popup->OnRebornComplete(VideoAdResult::Rewarded, "again");
  popup->OnRebornComplete(VideoAdResult::Closed, "");
  EXPECT_EQ(Gold(), "30000");
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 1);
  EXPECT_EQ(events, std::vector<std::string>{"16"});
}

TEST_F(GoldOfferTest, ClosingThePopupKeepsTheStepAndDecliningTheVideoMovesOnWithoutGold) {
  PlayerData::Account.Gold = "0";
  OpenReady();
  popup->m_CloseBtn->Press();
  Seconds(0.3f);
  EXPECT_FALSE(PopupShown());
  EXPECT_TRUE(button->isReceive);
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 0);
  Tap();
  Seconds(0.3f);
  ASSERT_TRUE(PopupShown());
  popup->OnRebornComplete(VideoAdResult::Closed, "");
  popup->OnRebornComplete(VideoAdResult::Rewarded, "");  // too late: the offer was declined
  EXPECT_EQ(Gold(), "0");
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 1);
  EXPECT_EQ(events, std::vector<std::string>{"15"});
}

TEST_F(GoldOfferTest, OnAPhoneTheServiceIsAskedAndEachResultActsOnce) {
  engine::Device::OverrideMobile(true);
  auto* video = test_video::ScriptedVideo::Install();
  PlayerData::Account.Gold = "0";
  OpenReady();
  popup->OnPlayVideoBtn();
  EXPECT_TRUE(BusyShown());
  EXPECT_EQ(video->loads, 1);
  video->Deliver(VideoAdResult::LoadFailed);
  video->Deliver(VideoAdResult::LoadFailed);
  EXPECT_FALSE(BusyShown());
  EXPECT_EQ(tipText(), VideoRequest::kLoadFailTip);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(events, std::vector<std::string>{"14"});
  CloseTip();
  popup->OnPlayVideoBtn();
  video->ready = true;
  video->Deliver(VideoAdResult::Loaded);
  video->Deliver(VideoAdResult::Loaded);
  EXPECT_EQ(video->shows, 1);
  video->Deliver(VideoAdResult::Rewarded);
  video->Deliver(VideoAdResult::Rewarded);
  EXPECT_EQ(Gold(), "30000");
  EXPECT_EQ(events, (std::vector<std::string>{"14", "16"}));
  EXPECT_EQ(tipText(), "");  // no second failure message

  engine::Device::OverrideNetworkReachable(false);
  OpenReady();
  popup->OnPlayVideoBtn();
  EXPECT_EQ(tipText(), kNoNetworkConnectionText);
  EXPECT_EQ(video->loads, 2);
}

TEST_F(GoldOfferTest, AResultForAPopupThatIsGoneOnlyHidesTheBusyOverlay) {
  engine::Device::OverrideMobile(true);
  auto* video = test_video::ScriptedVideo::Install();
  OpenReady();
  popup->OnPlayVideoBtn();
  const std::string gold = PlayerData::Account.Gold;
  LoadMenu();  // the menu scene was left
  UIController::Instance().ShowChry();
  video->Deliver(VideoAdResult::Rewarded);
  EXPECT_FALSE(BusyShown());
  EXPECT_EQ(PlayerData::Account.Gold, gold);
}

TEST_F(GoldOfferTest, ASavedStepOutsideTheDayStartsANewDayAndAClockSetBackWaitsLonger) {
  PlayerData::Reward.GoldTime = WallClock::Now();
  PlayerData::Reward.GoldRewardNum = 9;
  engine::Log::Capture capture;
  LoadMenu();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GoldRewardNum holds the step 9"));
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 0);
  Wait(60);
  EXPECT_EQ(Countdown(), "01:00");
  Wait(-600);  // set back: the wait does not count backwards, it waits the whole step again
  EXPECT_EQ(Countdown(), "02:00");
  EXPECT_FALSE(button->isReceive);
}

TEST_F(GoldOfferTest, AStepThatEndedWhileTheGameWasClosedIsReadyAtOnce) {
  Wait(30);
  Clock::AdvanceSeconds(3600);
  LoadMenu();
  EXPECT_TRUE(button->isReceive);
  EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 0);
}

}  // namespace
