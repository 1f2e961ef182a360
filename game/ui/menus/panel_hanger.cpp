/*
 * Fills the aircraft page and runs its upgrade button. Start builds one list item per table row
 * and then selects aircraft 1. A click on an unlocked item passes through PanelHanger to
 * HangerInfo::Show, which remembers the aircraft and draws its figure, level, price and bars. An
 * upgrade charges the price that SetAttributes last stored, raises the saved level, saves, and
 * calls SetAttributes again, so the stored price has to be refreshed after each level change. The
 * debug preview at the end stands apart from this path.
 */
#include "game/ui/menus/panel_hanger.h"

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"

using engine::GameObject;
using menu::SetActive;
using menu::SetText;

// ---- HangerInfo -------------------------------------------------------------------------------

HangerInfo::PlaneAttr HangerInfo::PlaneAttr::Of(const ConfigData::飞机Data& plane, int level) {
  // Without a row for the level all three multipliers are 0, which leaves the plain table values
  // and maxima of 0.
  const ConfigData::飞机升级Data* up = ConfigTables::飞机升级::Items.Find(level);
  const double hp = up ? up->生命倍率 : 0, power = up ? up->对空倍率 : 0, energy = up ? up->能量倍率 : 0;
  auto whole = [](double v) { return static_cast<int>(std::ceil(v)); };
  PlaneAttr a;
  // Rounding up happens after the multiplication: a table value of 101 with a multiplier of 0.25
  // gives 126.25, shown as 127.
  a.Health = whole(plane.生命值 * (1 + hp));
  a.Power = whole(plane.对空威力 * (1 + power));
  // Energy is the exception: its upgrade value is added to the base, while health and power are
  // scaled by theirs.
  a.Energy = whole(plane.一级能量 + energy);
  a.MaxHealth = whole(hp * Cfg::PlaneMaxHealth);
  a.MaxPower = whole(power * Cfg::PlaneMaxPower);
  a.MaxEnergy = whole(energy * Cfg::PlaneMaxEnergy);
  return a;
}

void HangerInfo::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_CurrentAnimation", m_CurrentAnimation);
  v.Field("m_PlaneAnimationsData", m_PlaneAnimationsData);
  v.Field("m_PlaneLevel", m_PlaneLevel);
  v.Field("m_UpgradeCost", m_UpgradeCost);
  v.Field("m_UpgradeTip", m_UpgradeTip);
  v.Field("m_Attr_1", m_Attr_1);
  v.Field("m_Attr_2", m_Attr_2);
  v.Field("m_Attr_3", m_Attr_3);
  v.Field("m_Bar_1", m_Bar_1);
  v.Field("m_Bar_2", m_Bar_2);
  v.Field("m_Bar_3", m_Bar_3);
  v.Field("m_Tutorial6", m_Tutorial6);
  v.Field("m_UpgradeButton", m_UpgradeButton);
}

void HangerInfo::Awake() {
  if (GameObject* tip = m_UpgradeTip.Get()) {
    // The rest position is read here, before RaiseTip first moves the tip; every later rise starts
    // from it and returns to it.
    tip_local_pos = tip->transform().localPosition();
    tip->SetActive(false);
  }
  if (engine::Button* b = m_UpgradeButton.Get()) b->onClick.AddListener([this] { OnUpgradeClick(); });
}

PlayerDataClass::Plane* HangerInfo::plane() const { return PlayerData::Planes.Items.Find(planeId); }

void HangerInfo::Show(const ConfigData::飞机Data& data) {
  // Selecting the aircraft already shown skips the redraw, so a level changed elsewhere needs a
  // direct call to SetAttributes.
  if (cfg && cfg->ID == data.ID) return;
  if (!PlayerData::Planes.Items.Find(data.ID)) {
    // Only owned aircraft have a level to show; the icon of one that is not owned stays a picture.
    engine::Log::Info("HangerInfo: aircraft " + std::to_string(data.ID) + " is not owned");
    return;
  }
  // Set only after the ownership check, so a refused aircraft leaves the previous one on display.
  // The pointer is kept, so the row must outlive this component. Both ids must be set before the
  // two draw calls below, which read them.
  cfg = &data;
  planeId = data.ID;
  panelHanger = gameObject()->GetComponentInParent<PanelHanger>();
  ShowPlaneAnimation();
  SetAttributes();
}

void HangerInfo::ShowPlaneAnimation() {
  if (!cfg) return;
  if (engine::SkeletonGraphic* figure = PlaneAnimation()) {
    // IDs count from 1 and the asset list from 0, so ID 3 uses entry 2. An ID of 0 wraps to a huge
    // index, fails the bounds check and gives a null asset.
    const size_t index = static_cast<size_t>(cfg->ID - 1);
    engine::SkeletonDataAsset* asset = index < m_PlaneAnimationsData.size() ? m_PlaneAnimationsData[index].Get() : nullptr;
    figure->skeletonDataAsset = asset;
    figure->animationName = cfg->ID == 1 ? kIdleAnimation : "";
    figure->loop = true;
    figure->Initialize(true);
  }
  const PlayerDataClass::Plane* record = plane();
  if (TutorialScale* hint = m_Tutorial6.Get()) {
    if (record && record->Id == 1 && record->level == 0) hint->Show();
    else hint->Hide();
  }
}

