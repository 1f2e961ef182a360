// The free soldier offer on a fake wall clock: the steps' unit types and waits, the level offered
// from the player's history, the soldier placed on the merge board (a full board keeps the
// offer), and each payout given once.
#include <gtest/gtest.h>

#include <set>

#include "game/core/services/video_ads.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/menus/character_reward.h"
#include "game/ui/menus/panel_combine.h"
#include "hangar_menu_fixture.h"
#include "killed_between_writes.h"

namespace {

using engine::Clock;
using engine::GameObject;
using hangar_test::HangarMenuTest;
using test_ui::Frame;
using test_ui::Seconds;

class SoldierOfferTest : public HangarMenuTest {
 protected:
  static constexpr int kSlots = 3;

  void BeforeScene() override { PlayerData::Actors.Items.Clear(); }

  void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects&) override {
    UsePlainFigures();

    GameObject* boardObject = engine::CreateUIObject("Combine", canvas, {1200, 600});
    boardObject->SetActive(false);
    board = boardObject->AddComponent<Panel_Combine>();
    for (int i = 0; i < kSlots; ++i) board->m_Slots.emplace_back(Child(boardObject, "Slot" + std::to_string(i)));
    level1.emplace_back(boardObject);

    GameObject* popupObject = engine::CreateUIObject("CharacterRewardPanel", canvas, {900, 600});
    popupObject->SetActive(false);
    popup = popupObject->AddComponent<CharacterRewardPanel>();
    popup->m_BtnLabel = AddText(popupObject, "VideoLabel");
    popup->m_PlayVideoBtn = AddButton(popupObject, "Video");
    popup->m_ActorParentTrsf = Child(popupObject, "Figure");
    popup->m_QuitBtn = AddButton(popupObject, "Collect");
    popup->m_CloseBtn = AddButton(popupObject, "Close");

    GameObject* buttonObject = engine::CreateUIObject("CharacterRewardBtn", canvas, {200, 200});
    buttonObject->SetActive(false);
    button = buttonObject->AddComponent<CharacterRewardBtn>();
    button->m_CharacterRewardPanel = popup;
    button->m_TimeOutLbl = AddText(buttonObject, "Countdown");
    button->m_CharacterNumLbl = AddText(buttonObject, "Label");
    button->m_ActorImg = Child(buttonObject, "Picture")->AddComponent<engine::Image>();
    button->m_Button = buttonObject->AddComponent<engine::Button>();
    buttonObject->SetActive(true);
  }

  void Wait(double seconds) {
    Clock::AdvanceSeconds(seconds);
    Frame();
  }
  void Tap() {
    button->m_Button->Press();
    Seconds(0.3f);
  }
  bool PopupShown() const { return popup->gameObject()->activeSelf(); }
  // Starts the running step over with the unit type `type`.
  void OfferType(int type) {
    PlayerData::Reward.ActorType = type;
    button->isReceive = false;
    button->mActorLv = 0;
  }
  std::vector<const PlayerDataClass::Actor*> Roster() const {
    std::vector<const PlayerDataClass::Actor*> out;
    for (const auto& entry : PlayerData::Actors.Items) out.push_back(&entry.second);
    return out;
  }
  void FillBoard() {
    for (int i = static_cast<int>(PlayerData::Actors.Items.Count()); i < kSlots; ++i) PlayerData::NewActorItem(10101, i);
  }

  Panel_Combine* board = nullptr;
  CharacterRewardPanel* popup = nullptr;
  CharacterRewardBtn* button = nullptr;
};

TEST_F(SoldierOfferTest, EachStepDrawsFromItsUnitTypesAndWaitsItsTime) {
  const struct {
    int64_t wait;
    std::set<int> types;
  } steps[] = {{600, {0, 1, 2}}, {900, {0, 1, 2, 3, 4, 5}}, {1200, {3, 4, 5}}, {1500, {3, 4, 5, 6, 7}}, {1800, {6, 7}}};
  for (int draw = 0; draw < 40; ++draw) {
    button->mCharacterRewardInfos.clear();
    for (int i = 0; i < 5; ++i) {
      const auto* step = button->GetCharacterCfg(i);
      EXPECT_EQ(step->Time, steps[i].wait);
      EXPECT_EQ(steps[i].types.count(step->actorType), 1u) << "step " << i << " type " << step->actorType;
    }
  }
  EXPECT_EQ(CharacterRewardBtn::GetActorID(6), 10111);
  EXPECT_EQ(CharacterRewardBtn::GetActorID(4), 10122);
  EXPECT_EQ(CharacterRewardBtn::GetActorID(99), 10101);
  EXPECT_EQ(button->GetCharacterCfg(5), nullptr);
}

