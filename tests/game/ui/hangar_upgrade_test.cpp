// The hangar page and its weapon view: the aircraft list with its locked icons, the values and
// bars of each level, the upgrade's price and refusals, and the weapon attributes' upgrades.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/helper.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/hanger_upgrade.h"
#include "game/ui/menus/panel_hanger.h"
#include "hangar_menu_fixture.h"
#include "killed_between_writes.h"

namespace {

using engine::GameObject;
using hangar_test::HangarMenuTest;
using test_ui::Frame;
using test_ui::Seconds;

// Wires one hangar page by hand: the aircraft list, its item template, and the info panel with
// three attribute texts and three bars. BuildScreens runs while the scene loads, so the raw
// pointers kept here belong to that scene and would be stale after another LoadMenu.
class HangarTest : public HangarMenuTest {
 protected:
  void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects&) override {
    GameObject* page = engine::CreateUIObject("Hanger", canvas, {1500, 620});
    // The page stays inactive while its fields are filled in; Open() shows it later, so a test can
    // set gold or levels before the page reads them.
    page->SetActive(false);
    hanger = page->AddComponent<PanelHanger>();
    // Registering the page in the first list is what hands it to UIController::Init.
    level1.emplace_back(page);

    GameObject* list = Child(page, "List", {300, 600});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = Child(list, "Content", {300, 1200})->GetComponent<engine::RectTransform>();
    GameObject* button = Template("PlaneButton");
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    auto* item = button->AddComponent<HangerListItem>();
    item->m_HeadIcon = Child(button, "Head");
    item->m_LockTip = Child(button, "Lock");
    hanger->m_AircraftList = scroll;
    hanger->m_AircraftBtnPrefab = button;

    GameObject* infoObject = Child(page, "Info", {1000, 600});
    info = infoObject->AddComponent<HangerInfo>();
    info->m_CurrentAnimation = Child(infoObject, "Figure")->AddComponent<engine::SkeletonGraphic>();
    info->m_PlaneLevel = AddText(infoObject, "Level");
    info->m_UpgradeCost = AddText(infoObject, "Cost");
    info->m_UpgradeTip = Child(infoObject, "UpgradeTip");
    info->m_Tutorial6 = Child(infoObject, "Hint")->AddComponent<TutorialScale>();
    info->m_UpgradeButton = AddButton(infoObject, "Upgrade");
    // Two views of the same widgets: the fixture's plain pointers, which the tests read, and the
    // Ref fields of HangerInfo, which the panel writes through. Index i must mean the same
    // attribute in each array.
    engine::Text** attrs[3] = {&attr[0], &attr[1], &attr[2]};
    engine::Ref<engine::Text>* attrFields[3] = {&info->m_Attr_1, &info->m_Attr_2, &info->m_Attr_3};
    engine::Ref<GameObject>* barFields[3] = {&info->m_Bar_1, &info->m_Bar_2, &info->m_Bar_3};
    for (int i = 0; i < 3; ++i) {
      *attrs[i] = AddText(infoObject, "Attr" + std::to_string(i));
      *attrFields[i] = *attrs[i];
      bar[i] = Child(infoObject, "Bar" + std::to_string(i));
      // Order matters: BarWidth finds these by index, so Current must stay child 0 and Base child
      // 1.
      Child(bar[i], "Current");
      Child(bar[i], "Base");
      *barFields[i] = bar[i];
    }
    hanger->m_Info = info;
  }

  // Shows the page with a zero fade time and lets 0.1 seconds of frames pass before a test reads
  // it.
  void Open() {
    hanger->Show(0);
    Seconds(0.1f);
  }
  // Joins the three attribute texts so that one comparison covers a whole row of expected values.
  std::string Attrs() const { return attr[0]->text + " | " + attr[1]->text + " | " + attr[2]->text; }
  // Returns the width the panel set on a bar part: child 0 is the current value, child 1 the base
  // value.
  float BarWidth(int i, int child) const {
    return bar[i]->transform().GetChild(static_cast<size_t>(child))->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta().x;
  }
  // Returns the live record, not a copy, so assigning its level changes the progress in memory
  // without saving it. Aircraft 1 must be owned, since the result of Find is dereferenced
  // unchecked.
  PlayerDataClass::Plane& plane1() { return *PlayerData::Planes.Items.Find(1); }