engine::Vector2 HangerInfo::GetBatWidth(float curr, float max) const {
  // Guards the division, as the maxima are 0 at level 0. Otherwise the width is proportional: 300
  // of 1200 with a full width of 600 gives 150.
  if (!(max > 0)) return {0, 100};
  return {curr / max * bar_max_width, 100};
}

void HangerInfo::SetBar(engine::Text* label, GameObject* bar, int value, int baseValue, int max) {
  SetText(label, std::to_string(value) + " / " + std::to_string(max));
  if (!bar) return;
  // The bar's first child takes the current value and its second the level 0 value; a bar with
  // fewer children just shows fewer strips.
  const int widths[2] = {value, baseValue};
  for (size_t i = 0; i < 2 && i < bar->transform().childCount(); ++i)
    if (auto* rect = bar->transform().GetChild(i)->gameObject()->GetComponent<engine::RectTransform>())
      rect->setSizeDelta(GetBatWidth(static_cast<float>(widths[i]), static_cast<float>(max)));
}

void HangerInfo::SetAttributes() {
  const PlayerDataClass::Plane* record = plane();
  if (!cfg || !record) return;
  const int level = record->level;
  SetText(m_PlaneLevel.Get(), std::to_string(level + 1));
  const ConfigData::飞机升级Data* row = ConfigTables::飞机升级::Items.Find(level);
  // The price is looked up by the current level, not the next one, and is kept for OnUpgradeClick
  // to charge.
  cost = row ? Helper::Reverse(row->升级消耗) : "0";
  SetText(m_UpgradeCost.Get(), level >= Cfg::PlaneMaxLevel ? kMaxText : Helper::NumberToUnitNumber(cost));
  // Both values are drawn against the current level's maxima, so the two strips of a bar share one
  // scale.
  const PlaneAttr base = PlaneAttr::Of(*cfg, 0), current = PlaneAttr::Of(*cfg, level);
  SetBar(m_Attr_1.Get(), m_Bar_1.Get(), current.Health, base.Health, current.MaxHealth);
  SetBar(m_Attr_2.Get(), m_Bar_2.Get(), current.Power, base.Power, current.MaxPower);
  SetBar(m_Attr_3.Get(), m_Bar_3.Get(), current.Energy, base.Energy, current.MaxEnergy);
}

void HangerInfo::OnUpgradeClick() {
  PlayerDataClass::Plane* record = plane();
  if (!record) return;
  // Checked before the payment, so no gold is taken at the top level. The stored level counts from
  // 0 and may reach PlaneMaxLevel itself, which the label shows as one more.
  if (record->level >= Cfg::PlaneMaxLevel) {
    UIController::Instance().ShowTip(kMaxLevelTip);
    return;
  }
  if (!menu_spending::TrySpendGold(cost)) {
    UIController::Instance().ShowTip(kNoGoldTip);
    return;
  }
  record->level += 1;
  {
    engine::Prefs::Transaction together;  // the payment and the level are one write
    // Both saves must stay inside these braces, because the transaction object lives only until
    // the closing one.
    PlayerData::Account.Save();
    PlayerData::Planes.Save();
  }
  RaiseTip();
  menu_spending::RollGoldCounter();
  SetAttributes();
}

void HangerInfo::RaiseTip() {
  GameObject* tip = m_UpgradeTip.Get();
  if (!tip) return;
  // A second upgrade during the rise would otherwise leave the older tween running, and its
  // completion would hide the new tip early.
  tipRise_.Kill();
  tip->transform().setLocalPosition(tip_local_pos);
  tip->SetActive(true);
  // The callback captures the tip's reference and a copy of the rest position instead of this
  // component, and checks that the tip still exists.
  engine::Ref<GameObject> tipRef(tip);
  const engine::Vector3 rest = tip_local_pos;
  tipRise_ = engine::Tweens::LocalMoveY(tip->transform(), kTipRise, kTipRiseTime).OnComplete([tipRef, rest] {
    if (GameObject* t = tipRef.Get()) {
      t->SetActive(false);
      t->transform().setLocalPosition(rest);
    }
  });
}

// ---- HangerListItem ---------------------------------------------------------------------------

namespace {

bool TemplateExists(const std::string& path) {
  auto file = engine::Resources::FileOf(path, ".json");
  std::error_code ec;
  // The error_code overload reports a failed file check as false instead of throwing, so the
  // aircraft then counts as locked.
  return file && std::filesystem::exists(*file, ec);
}

}  // namespace

