#pragma once
// The hangar page of the main menu: one icon button per aircraft of the aircraft table, and for
// the selected aircraft its figure, level, the price of the next level, three attribute bars
// (health, anti-air power, energy) and the upgrade button, up to level 30.
//
// An aircraft is locked when its own icon template is missing: its button shows aircraft 1's
// icon tinted black with a lock mark and only logs a click.
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "game/data/save/records.h"
#include "game/data/tables/config_data.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_effects.h"

class PanelHanger;

class HangerInfo : public engine::ComponentOf<HangerInfo> {
 public:
  static constexpr const char* kTypeName = "HangerInfo";
  static constexpr const char* kIdleAnimation = "daiji";
  static constexpr const char* kMaxText = "MAX";
  static constexpr const char* kMaxLevelTip = "Already max level.";
  static constexpr const char* kNoGoldTip = "Not enough gold.";
  static constexpr float kTipRise = 180, kTipRiseTime = 0.5f;

  // An aircraft's values at one level, each rounded up to a whole number. The maxima are the
  // bars' scales; at level 0 they are all 0.
  struct PlaneAttr {
    int Health = 0, Power = 0, Energy = 0;
    int MaxHealth = 0, MaxPower = 0, MaxEnergy = 0;
    // The values of `plane` at `level`; a level without an upgrade row counts as no upgrade.
    static PlaneAttr Of(const ConfigData::飞机Data& plane, int level);
  };

  // Scene fields.
  engine::Ref<engine::SkeletonGraphic> m_CurrentAnimation;
  std::vector<engine::Ref<engine::SkeletonDataAsset>> m_PlaneAnimationsData;
  engine::Ref<engine::Text> m_PlaneLevel, m_UpgradeCost;
  engine::Ref<engine::GameObject> m_UpgradeTip;
  engine::Ref<engine::Text> m_Attr_1, m_Attr_2, m_Attr_3;
  engine::Ref<engine::GameObject> m_Bar_1, m_Bar_2, m_Bar_3;
  engine::Ref<TutorialScale> m_Tutorial6;
  engine::Ref<engine::Button> m_UpgradeButton;

  // Run-time state.
  const ConfigData::飞机Data* cfg = nullptr;
  int planeId = 0;  // the saved record shown, looked up by id each time (never held)
  std::string cost = "0";
  float bar_max_width = 600;
  PanelHanger* panelHanger = nullptr;
  engine::Vector3 tip_local_pos;

  engine::SkeletonGraphic* PlaneAnimation() const { return m_CurrentAnimation.Get(); }
  // The saved record of the aircraft shown, or none.
  PlayerDataClass::Plane* plane() const;

  void Show(const ConfigData::飞机Data& data);
  void ShowPlaneAnimation();
  void SetAttributes();
  void OnUpgradeClick();
  // (curr / max x bar_max_width, 100); a bar without a scale (max <= 0) has width 0.
  engine::Vector2 GetBatWidth(float curr, float max) const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SetBar(engine::Text* label, engine::GameObject* bar, int value, int baseValue, int max);
  void RaiseTip();
  engine::Tween tipRise_;
};

class HangerListItem : public engine::ComponentOf<HangerListItem> {
 public:
  static constexpr const char* kTypeName = "HangerListItem";
  static constexpr const char* kIconPath = "Prefabs/PlaneIcon/PlaneIcon_";

  engine::Ref<engine::GameObject> m_HeadIcon;
  engine::Ref<engine::GameObject> m_LockTip;
  const ConfigData::飞机Data* currPlane = nullptr;
  PanelHanger* panelHanger = nullptr;

  void Init(const ConfigData::飞机Data& data, PanelHanger* hanger);
  bool Locked() const;
  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_HeadIcon", m_HeadIcon);
    v.Field("m_LockTip", m_LockTip);
  }
};

class PanelHanger : public engine::ComponentOf<PanelHanger, FadeUI> {
 public:
  static constexpr const char* kTypeName = "PanelHanger";

  engine::Ref<engine::ScrollRect> m_AircraftList;
  engine::Ref<HangerInfo> m_Info;
  engine::Ref<engine::GameObject> m_AircraftBtnPrefab;
  // The weapon view's switch: the page shows either the aircraft or its weapons.
  engine::Ref<engine::GameObject> m_AircraftView, m_WeaponView;
  engine::Ref<engine::Button> m_WeaponsButton, m_AircraftButton;

  void OnPlaneClick(const ConfigData::飞机Data& data);
  // Switches between the aircraft view and the weapon view.
  void ShowWeaponView(bool weapons);
  const std::vector<engine::Ref<HangerListItem>>& items() const { return items_; }

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  std::vector<engine::Ref<HangerListItem>> items_;
};

// A debug view of the hangar that nothing opens: the equipped cape's and the aircraft's ids and
// the equipped weapon, each written into the first child's text of its object.
class HangerPreview : public engine::ComponentOf<HangerPreview> {
 public:
  static constexpr const char* kTypeName = "HangerPreview";
  static constexpr const char* kNoWeapon = "未装配";

  engine::Ref<engine::GameObject> Plane, KingRope, CurrentWeapon;

  void SetPlane(const PlayerDataClass::Plane& plane);
  void ShowWeapon(int weaponId);

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("Plane", Plane);
    v.Field("KingRope", KingRope);
    v.Field("CurrentWeapon", CurrentWeapon);
  }
};
