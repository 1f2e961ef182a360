// The trainer offer on a fake wall clock: visits every 5 minutes, five a day, trainers of the
// unlocked unit types with up to three effects, prices by field, and one purchase per visit.
#include <gtest/gtest.h>

#include <set>

#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/menus/skill_reward.h"
#include "game/ui/menus/ui_training_attr.h"
#include "hangar_menu_fixture.h"
#include "killed_between_writes.h"

namespace {

using engine::Clock;
using engine::GameObject;
using hangar_test::Day;
using hangar_test::HangarMenuTest;
using test_ui::Frame;
using test_ui::Seconds;

// The tests work the button and popup through their own handlers, or skip the countdown by calling
// CreateRoundResult or ShowRounds directly. Results are read back from PlayerData::Reward,
// Training and Account, which the screens change.
class TrainerTest : public HangarMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects&, UIController::Objects&) override {
    GameObject* popupObject = engine::CreateUIObject("SkillRewardPanel", canvas, {1200, 700});
    popupObject->SetActive(false);
    popup = popupObject->AddComponent<SkillRewardPanel>();
    popup->m_Confirm_Layer = Child(popupObject, "Confirm");
    popup->m_Upgrade_Layer = Child(popupObject, "Upgrade");
    popup->m_Animation = Child(popupObject, "Trainer");
    popup->m_Animation->AddComponent<UIAnimateUnit>();
    popup->m_TipText = AddText(popupObject, "Tip");
    popup->m_TipUpgradeText = AddText(popupObject, "Result");
    for (int i = 0; i < 3; ++i) {
      GameObject* field = Child(popup->m_Upgrade_Layer.Get(), "Field" + std::to_string(i));
      auto* attr = field->AddComponent<UITrainingAttr>();
      attr->txt_Type = AddText(field, "Name");
      attr->txt_Lv = AddText(field, "Level");
      // The cost is the second text of a button, child index 1. The rows of the training screen
      // test have the same layout and are read by that index, so a text added in between would
      // shift it.
      attr->btn_Enable = AddButton(field, "Enable")->gameObject();
      AddText(attr->btn_Enable.Get(), "Icon");
      AddText(attr->btn_Enable.Get(), "Cost");
      attr->btn_Disable = AddButton(field, "Disable")->gameObject();
      AddText(attr->btn_Disable.Get(), "Icon");
      AddText(attr->btn_Disable.Get(), "Cost");
      popup->m_Skill_Fields.emplace_back(field);
    }
    GameObject* buttonObject = engine::CreateUIObject("SkillRewardBtn", canvas, {200, 200});
    // The button object stays inactive while its references are filled in and is switched on last,
    // so whatever it does on activation finds them set.
    buttonObject->SetActive(false);
    button = buttonObject->AddComponent<SkillRewardBtn>();
    button->m_Counting_Layer = Child(buttonObject, "Counting");
    button->m_Counting_Text = AddText(button->m_Counting_Layer.Get(), "Text");
    button->m_Ready_Layer = Child(buttonObject, "Ready");
    button->m_HeadIcon = Child(buttonObject, "Head");
    button->m_SkillRewardPanel = popup;
    button->m_Button = buttonObject->AddComponent<engine::Button>();
    // The two refer to each other because control runs both ways: a press on the button opens the
    // popup, and ending a visit in the popup changes the button.
    popup->m_SkillRewardButton = button;
    buttonObject->SetActive(true);
  }
  // Moves the wall clock first and then runs one frame, in which the button notices the new time.
  // Advancing the clock alone would leave the countdown text and the ready state as they were.
  void Wait(double seconds) {
    Clock::AdvanceSeconds(seconds);
    Frame();
  }
  bool PopupShown() const { return popup->gameObject()->activeSelf(); }
  UITrainingAttr* Field(int i) const { return popup->m_Skill_Fields[static_cast<size_t>(i)]->GetComponent<UITrainingAttr>(); }
  // Waits out a full countdown of 300 seconds and opens the popup. It checks nothing itself, so a
  // test that relies on an open popup asserts PopupShown afterwards.
  void Visit() {
    Wait(300);
    button->m_Button->Press();
  }

  // Both pointers are filled in by BuildScreens and are null before it has run.
  SkillRewardPanel* popup = nullptr;
  SkillRewardBtn* button = nullptr;
};