void HangerListItem::Init(const ConfigData::飞机Data& data, PanelHanger* hanger) {
  currPlane = &data;
  panelHanger = hanger;
  const std::string own = kIconPath + std::to_string(data.ID);
  const bool locked = !TemplateExists(own);
  engine::Ref<GameObject> icon = engine::Resources::Load<GameObject>(locked ? std::string(kIconPath) + "1" : own);
  if (const GameObject* source = icon.Get()) {
    GameObject* copy = engine::Instantiate(*source, m_HeadIcon.Get() ? m_HeadIcon.Get() : gameObject());
    // Only the instantiated copy is tinted, so aircraft 1's own template keeps its colours.
    if (locked)
      for (engine::Image* image : copy->GetComponentsInChildren<engine::Image>(true)) image->color = engine::Color::Black();
  }
  // The mark's active state is also the stored lock state: Locked reads it back on each click, and
  // an item without a mark counts as unlocked.
  SetActive(m_LockTip.Get(), locked);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    // Clearing first keeps a single click handler if Init runs again.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClick(); });
  }
}

bool HangerListItem::Locked() const {
  const GameObject* lock = m_LockTip.Get();
  return lock && lock->activeSelf();
}

void HangerListItem::OnClick() {
  if (!currPlane) return;
  if (Locked()) {
    engine::Log::Info("Locked Item Id=" + std::to_string(currPlane->ID));
    return;
  }
  if (panelHanger) panelHanger->OnPlaneClick(*currPlane);
}

// ---- PanelHanger ------------------------------------------------------------------------------

void PanelHanger::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_AircraftList", m_AircraftList);
  v.Field("m_Info", m_Info);
  v.Field("m_AircraftBtnPrefab", m_AircraftBtnPrefab);
  v.Field("m_AircraftView", m_AircraftView);
  v.Field("m_WeaponView", m_WeaponView);
  v.Field("m_WeaponsButton", m_WeaponsButton);
  v.Field("m_AircraftButton", m_AircraftButton);
}

void PanelHanger::Awake() {
  if (engine::Button* b = m_WeaponsButton.Get()) b->onClick.AddListener([this] { ShowWeaponView(true); });
  if (engine::Button* b = m_AircraftButton.Get()) b->onClick.AddListener([this] { ShowWeaponView(false); });
  ShowWeaponView(false);
}

void PanelHanger::Start() {
  // A filled list means the page is already built; building again would double the buttons.
  if (!items_.empty()) return;
  engine::ScrollRect* list = m_AircraftList.Get();
  engine::RectTransform* content = list ? list->content.Get() : nullptr;
  const GameObject* buttonTemplate = m_AircraftBtnPrefab.Get();
  if (!content || !buttonTemplate) {
    engine::Log::Error("PanelHanger: the aircraft list or its button template is missing");
  } else {
    for (const ConfigData::飞机Data& row : ConfigTables::飞机::Items.Values()) {
      GameObject* button = engine::Instantiate(*buttonTemplate, content->gameObject());
      button->SetActive(true);
      HangerListItem* item = engine::GetOrAddComponent<HangerListItem>(button);
      item->Init(row, this);
      items_.emplace_back(item);
    }
  }
  if (HangerInfo* info = m_Info.Get(); info && info->PlaneAnimation())
    animationUnits.emplace_back(info->PlaneAnimation()->gameObject());
  // Runs even when the list could not be built, so the info area can still show aircraft 1 if it
  // is owned.
  if (const ConfigData::飞机Data* first = ConfigTables::飞机::Items.Find(1)) OnPlaneClick(*first);
}

void PanelHanger::OnPlaneClick(const ConfigData::飞机Data& data) {
  if (HangerInfo* info = m_Info.Get()) info->Show(data);
}

void PanelHanger::ShowWeaponView(bool weapons) {
  SetActive(m_AircraftView.Get(), !weapons);
  SetActive(m_WeaponView.Get(), weapons);
  // Each button is visible only in the view it leads away from. The reference is tested before it
  // is followed, and a missing button is passed on as null.
  SetActive(m_WeaponsButton.Get() ? m_WeaponsButton->gameObject() : nullptr, !weapons);
  SetActive(m_AircraftButton.Get() ? m_AircraftButton->gameObject() : nullptr, weapons);
}

// ---- HangerPreview ----------------------------------------------------------------------------


void HangerPreview::SetPlane(const PlayerDataClass::Plane& plane) {
  SetText(menu::OwnText(menu::ChildOf(KingRope.Get(), 0)), "披风ID=" + std::to_string(PlayerData::Battle.RopeId));
  SetText(menu::OwnText(menu::ChildOf(Plane.Get(), 0)), "飞机Id=" + std::to_string(plane.Id));
}

void HangerPreview::ShowWeapon(int weaponId) {
  engine::Text* label = menu::OwnText(menu::ChildOf(CurrentWeapon.Get(), 0));
  // Id 0 stands for an empty weapon slot and is handled before the table lookup. An unknown id is
  // logged and leaves the previous label in place.
  if (weaponId == 0) {
    SetText(label, kNoWeapon);
    return;
  }
  const ConfigData::飞机武器Data* row = ConfigTables::飞机武器::Items.Find(weaponId);
  if (!row) {
    engine::Log::Error("HangerPreview: no weapon " + std::to_string(weaponId));
    return;
  }
  SetText(label, row->名称 + "(" + std::to_string(weaponId) + ")");
}
