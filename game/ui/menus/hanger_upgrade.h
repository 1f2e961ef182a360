#pragma once
// The hangar's weapon view: one entry per aircraft weapon of the weapon table, and for the
// selected owned weapon its name, description and three attributes, each with its level, power
// (level x 50) and upgrade price (level x 100 gold). Attributes have no level cap.
#include <cstdint>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "game/data/save/records.h"

class HangerUpgrade;

class HangerWeaponSlot : public engine::ComponentOf<HangerWeaponSlot> {
 public:
  static constexpr const char* kTypeName = "HangerWeaponSlot";
  static constexpr const char* kLockedText = "尚未解锁";

  engine::Ref<engine::Text> UnlockText;
  HangerUpgrade* UpgradeScript = nullptr;
  int WeaponId = 0;

  void Init(int id, HangerUpgrade* upgradeScript);
  void OnWeaponClick();
};

class HangerUpgrade : public engine::ComponentOf<HangerUpgrade> {
 public:
  static constexpr const char* kTypeName = "HangerUpgrade";
  static constexpr int64_t kPowerPerLevel = 50, kPricePerLevel = 100;
  // Levels are whole numbers of the saved record; one that far is never reached by play.
  static constexpr int kMaxLevel = 2'000'000'000;

  engine::Ref<engine::Text> Desp;
  engine::Ref<engine::GameObject> Weapon;  // its first child carries the name
  engine::Ref<engine::GameObject> Attrs;   // three rows: title, power, upgrade button (price at child 0)
  engine::Ref<engine::GameObject> WeaponListContent;
  engine::Ref<engine::GameObject> WeaponSlotPrefab;
  int CurrentWeaponId = 0;  // the weapon shown, 0 for none; its record is looked up each time

  // The record of the weapon shown, or none.
  PlayerDataClass::Weapon* CurrentWeaponData() const;
  // Shows an owned weapon; 0 stands for the table's first weapon; an unowned one changes nothing.
  void ShowWeapon(int id);
  void UpdateWeaponData();
  int64_t GetAttrPower(int attrIndex) const;
  int64_t GetAttrUpgradeCost(int attrIndex) const;
  void OnUpgradeWeapon(int attrIndex);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("Desp", Desp);
    v.Field("Weapon", Weapon);
    v.Field("Attrs", Attrs);
    v.Field("WeaponListContent", WeaponListContent);
    v.Field("WeaponSlotPrefab", WeaponSlotPrefab);
  }

 private:
  int AttrLevel(int attrIndex) const;
  engine::GameObject* AttrRow(int attrIndex) const;
};
