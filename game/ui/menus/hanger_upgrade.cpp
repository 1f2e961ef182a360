/*
 * Fills the hangar's weapon list and runs the sale of attribute levels. Awake makes one entry per
 * table weapon, and a click on an entry goes back to ShowWeapon, which sets the current id and
 * redraws the labels. Power, price and the level shown all come from AttrLevel, so they agree even
 * when the saved level is damaged. A purchase takes the gold in memory, raises the level, redraws,
 * and then saves both records together.
 */
#include "game/ui/menus/hanger_upgrade.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"

using engine::GameObject;
using menu::ChildOf;
using menu::OwnText;
using menu::SetText;

// ---- HangerWeaponSlot ---------------------------------------------------------------------------

void HangerWeaponSlot::Init(int id, HangerUpgrade* upgradeScript) {
  // Set before the listener is added, because a click reads both the script and the id.
  UpgradeScript = upgradeScript;
  WeaponId = id;
  if (!UnlockText) UnlockText = OwnText(ChildOf(gameObject(), 0));
  const ConfigData::飞机武器Data* row = ConfigTables::飞机武器::Items.Find(id);
  // The label shows ownership as it stands when Init runs. A locked entry still gets its listener,
  // but ShowWeapon ignores the click.
  if (row && PlayerData::Weapons.Items.ContainsKey(id))
    SetText(UnlockText.Get(), Language::GetValue(row->名称) + "(" + std::to_string(id) + ")");
  else
    SetText(UnlockText.Get(), kLockedText);
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.AddListener([this] { OnWeaponClick(); });
}

void HangerWeaponSlot::OnWeaponClick() {
  if (UpgradeScript) UpgradeScript->ShowWeapon(WeaponId);
}

// ---- HangerUpgrade ------------------------------------------------------------------------------

void HangerUpgrade::Awake() {
  if (const GameObject* slotTemplate = WeaponSlotPrefab.Get(); slotTemplate && WeaponListContent) {
    for (int id : ConfigTables::飞机武器::Items.Keys()) {
      GameObject* entry = engine::Instantiate(*slotTemplate, WeaponListContent.Get());
      entry->SetActive(true);
      engine::GetOrAddComponent<HangerWeaponSlot>(entry)->Init(id, this);
    }
  } else {
    engine::Log::Error("HangerUpgrade: the weapon list or its entry template is missing");
  }
  // The row number is captured by value, so each button keeps its own attribute. A row without a
  // button at child 2 is skipped.
  for (int i = 0; i < 3; ++i)
    if (auto* button = ChildOf(AttrRow(i), 2) ? ChildOf(AttrRow(i), 2)->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([this, i] { OnUpgradeWeapon(i); });
  ShowWeapon(0);
}

PlayerDataClass::Weapon* HangerUpgrade::CurrentWeaponData() const {
  return CurrentWeaponId ? PlayerData::Weapons.Items.Find(CurrentWeaponId) : nullptr;
}

void HangerUpgrade::ShowWeapon(int id) {
  if (id == 0) {
    const auto& keys = ConfigTables::飞机武器::Items.Keys();
    if (keys.empty()) return;
    id = keys.front();
  }
  // An unowned id leaves the previous weapon on show. When the table's first weapon is not owned
  // at the start, the current id stays 0 and the labels are not written.
  if (!PlayerData::Weapons.Items.ContainsKey(id)) return;
  CurrentWeaponId = id;
  UpdateWeaponData();
}

GameObject* HangerUpgrade::AttrRow(int attrIndex) const { return ChildOf(Attrs.Get(), static_cast<size_t>(attrIndex)); }

int HangerUpgrade::AttrLevel(int attrIndex) const {
  const PlayerDataClass::Weapon* weapon = CurrentWeaponData();
  // Level 0 means there is no such attribute, which gives a power and price of 0. OnUpgradeWeapon
  // makes the same check itself, so this zero price never buys anything.
  if (!weapon || attrIndex < 0 || attrIndex >= static_cast<int>(weapon->Level.size())) return 0;
  const int level = weapon->Level[static_cast<size_t>(attrIndex)];
  if (level >= 1 && level < kMaxLevel) return level;
  // A damaged level would make the upgrade free (or overflow the price): it counts as a new one.
  engine::Log::Error("HangerUpgrade: weapon " + std::to_string(weapon->Id) + " attribute " +
                     std::to_string(attrIndex) + " has the level " + std::to_string(level) + ", read as 1");
  return 1;
}

// The constants are 64-bit, so the product is too: a level near the limit times 100 is about 200
// billion, far beyond a 32-bit int. Level 3 gives power 150 and price 300.
int64_t HangerUpgrade::GetAttrPower(int attrIndex) const { return AttrLevel(attrIndex) * kPowerPerLevel; }
int64_t HangerUpgrade::GetAttrUpgradeCost(int attrIndex) const { return AttrLevel(attrIndex) * kPricePerLevel; }

void HangerUpgrade::UpdateWeaponData() {
  const PlayerDataClass::Weapon* weapon = CurrentWeaponData();
  const ConfigData::飞机武器Data* row = weapon ? ConfigTables::飞机武器::Items.Find(weapon->Id) : nullptr;
  if (!row) return;
  SetText(Desp.Get(), Language::GetValue(row->武器说明));
  SetText(OwnText(ChildOf(Weapon.Get(), 0)), Language::GetValue(row->名称));
  // The titles, the rows under Attrs and the entries of the saved Level list share one order, so
  // index i must mean the same attribute in all three.
  const std::string* titles[3] = {&row->升级1, &row->升级2, &row->升级3};
  for (int i = 0; i < 3; ++i) {
    GameObject* attrRow = AttrRow(i);
    SetText(OwnText(ChildOf(attrRow, 0)),
            Language::GetValue(*titles[i]) + " (Lv." + std::to_string(AttrLevel(i)) + ")");
    SetText(OwnText(ChildOf(attrRow, 1)), std::to_string(GetAttrPower(i)));
    SetText(OwnText(ChildOf(ChildOf(attrRow, 2), 0)), std::to_string(GetAttrUpgradeCost(i)));
  }
}

void HangerUpgrade::OnUpgradeWeapon(int attrIndex) {
  PlayerDataClass::Weapon* weapon = CurrentWeaponData();
  if (!weapon || attrIndex < 0 || attrIndex >= static_cast<int>(weapon->Level.size())) return;
  // The price is taken from the level before the raise: going from 3 to 4 costs 300, and the next
  // step then shows 400.
  const std::string price = Helper::IntegerToString(GetAttrUpgradeCost(attrIndex));
  if (!menu_spending::TrySpendGold(price)) {
    engine::Log::Info("金币不足");
    return;
  }
  // Adds to the level as read, not to the stored number, which also repairs a damaged record: a
  // stored -5 is read as 1, costs 100 and becomes 2.
  weapon->Level[static_cast<size_t>(attrIndex)] = AttrLevel(attrIndex) + 1;
  UpdateWeaponData();
  {
    engine::Prefs::Transaction together;  // the payment and the level are one write
    PlayerData::Account.Save();
    PlayerData::Weapons.Save();
  }
  menu_spending::RollGoldCounter();
}