  PanelHanger* hanger = nullptr;
  HangerInfo* info = nullptr;
  engine::Text* attr[3] = {};
  GameObject* bar[3] = {};
};

// A new player owns aircraft 1 alone, so each other item must be locked. A locked item still gets
// its icon, tinted black, as the one child of its head.
TEST_F(HangarTest, TheListHoldsEveryAircraftAndOnlyTheOnesWithAnIconAreOpen) {
  Open();
  ASSERT_EQ(hanger->items().size(), ConfigTables::飞机::Items.Count());
  for (const auto& ref : hanger->items()) {
    HangerListItem* item = ref.Get();
    EXPECT_EQ(item->Locked(), item->currPlane->ID != 1) << item->currPlane->ID;
    ASSERT_EQ(item->m_HeadIcon->transform().childCount(), 1u);
    const auto* icon = item->m_HeadIcon->transform().GetChild(0)->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->color == engine::Color::Black(), item->Locked());
  }
  // The capture has to exist before the press to catch the log line. Item 1 is the second
  // aircraft, id 2; pressing it must leave the panel on aircraft 1.
  engine::Log::Capture capture;
  hanger->items()[1]->gameObject()->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Locked Item Id=2"));
  EXPECT_EQ(info->cfg->ID, 1);
}

// Level L shows L + 1, the price of the next level (or MAX) and value / scale for each attribute;
// at level 0 every scale is 0 and the bars are 0 wide, never NaN.
TEST_F(HangarTest, EachLevelShowsItsPriceValuesAndBars) {
  // The last two fields are the expected widths of the health bar's Current and Base parts.
  struct Case {
    int level;
    const char* shown;
    const char* cost;
    const char* attrs;
    float healthBar, healthBaseBar;
  };
  // A bar's width is value / scale * 600, with the level 0 value as the base. At level 1, 1600 /
  // 1500 * 600 = 640 and 800 / 1500 * 600 = 320, so a value above its scale makes a bar wider than
  // 600 and is not clamped. At level 2, 4000 / 6000 * 600 = 400 and 800 / 6000 * 600 = 80.
  const Case cases[] = {
      {0, "1", "500", "800 / 0 | 30 / 0 | 100 / 0", 0, 0},
      {1, "2", "5k", "1600 / 1500 | 60 / 300 | 102 / 300", 640, 320},
      {2, "3", "20k", "4000 / 6000 | 150 / 1200 | 104 / 600", 400, 80},
      {30, "31", "MAX", "720800 / 1350000 | 27030 / 270000 | 160 / 9000", 720800.0f / 1350000 * 600,
       800.0f / 1350000 * 600},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Writing the level does not redraw anything; SetAttributes has to run before the texts and
    // bars are read.
    plane1().level = c.level;
    info->SetAttributes();
    EXPECT_EQ(info->m_PlaneLevel->text, c.shown);
    EXPECT_EQ(info->m_UpgradeCost->text, c.cost);
    EXPECT_EQ(Attrs(), c.attrs);
    EXPECT_FLOAT_EQ(BarWidth(0, 0), c.healthBar);
    EXPECT_FLOAT_EQ(BarWidth(0, 1), c.healthBaseBar);
    // Exact widths are compared for health alone; this loop covers both parts of the three bars,
    // where a division by the zero scale of level 0 would show up.
    for (int i = 0; i < 3; ++i)
      for (int child = 0; child < 2; ++child) EXPECT_TRUE(std::isfinite(BarWidth(i, child)));
  }
}