TEST_F(TrainerTest, ATrainerArrivesAfterFiveMinutesOfAnUnlockedType) {
  // Half of the 300 seconds leaves 150, shown as 02:30. A press during the countdown must not open
  // the popup.
  Wait(150);
  EXPECT_EQ(button->m_Counting_Text->text, "02:30");
  button->m_Button->Press();
  EXPECT_FALSE(PopupShown());
  Wait(150);
  EXPECT_TRUE(button->ReadyShown());
  EXPECT_EQ(PlayerData::Reward.SkillActorId, SkillRewardBtn::kFallbackTrainer);  // nothing unlocked yet
  EXPECT_FALSE(PlayerData::Reward.SkillEffectIds.empty());
  EXPECT_LE(PlayerData::Reward.SkillEffectIds.size(), 3u);

  // Candidates grow with the stage level: levels 0 and 1 give one type, level 4 adds 10102, and
  // level 100 gives all eight listed here.
  const struct {
    int stageLv;
    std::vector<int> types;
  } cases[] = {{0, {10101}}, {1, {10101}}, {4, {10101, 10102}}, {100, {10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123}}};
  for (const auto& c : cases) {
    PlayerData::Account.StageLv = c.stageLv;
    std::vector<int> got = SkillRewardBtn::TrainerCandidates();
    std::vector<int> want = c.types;
    // Sorting both lists makes the order of the candidates irrelevant, while a type listed twice
    // would still fail the comparison.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.stageLv;
  }
}

TEST_F(TrainerTest, EachOfferedEffectIsTheTrainersOwnAndDrawnOnce) {
  PlayerData::Account.StageLv = 100;
  int first = 0, second = 0, third = 0;
  for (int visit = 0; visit < 400; ++visit) {
    // Draws a trainer and its effects without waiting, so 400 draws need no clock and use up no
    // visits.
    button->CreateRoundResult();
    const auto& offers = PlayerData::Reward.SkillEffectIds;
    std::set<int> distinct(offers.begin(), offers.end());
    // A set drops repeats, so equal sizes mean that no effect was drawn twice.
    EXPECT_EQ(distinct.size(), offers.size());
    for (int e : offers) {
      const auto row = std::find_if(ConfigTables::训练营::Items.begin(), ConfigTables::训练营::Items.end(),
                                     [&](const auto& r) { return r.特效id == e; });
      ASSERT_NE(row, ConfigTables::训练营::Items.end());
      EXPECT_EQ(row->兵种id, PlayerData::Reward.SkillActorId);
    }
    // Each comparison adds 0 or 1, so the counters hold the visits with at least one, two and
    // three effects.
    first += !offers.empty();
    second += offers.size() >= 2;
    third += offers.size() >= 3;
  }
  // The draws are random, so the bounds leave slack. At 100 in 101 about 396 of 400 visits offer
  // something, and the check tolerates up to nine empty ones.
  EXPECT_GT(first, 390);               // 100 in 101
  EXPECT_GT(second, 200);              // about 70 in 101 of those with a second to draw
  // A visit with three effects also counts as one with two, so this holds as soon as a single
  // visit offered exactly two.
  EXPECT_LT(third, second);
}