// The offered level is the type's highest level minus one (at least 0); the video gives one more.
TEST_F(SoldierOfferTest, TheOfferedLevelFollowsTheHistoryAndTheVideoAddsOne) {
  const struct {
    int type;
    int history;  // -1: never owned
    const char* label;
    uint32_t collected, withVideo;
  } cases[] = {{1, 5, "Lv.5", 4, 5}, {0, -1, "Lv.1", 0, 1}, {5, 0, "Lv.1", 0, 1}};
  for (const auto& c : cases) {
    for (bool video : {false, true}) {
      SCOPED_TRACE(std::to_string(c.type) + (video ? " video" : " collect"));
      PlayerData::Actors.Items.Clear();
      PlayerData::Actors.HistoryLevel.Clear();
      const uint32_t id = static_cast<uint32_t>(CharacterRewardBtn::GetActorID(c.type));
      if (c.history >= 0) PlayerData::Actors.HistoryLevel.Set(id, static_cast<uint32_t>(c.history));
      OfferType(c.type);
      Wait(2000);
      EXPECT_EQ(button->m_CharacterNumLbl->text, c.label);
      Tap();
      ASSERT_TRUE(PopupShown());
      EXPECT_EQ(popup->m_BtnLabel->text, CharacterRewardPanel::kVideoLabel);
      if (video) popup->m_PlayVideoBtn->Press();
      else popup->OnQuitBtn();
      ASSERT_EQ(Roster().size(), 1u);
      EXPECT_EQ(Roster()[0]->CfgId, id);
      EXPECT_EQ(Roster()[0]->Level, video ? c.withVideo : c.collected);
      EXPECT_EQ(tipText(), CharacterRewardPanel::kGivenTip);
      CloseTip();
      Seconds(0.3f);
      EXPECT_FALSE(PopupShown());
      if (PlayerData::Reward.ActorRewardNum >= 4) PlayerData::Reward.ActorRewardNum = 0;
    }
  }
}

TEST_F(SoldierOfferTest, AFullBoardKeepsTheOfferEvenBeforeTheCountdownEnds) {
  FillBoard();
  Tap();
  EXPECT_EQ(tipText(), CharacterRewardBtn::kNoSlotTip);
  EXPECT_FALSE(PopupShown());
  Wait(700);
  CloseTip();
  Tap();
  EXPECT_EQ(tipText(), CharacterRewardBtn::kNoSlotTip);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 0);
}

// The soldier and the offer's next step are one write: no crash leaves the soldier to be collected again.
TEST_F(SoldierOfferTest, AKillBetweenTheWritesOfACollectNeverKeepsTheSoldierWithoutTheNextStep) {
  Wait(700);
  Tap();
  ASSERT_TRUE(PopupShown());
  const PlayerDataClass::ActorInfo actors = PlayerData::Actors;
  const PlayerDataClass::RewardInfo reward = PlayerData::Reward;
  const int kills = crash_test::KillAfterEachWrite([&] { popup->OnQuitBtn(); }, [&](int) {
    const bool given = crash_test::Stored(actors).Items.Count() > actors.Items.Count();
    EXPECT_EQ(crash_test::Stored(reward).ActorRewardNum, given ? 1 : 0) << "given " << given;
  });
  EXPECT_GE(kills, 1);
}

// The board fills up while the pop-up is open: nothing is given, no success is told, the step
// stays, and once a slot is free the collect gives the soldier.
TEST_F(SoldierOfferTest, ABoardFilledWhileThePopupIsOpenGivesNothingAndKeepsTheStep) {
  Wait(700);
  Tap();
  ASSERT_TRUE(PopupShown());
  FillBoard();
  popup->OnQuitBtn();
  EXPECT_EQ(tipText(), CharacterRewardBtn::kNoSlotTip);
  EXPECT_EQ(PlayerData::Actors.Items.Count(), static_cast<size_t>(kSlots));
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(button->isReceive);
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 0);
  PlayerData::Actors.Items.Erase(PlayerData::Actors.Items.begin()->first);
  popup->OnQuitBtn();
  popup->OnQuitBtn();  // a double tap gives one soldier
  EXPECT_EQ(PlayerData::Actors.Items.Count(), static_cast<size_t>(kSlots));
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 1);
}

TEST_F(SoldierOfferTest, RepeatedVideoResultsGiveOneSoldierAndMoveOnOneStep) {
  Wait(700);
  Tap();
  popup->OnRebornComplete(VideoAdResult::Rewarded, "");
  popup->OnRebornComplete(VideoAdResult::Rewarded, "");
  popup->OnRebornComplete(VideoAdResult::Closed, "");
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 1u);
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 1);
  EXPECT_EQ(events, std::vector<std::string>{"19"});
}

// On a phone the service sends Closed after Rewarded: a reward that found the board full stays
// on offer at the video's level, and the collect gives it once a slot is free.
TEST_F(SoldierOfferTest, AVideoRewardOnAFullBoardSurvivesTheClosedThatFollows) {
  Wait(700);
  Tap();
  ASSERT_TRUE(PopupShown());
  FillBoard();
  popup->OnRebornComplete(VideoAdResult::Rewarded, "");
  popup->OnRebornComplete(VideoAdResult::Closed, "");
  Seconds(0.3f);
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(button->isReceive);
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 0);
  PlayerData::Actors.Items.Erase(PlayerData::Actors.Items.begin()->first);
  popup->OnQuitBtn();
  popup->OnQuitBtn();
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 1);
  const auto roster = Roster();
  EXPECT_EQ(roster.back()->Level, 1u);  // the video's level, one above the offer's
}

TEST_F(SoldierOfferTest, TheFifthSoldierHidesTheButtonForTheDayAndASavedTypeOutOfRangeReadsAsWarrior) {
  for (int i = 0; i < 5; ++i) {
    PlayerData::Actors.Items.Clear();  // room on the board
    Wait(static_cast<double>(button->TimeOut));
    Tap();
    ASSERT_TRUE(PopupShown()) << i;
    popup->OnQuitBtn();
    CloseTip();
    Seconds(0.3f);
  }
  EXPECT_FALSE(button->gameObject()->activeSelf());
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 5);
  LoadMenu();
  EXPECT_FALSE(button->gameObject()->activeSelf());

  PlayerData::Reward.ActorRewardNum = 2;
  PlayerData::Reward.ActorType = 42;
  engine::Log::Capture capture;
  LoadMenu();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ActorType holds 42"));
  EXPECT_EQ(CharacterRewardBtn::SavedActorType(), 0);
}

}  // namespace