// Gold is a string of decimal digits with the units first, so "005" is 500, exactly the price at
// level 0.
TEST_F(HangarTest, ANewPlayerSeesTheUpgradeHintAndUpgradingWithExactlyThePriceLeavesNoGold) {
  PlayerData::Account.Gold = "005";  // 500
  Open();
  EXPECT_TRUE(info->m_Tutorial6->gameObject()->activeSelf());
  EXPECT_EQ(info->m_PlaneLevel->text, "1");
  info->m_UpgradeButton->Press();
  info->m_UpgradeButton->Press();  // a double tap buys one level: the second has no gold left
  EXPECT_EQ(plane1().level, 1);
  EXPECT_EQ(PlayerData::Account.Gold, "0");
  EXPECT_EQ(tipText(), HangerInfo::kNoGoldTip);
  EXPECT_EQ(attr[0]->text, "1600 / 1500");
  // The success sign appears with the purchase and must be gone again 0.6 seconds later.
  EXPECT_TRUE(info->m_UpgradeTip->activeSelf());
  Seconds(0.6f);
  EXPECT_FALSE(info->m_UpgradeTip->activeSelf());
  // Both records were saved: a new process reads level 1 and no gold.
  PlayerData::ResetForTests();
  // Loads the progress back from the store, so the values below can't come from what the test left
  // in memory.
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Planes.Items.Find(1)->level, 1);
  EXPECT_EQ(PlayerData::Account.Gold, "0");
}

TEST_F(HangarTest, AKillBetweenItsWritesNeverKeepsTheUpgradesPaymentWithoutTheLevel) {
  PlayerData::Account.Gold = "005";
  Open();
  // Copies from before the purchase: they serve as the fallback when the store has no such record
  // yet, and the account copy is also what the stored gold is compared with.
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::PlaneInfo planes = PlayerData::Planes;
  const int kills = crash_test::KillAfterEachWrite([&] { info->m_UpgradeButton->Press(); }, [&](int) {
    // Different gold in the store means the payment was kept, and then level 1 must be there too;
    // with unchanged gold the level must still be 0. Either outcome is consistent, a mix is not.
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    EXPECT_EQ(crash_test::Stored(planes).Items.Find(1)->level, paid ? 1 : 0) << "paid " << paid;
  });
  // Without a single kill the check above would never have run and the test would pass without
  // proving anything.
  EXPECT_GE(kills, 1);
}

// Each case must leave both the level and the gold string exactly as they were, including the
// malformed "5x". The level 30 case has far more gold than the prices shown, so its refusal can
// come from the level alone.
TEST_F(HangarTest, RefusedUpgradesChangeNothing) {
  struct Case {
    int level;
    std::string gold;
    const char* tip;
  };
  const Case cases[] = {
      {0, "994", HangerInfo::kNoGoldTip},            // 499 of 500
      {0, "5x", HangerInfo::kNoGoldTip},             // a damaged amount never pays
      {30, "0000000000000001", HangerInfo::kMaxLevelTip},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    // Clears the previous case's message; otherwise two cases expecting the same tip could pass on
    // the old text.
    CloseTip();
    plane1().level = c.level;
    PlayerData::Account.Gold = c.gold;
    info->SetAttributes();
    info->OnUpgradeClick();
    EXPECT_EQ(tipText(), c.tip);
    EXPECT_EQ(plane1().level, c.level);
    EXPECT_EQ(PlayerData::Account.Gold, c.gold);
  }
}

// The same skeleton data pointer before and after the click shows that the figure was not loaded
// again.
TEST_F(HangarTest, SelectingTheShownAircraftKeepsItsFigure) {
  Open();
  const engine::SkeletonGraphic* figure = info->PlaneAnimation();
  const auto* before = figure->skeletonData().get();
  hanger->OnPlaneClick(*ConfigTables::飞机::Items.Find(1));
  EXPECT_EQ(figure->skeletonData().get(), before);
  EXPECT_EQ(info->cfg->ID, 1);
}

