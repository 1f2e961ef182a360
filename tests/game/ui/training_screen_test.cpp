/*
 * Opens the training page of a unit type and checks its rows, their requirements and costs, and
 * what a purchase does to gold and levels, in memory and in the save. Tests usually put levels and
 * gold into PlayerData first and then call OpenType, because the rows are filled from that data; a
 * change made while the page is open needs SetAttributes. Two conditions are kept apart
 * throughout: whether the prerequisites allow a training, and whether the gold covers it. Gold is
 * a string with its lowest digit first, so amounts pass through Helper on the way in and out.
 */
#include <gtest/gtest.h>

#include <string>

#include "board_menu_fixture.h"
#include "engine/ui/button.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/panel_training.h"
#include "killed_between_writes.h"

namespace {

using board_test::BoardMenuTest;
using engine::GameObject;

class TrainingScreenTest : public BoardMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects& l1, UIController::Objects&) override {
    GameObject* screen = Child(canvas, "Training", {1920, 1080});
    panel = screen->AddComponent<PanelTraining>();
    l1.emplace_back(screen);
    GameObject* overview = Child(screen, "Main", {1920, 1080});
    panel->mainPage = overview->AddComponent<TrainingMain>();
    GameObject* page = Child(screen, "Sub", {1920, 1080});
    sub = page->AddComponent<TrainingSub>();
    panel->subPage = sub;
    GameObject* figure = Child(page, "Figure");
    sub->CurrentUnit = figure->AddComponent<UIAnimateUnit>();
    sub->TipText = Child(page, "Note");
    AddText(sub->TipText.Get(), "Text");
    GameObject* rows = Child(page, "Rows");
    for (int i = 0; i < 3; ++i) {
      GameObject* row = Child(rows, "Row" + std::to_string(i));
      UITrainingAttr* attr = row->AddComponent<UITrainingAttr>();
      // The order of a row's children matters: Info, Name, Requirement and Level take indexes 0 to
      // 3, and Requirement is read as child 2. In a button the cost is child 1, after the caption.
      Child(row, "Info")->AddComponent<engine::Button>();
      attr->txt_Type = AddText(row, "Name");
      AddText(row, "Requirement");
      attr->txt_Lv = AddText(row, "Level");
      // Loops over the addresses of the two fields, so both buttons are built alike and each is
      // stored in its own field.
      for (auto* button : {&attr->btn_Enable, &attr->btn_Disable}) {
        GameObject* b = Child(row, "Button");
        b->AddComponent<engine::Button>();
        AddText(b, "Caption");
        AddText(b, "Cost");
        *button = b;
      }
      // Only the enabled button can shake, which the tests use as a second sign that a purchase is
      // on offer.
      attr->btn_Enable->AddComponent<ShakeEffect>();
    }
    sub->SubAttr = rows;
  }

  // Shows the panel, runs a frame and then opens the sub page, with half a second for the change
  // of pages. The race passed is the same for each type, so tests choose a type by heroId alone.
  void OpenType(int heroId) {
    UIController::Instance().ShowPanel<PanelTraining>(0, {}, UIController::HideParentType::Immediately);
    test_ui::Frame();
    panel->OpenSubPanel(heroId, RaceTypes::哥布林);
    test_ui::Seconds(0.5f);
  }
  static std::string Cost(const UITrainingAttr* row) {
    return row->btn_Enable->transform().GetChild(1)->gameObject()->GetComponent<engine::Text>()->text;
  }
  static std::string Requirement(const UITrainingAttr* row) {
    return row->transform().GetChild(2)->gameObject()->GetComponent<engine::Text>()->text;
  }
  // Sets a level outright, without payment or prerequisite checks.
  static void Train(int effectId, int level) { PlayerData::Training.EffectLevels.Set(effectId, level); }
  static std::string Name(const char* key) { return Language::GetValue(key); }

  PanelTraining* panel = nullptr;
  TrainingSub* sub = nullptr;
};