TEST_F(TrainerTest, AFieldsPriceIsItsCostColumnAtTheEffectsLevel) {
  // The arguments are the effect's level and the field index. A level outside the price table,
  // such as 150 or -4, gives -1, meaning no price.
  EXPECT_EQ(SkillRewardPanel::FieldCost(0, 0), 920);
  EXPECT_EQ(SkillRewardPanel::FieldCost(0, 2), 1380);
  EXPECT_EQ(SkillRewardPanel::FieldCost(3, 1), 1749);
  EXPECT_EQ(SkillRewardPanel::FieldCost(150, 0), -1);
  EXPECT_EQ(SkillRewardPanel::FieldCost(-4, 0), -1);
  PlayerData::Reward.SkillActorId = 10101;
  // The same effect stands in fields 0 and 2, so only the column can make their prices differ. The
  // one between them is set to level 150, where nothing is left to buy.
  PlayerData::Reward.SkillEffectIds = {101016, 101017, 101016};
  PlayerData::Training.EffectLevels.Set(101017, 150);
  // Stands in for the countdown: marks the trainer as present by hand, so that the popup can open
  // on the offers set above.
  button->isReady = true;
  button->ShowRounds();
  popup->Show();
  EXPECT_EQ(popup->m_TipText->text, SkillRewardPanel::kConfirmTip);
  // The popup opens on a confirmation step. Applying leads on to the fields, whose prices are
  // checked after that.
  popup->OnApplyClick();
  EXPECT_EQ(popup->m_TipText->text, SkillRewardPanel::kChooseTip);
  EXPECT_EQ(Field(0)->cost, 920);
  EXPECT_EQ(Field(2)->cost, 1380);  // the same effect costs more in the third field
  EXPECT_EQ(Field(1)->cost, -1);
  EXPECT_FALSE(Field(1)->allowUpgrade);
  // Gold is kept as a string with the lowest digit first, so "00000001" is 10000000. A price of -1
  // turned into an unsigned 64-bit number would be 2^64 - 1, which the second amount still covers,
  // so the refusal has to hold without help from the gold comparison.
  for (const char* gold : {"00000001", "0000000000000000000000001"}) {  // plenty, and more than 2^64
    PlayerData::Account.Gold = gold;
    // Clears the tip of the previous round, so the check below sees the one raised by this click.
    CloseTip();
    popup->OnUpgradeClick(1);
    EXPECT_EQ(tipText(), SkillRewardPanel::kNoGoldTip);  // a finished effect is never bought
    EXPECT_EQ(PlayerData::Training.EffectLevels.GetOr(101017, 0), 150);
    EXPECT_EQ(PlayerData::Account.Gold, gold);
  }
}

TEST_F(TrainerTest, BuyingRaisesTheEffectTakesTheGoldAndEndsTheVisitOnce) {
  Visit();
  ASSERT_TRUE(PopupShown());
  popup->OnApplyClick();
  // Copied before the purchase, because the visit's data changes once the visit ends.
  const int effect = PlayerData::Reward.SkillEffectIds[0];
  PlayerData::Account.Gold = "029";  // 920
  popup->OnUpgradeClick(0);
  const int level = PlayerData::Training.EffectLevels.GetOr(effect, 0);
  // The effect starts untrained, so its level now equals the gain of one purchase, between 1 and
  // 10.
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 10);
  EXPECT_TRUE(Helper::Equal(PlayerData::Account.Gold, "0"));
  // The visit lasts while the result line rises and ends when it has risen.
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 0);
  EXPECT_NE(PlayerData::Reward.SkillActorId, 0);
  // The locker is held from the purchase until the result line has risen. Without it a second tap
  // could buy again or close the popup midway.
  EXPECT_TRUE(popup->locker);
  popup->OnUpgradeClick(1);  // taps during the rising line do nothing
  popup->OnCloseClick();
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(Helper::Equal(PlayerData::Account.Gold, "0"));
  Seconds(0.8f);
  // SkillReadyTime counts the visits used today and is not a time. It is still 0 after 0.8 seconds
  // and becomes 1 by 1.1 seconds, when the visit ends.
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 0);
  Seconds(0.3f);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(popup->locker);
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 1);
  EXPECT_EQ(PlayerData::Reward.SkillActorId, 0);
  EXPECT_FALSE(button->isReady);
}

// The training, its price and the used-up visit are one write: no crash keeps one without the others.
// The training and its price go together; the visit is used up later, when the result line has
// risen, in a write of its own.
TEST_F(TrainerTest, AKillBetweenTheWritesOfAPurchaseKeepsAllOfItOrNone) {
  Visit();
  ASSERT_TRUE(PopupShown());
  popup->OnApplyClick();
  const int effect = PlayerData::Reward.SkillEffectIds[0];
  PlayerData::Account.Gold = "029";  // 920
  // These are copies by value, because the purchase changes the live data they are compared with.
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::TrainingInfo training = PlayerData::Training;
  const PlayerDataClass::RewardInfo reward = PlayerData::Reward;
  const int kills = crash_test::KillAfterEachWrite([&] { popup->OnUpgradeClick(0); }, [&](int) {
    // Stored gold that differs from the copy means the payment was written. The effect started at
    // level 0, so a stored level above 0 must go with it.
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    EXPECT_EQ(crash_test::Stored(training).EffectLevels.GetOr(effect, 0) > 0, paid) << "paid " << paid;
    EXPECT_EQ(crash_test::Stored(reward).SkillReadyTime, 0) << "paid " << paid;
  });
  // Without a single kill the checks above would not have run and the test would pass empty.
  EXPECT_GE(kills, 1);
}