TEST_F(HangarTest, TheDebugPreviewWritesTheIdsAndTheWeapon) {
  GameObject* o = Child(canvas_, "Preview");
  auto* preview = o->AddComponent<HangerPreview>();
  engine::Text* texts[3];
  engine::Ref<GameObject>* fields[3] = {&preview->Plane, &preview->KingRope, &preview->CurrentWeapon};
  for (int i = 0; i < 3; ++i) {
    *fields[i] = Child(o, "Field" + std::to_string(i));
    // The text sits on a child of each field object, so the preview has to find it below the
    // object it was given.
    texts[i] = AddText(fields[i]->Get(), "Text");
  }
  preview->SetPlane(plane1());
  // Weapon id 0 stands for no weapon and gives the fixed text; id 2 gives the weapon's name
  // followed by its id in parentheses.
  preview->ShowWeapon(0);
  EXPECT_EQ(texts[0]->text, "飞机Id=1");
  EXPECT_EQ(texts[1]->text, "披风ID=1");
  EXPECT_EQ(texts[2]->text, HangerPreview::kNoWeapon);
  preview->ShowWeapon(2);
  EXPECT_EQ(texts[2]->text, "Aircraft_weapon_002(2)");
}

// ---- weapon view ----

class WeaponViewTest : public HangarMenuTest {
 protected:
  // Takes weapon 3 away before the view is built, so that its slot is drawn as locked.
  void BeforeScene() override { PlayerData::Weapons.Items.Erase(3); }
  // Leaves both screen lists untouched: this view is not opened through a page but switched on
  // directly at the end, once its fields are set.
  void BuildScreens(GameObject* canvas, UIController::Objects&, UIController::Objects&) override {
    GameObject* view = engine::CreateUIObject("Weapons", canvas, {1000, 600});
    view->SetActive(false);
    upgrade = view->AddComponent<HangerUpgrade>();
    upgrade->Desp = AddText(view, "Desp");
    upgrade->Weapon = Child(view, "Name");
    AddText(upgrade->Weapon.Get(), "Text");
    upgrade->Attrs = Child(view, "Attrs");
    // The child order is fixed by RowText and the presses below: 0 is the title, 1 the power, 2
    // the upgrade button, with the price as a text inside the button.
    for (int i = 0; i < 3; ++i) {
      GameObject* row = Child(upgrade->Attrs.Get(), "Row" + std::to_string(i));
      AddText(row, "Title");
      AddText(row, "Power");
      AddText(AddButton(row, "Upgrade")->gameObject(), "Price");
    }
    upgrade->WeaponListContent = Child(view, "List");
    GameObject* slot = Template("Slot");
    slot->AddComponent<engine::Button>();
    AddText(slot, "Text");
    upgrade->WeaponSlotPrefab = slot;
    view->SetActive(true);
  }
  GameObject* Row(int i) const { return upgrade->Attrs->transform().GetChild(static_cast<size_t>(i))->gameObject(); }
  // Child 2 is the button and has its price one level deeper, hence the extra step down.
  std::string RowText(int i, int child) const {
    GameObject* o = Row(i)->transform().GetChild(static_cast<size_t>(child))->gameObject();
    if (child == 2) o = o->transform().GetChild(0)->gameObject();
    return o->GetComponent<engine::Text>()->text;
  }
  // Slots are counted from 0, so slot i belongs to weapon i + 1: slot 2 is the erased weapon 3.
  std::string SlotText(int i) const {
    return upgrade->WeaponListContent->transform().GetChild(static_cast<size_t>(i))->gameObject()
        ->GetComponentInChildren<engine::Text>()->text;
  }
  HangerUpgrade* upgrade = nullptr;
};