TEST_F(TrainingScreenTest, EachTypeShowsItsTrainableEffectsInTableOrder) {
  struct Case {
    int heroId;
    std::vector<int> effects;
  };
  // The rows follow the table and not the numbers, hence 101028 before 101027 for 10102. Type
  // 10111 has two effects, so its third row must be hidden.
  const Case cases[] = {{10101, {101016, 101017, 101018}}, {10102, {101026, 101028, 101027}}, {10111, {101116, 101117}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroId);
    OpenType(c.heroId);
    EXPECT_TRUE(sub->gameObject()->activeSelf());
    EXPECT_FALSE(panel->mainPage->gameObject()->activeSelf());
    EXPECT_EQ(sub->CurrentUnit->ActorId, c.heroId);
    for (int i = 0; i < 3; ++i) {
      UITrainingAttr* row = sub->Row(i);
      const bool used = static_cast<size_t>(i) < c.effects.size();
      EXPECT_EQ(row->gameObject()->activeSelf(), used) << i;
      if (used) {
        EXPECT_EQ(row->effectId, c.effects[static_cast<size_t>(i)]) << i;
      }
    }
    // Returns to the main page, so the next type is again opened from there.
    panel->OpenMainPanel();
    test_ui::Seconds(0.5f);
    EXPECT_TRUE(panel->mainPage->gameObject()->activeSelf());
  }
}

// Prerequisites must be trained further than the effect; the requirement asks for one level
// more than the effect has, green when met and grey when not.
TEST_F(TrainingScreenTest, PrerequisitesAndCostsTable) {
  struct Case {
    int effectLevel, prerequisiteLevel;
    const char* gold;
    bool allowed, upgradeShown;
    const char* costText;
    const char* colour;
    const char* askedLevel;
  };
  // allowUpgrade depends on the prerequisite and the cap, the upgrade button on the gold and the
  // cap. With 4/4 and 1000 gold the training is not allowed yet the button shows; with 0/3 and 99
  // gold it is the other way round. At 149 one more level can be bought, while at 150 the cost
  // reads MAX and the requirement asks for 151.
  const Case cases[] = {
      {4, 5, "1000", true, true, "100", "90b640", "5"},    {4, 4, "1000", false, true, "100", "7b7b7b", "5"},
      {0, 0, "1000", false, true, "100", "7b7b7b", "1"},   {0, 3, "100", true, true, "100", "90b640", "1"},
      {0, 3, "99", true, false, "100", "90b640", "1"},      {149, 150, "1000", true, true, "100", "90b640", "150"},
      {150, 150, "1000", false, false, "MAX", "7b7b7b", "151"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.effectLevel) + "/" + std::to_string(c.prerequisiteLevel) + " gold " + c.gold);
    Train(101016, c.effectLevel);
    // 101014 is the prerequisite of 101016 and appears in the requirement line as Buff_1004.
    Train(101014, c.prerequisiteLevel);
    PlayerData::Account.Gold = Helper::Reverse(c.gold);
    OpenType(10101);
    UITrainingAttr* row = sub->Row(0);
    EXPECT_EQ(row->allowUpgrade, c.allowed);
    EXPECT_EQ(row->UpgradeShown(), c.upgradeShown);
    // The shake follows the shown button, even where the prerequisite is still missing.
    EXPECT_EQ(row->btn_Enable->GetComponent<ShakeEffect>()->IsShaking(), c.upgradeShown);
    EXPECT_EQ(Cost(row), c.costText);
    EXPECT_EQ(row->txt_Lv->text, "(lv." + std::to_string(c.effectLevel) + ")");
    EXPECT_EQ(row->txt_Type->text, Name("Buff_1011"));
    EXPECT_EQ(Requirement(row), std::string("Requirement: <color=#") + c.colour + ">" + Name("Buff_1004") + "(lv." +
                                    c.askedLevel + ")</color> ");
  }
}

TEST_F(TrainingScreenTest, TwoPrerequisitesAreBothListed) {
  // Row 2 holds 101018, which needs two effects. Level 2 meets the asked level 1 for the first,
  // shown green; the second is untrained and grey, and one unmet requirement is enough to refuse.
  Train(101013, 2);
  OpenType(10101);
  EXPECT_EQ(Requirement(sub->Row(2)), "Requirement: <color=#90b640>" + Name("Buff_1003") + "(lv.1)</color> / <color=#7b7b7b>" +
                                          Name("Buff_1005") + "(lv.1)</color> ");
  EXPECT_FALSE(sub->Row(2)->allowUpgrade);
}