TEST_F(TrainerTest, TooLittleGoldKeepsTheVisitAndClosingKeepsTheTrainer) {
  Visit();
  popup->OnApplyClick();
  // The digits read the same both ways, so this is one gold short of the price of 920.
  PlayerData::Account.Gold = "919";  // 919 of 920
  popup->OnUpgradeClick(0);
  EXPECT_EQ(tipText(), SkillRewardPanel::kNoGoldTip);
  popup->OnCloseClick();
  EXPECT_FALSE(PopupShown());
  EXPECT_NE(PlayerData::Reward.SkillActorId, 0);
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 0);
  // Closing used no visit and started no countdown, so the trainer can be opened again without
  // waiting.
  button->m_Button->Press();
  EXPECT_TRUE(PopupShown());
}

TEST_F(TrainerTest, FiveVisitsADayThenTheButtonHidesUntilTheNextDay) {
  for (int i = 0; i < 5; ++i) {
    Visit();
    ASSERT_TRUE(PopupShown()) << i;
    // Cancelling sends the trainer away and uses a visit, unlike closing. The next Visit then
    // waits out a new countdown.
    popup->OnCancelClick();
    popup->OnCancelClick();  // a second send-away uses no second visit
    EXPECT_EQ(PlayerData::Reward.SkillReadyTime, i + 1);
  }
  EXPECT_FALSE(button->gameObject()->activeSelf());
  // Reloading the menu on the same day must not bring the button back. Only the new date below
  // resets the count to 0.
  LoadMenu();
  EXPECT_FALSE(button->gameObject()->activeSelf());
  Clock::SetFixed(Day(2026, 12, 28, 0));
  LoadMenu();
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 0);
}

TEST_F(TrainerTest, ATrainerSentAwayAfterMidnightStartsTheNewDaysVisits) {
  for (int i = 0; i < 3; ++i) {
    Visit();
    popup->OnCancelClick();
  }
  Visit();
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 3);
  // The day changes while the fourth trainer is still open. Sending it away gives 0 rather than 4
  // or 1, so that visit is not charged to the new day.
  Clock::SetFixed(Day(2026, 12, 28, 0));
  popup->OnCancelClick();
  EXPECT_EQ(PlayerData::Reward.SkillReadyTime, 0);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  // A full countdown starts at the moment of sending away: 299 seconds are one too few, 300 are
  // enough.
  Wait(299);
  EXPECT_FALSE(button->ReadyShown());
  Wait(1);
  EXPECT_TRUE(button->ReadyShown());
}

TEST_F(TrainerTest, APresentTrainerComesBackAfterARestartAndADamagedOneLeaves) {
  Visit();
  const int trainer = PlayerData::Reward.SkillActorId;
  const auto offers = PlayerData::Reward.SkillEffectIds;
  // Empties the live data and reads it back from the save, which shows that the trainer and its
  // offers were stored when it arrived.
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  LoadMenu();
  EXPECT_TRUE(button->ReadyShown());
  EXPECT_EQ(PlayerData::Reward.SkillActorId, trainer);
  EXPECT_EQ(PlayerData::Reward.SkillEffectIds, offers);

  // No such character: that trainer leaves; the countdown already ran out, so a real one comes.
  PlayerData::Reward.SkillActorId = 777;
  // The capture must exist before the menu loads, because the error is logged during loading.
  engine::Log::Capture capture;
  LoadMenu();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "SkillActorId 777 is no character"));
  EXPECT_EQ(PlayerData::Reward.SkillActorId, SkillRewardBtn::kFallbackTrainer);
  EXPECT_TRUE(button->ReadyShown());
}

}  // namespace