// At attribute level L the power is 50 * L and the price 100 * L. Four purchases cost 100 + 200 +
// 300 + 400 = 1000, so the gold runs 900, 700, 400, 0 and the last one spends exactly what is
// left.
TEST_F(WeaponViewTest, AttributesShowLevelPowerAndPriceAndEveryUpgradeRaisesThem) {
  EXPECT_EQ(upgrade->CurrentWeaponId, 1);
  PlayerData::Account.Gold = "0001";  // 1000
  struct Step {
    int64_t power, price;
    const char* goldAfter;
  };
  const Step steps[] = {{50, 100, "009"}, {100, 200, "007"}, {150, 300, "004"}, {200, 400, "0"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.price);
    EXPECT_EQ(upgrade->GetAttrPower(0), s.power);
    EXPECT_EQ(upgrade->GetAttrUpgradeCost(0), s.price);
    EXPECT_EQ(RowText(0, 1), std::to_string(s.power));
    EXPECT_EQ(RowText(0, 2), std::to_string(s.price));
    Row(0)->transform().GetChild(2)->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Helper::Equal(PlayerData::Account.Gold, s.goldAfter)) << PlayerData::Account.Gold;
  }
  // Four purchases take the first attribute from level 1 to 5; the other two must not move.
  EXPECT_EQ(PlayerData::Weapons.Items.Find(1)->Level, (std::array<int32_t, 3>{5, 1, 1}));
  EXPECT_NE(RowText(0, 0).find("(Lv.5)"), std::string::npos);
}

TEST_F(WeaponViewTest, AKillBetweenItsWritesNeverKeepsTheUpgradesPaymentWithoutTheLevel) {
  PlayerData::Account.Gold = "0001";
  const PlayerDataClass::AccountInfo account = PlayerData::Account;
  const PlayerDataClass::WeaponInfo weapons = PlayerData::Weapons;
  engine::Button* upgradeFirst = Row(0)->transform().GetChild(2)->gameObject()->GetComponent<engine::Button>();
  const int kills = crash_test::KillAfterEachWrite([&] { upgradeFirst->Press(); }, [&](int) {
    const bool paid = crash_test::Stored(account).Gold != account.Gold;
    // Weapon attributes start at level 1, unlike aircraft at 0, so a kept payment goes with level
    // 2 and an unpaid state with level 1.
    EXPECT_EQ(crash_test::Stored(weapons).Items.Find(1)->Level[0], paid ? 2 : 1) << "paid " << paid;
  });
  EXPECT_GE(kills, 1);
}

TEST_F(WeaponViewTest, TooLittleGoldOnlyLogsAndAnUnownedWeaponKeepsTheView) {
  PlayerData::Weapons.Items.Find(1)->Level[1] = 2;  // price 200
  // This is 150 gold, 50 short of the price.
  PlayerData::Account.Gold = "051";
  engine::Log::Capture capture;
  upgrade->OnUpgradeWeapon(1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "金币不足"));
  EXPECT_EQ(PlayerData::Account.Gold, "051");
  EXPECT_EQ(PlayerData::Weapons.Items.Find(1)->Level[1], 2);
  // This refusal shows no message box, unlike the hangar page's, so the log line is its sole sign.
  EXPECT_EQ(tipText(), "");
  EXPECT_EQ(SlotText(2), HangerWeaponSlot::kLockedText);
  EXPECT_NE(SlotText(1).find("(2)"), std::string::npos);
  // Asking for the unowned weapon 3 leaves weapon 1 selected; the owned weapon 2 is then accepted,
  // which shows that selection itself works.
  upgrade->ShowWeapon(3);
  EXPECT_EQ(upgrade->CurrentWeaponId, 1);
  upgrade->ShowWeapon(2);
  EXPECT_EQ(upgrade->CurrentWeaponId, 2);
}

// Taken literally, level -5 would give a price of -500. It is priced as level 1 instead: with no
// gold the upgrade is refused and the stored -5 stays, while 100 gold pays for it and stores level
// 2, not -4.
TEST_F(WeaponViewTest, ADamagedSavedLevelCountsAsANewOneAndIsNeverFree) {
  PlayerData::Weapons.Items.Find(1)->Level[0] = -5;
  PlayerData::Account.Gold = "0";
  upgrade->OnUpgradeWeapon(0);
  EXPECT_EQ(PlayerData::Weapons.Items.Find(1)->Level[0], -5);
  PlayerData::Account.Gold = "001";
  upgrade->OnUpgradeWeapon(0);
  EXPECT_EQ(PlayerData::Weapons.Items.Find(1)->Level[0], 2);
  EXPECT_EQ(PlayerData::Account.Gold, "0");
}

}  // namespace