TEST_F(TrainingScreenTest, APaidTrainingRaisesTheEffectByThreeToTenAndCostsOneHundred) {
  // The first training gives at most 10 levels, so a prerequisite at 20 stays ahead and the second
  // one is allowed too.
  Train(101014, 20);
  PlayerData::Account.Gold = Helper::GetBigNumberStr(250);
  OpenType(10101);
  for (int round = 0; round < 2; ++round) sub->OnUpgradeClick(0);
  const int level = PlayerData::Training.EffectLevels.GetOr(101016, 0);
  // Two gains of 3 to 10 add up to between 6 and 20, and two payments of 100 leave 50 of the 250
  // gold.
  EXPECT_GE(level, 6);
  EXPECT_LE(level, 20);
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "50");
  EXPECT_EQ(sub->Row(0)->txt_Lv->text, "(lv." + std::to_string(level) + ")");
  EXPECT_FALSE(sub->Row(0)->UpgradeShown());  // 50 gold left
  GameObject* note = sub->TipText.Get();
  EXPECT_TRUE(note->activeSelf());
  EXPECT_EQ(note->GetComponentInChildren<engine::Text>()->text, Name("Buff_1011") + "\nTRAINNING");
  test_ui::Seconds(1.1f);
  EXPECT_FALSE(note->activeSelf());
  // Saved at once.
  PlayerDataClass::TrainingInfo stored;
  // Loads into a separate object, so the level compared comes from the save and not from the live
  // data.
  stored.Load();
  EXPECT_EQ(stored.EffectLevels.GetOr(101016, 0), level);

  sub->OnUpgradeClick(0);
  EXPECT_EQ(tipText(), "not enough gold");
  EXPECT_EQ(PlayerData::Training.EffectLevels.GetOr(101016, 0), level);
}

TEST_F(TrainingScreenTest, AKillBetweenTheWritesOfATrainingNeverKeepsThePaymentWithoutTheLevel) {
  Train(101014, 20);
  PlayerData::Account.Gold = Helper::GetBigNumberStr(250);
  OpenType(10101);
  // Copies of the state before the click; stored gold that differs from them means the payment was
  // written.
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::TrainingInfo training = PlayerData::Training;
  const int kills = crash_test::KillAfterEachWrite([&] { sub->OnUpgradeClick(0); }, [&](int) {
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    // The effect starts at level 0, so any stored level above 0 comes from this purchase and must
    // appear together with the payment.
    EXPECT_EQ(crash_test::Stored(training).EffectLevels.GetOr(101016, 0) > 0, paid) << "paid " << paid;
  });
  EXPECT_GE(kills, 1);
}

TEST_F(TrainingScreenTest, RefusedTrainingsSpendNothing) {
  // Plenty of gold, so neither refusal below can be for lack of it.
  PlayerData::Account.Gold = Helper::GetBigNumberStr(1000);
  OpenType(10101);
  sub->OnUpgradeClick(0);  // the prerequisite is not trained
  EXPECT_EQ(tipText(), "cannot upgrade");
  CloseTip();
  Train(101016, 150);
  Train(101014, 150);
  // The page is already open, so its rows have to be refreshed before they know the new levels.
  sub->SetAttributes();
  sub->OnUpgradeClick(0);  // at the cap: nothing to buy
  EXPECT_EQ(tipText(), "MAX");
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Gold), "1000");
  EXPECT_EQ(PlayerData::Training.EffectLevels.GetOr(101016, 0), 150);
}

TEST_F(TrainingScreenTest, ATypeWithoutBasicTrainingTrainsNothing) {
  PlayerData::Account.Gold = Helper::GetBigNumberStr(1000);
  // Capturing starts before the page opens, since both messages are logged while it opens. The
  // race in the second one is simply what OpenType passes.
  engine::Log::Capture log;
  OpenType(10104);
  EXPECT_TRUE(log.Contains("race id error"));
  EXPECT_TRUE(log.Contains("OpenSubPanel,HeroId=10104, Race=哥布林"));
}

TEST_F(TrainingScreenTest, AddLevelShowsMaxAtTheCap) {
  // The upgrade button shows only when the gold covers the cost, so the gold comes before
  // SetAttrData.
  PlayerData::Account.Gold = Helper::GetBigNumberStr(1000);
  UITrainingAttr* row = sub->Row(0);
  row->SetAttrData("Shield", 145, 100);
  EXPECT_TRUE(row->UpgradeShown());
  row->AddLevel(3);
  EXPECT_EQ(row->txt_Lv->text, "(lv.148)");
  // 148 + 8 would pass the cap of 150, so the row switches to MAX and hides the upgrade button.
  row->AddLevel(8);
  EXPECT_EQ(Cost(row), "MAX");
  EXPECT_FALSE(row->UpgradeShown());
}

}  // namespace
