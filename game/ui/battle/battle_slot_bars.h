#pragma once
// The skill bar (skills 16-20) and the crate bar (supply crates 11-15): an item first charges in
// an indicator over its slot, then its slot becomes a button the player taps to use it. No stage
// enables skills or crates today, so the skill bar is switched off and only moved aside for the
// fault slots, and the crate bar hides its slots; the charging works when a stage enables them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

class StageManager;

// The slots and charging indicators shared by both bars.
class SlotBar {
 public:
  struct Slot {
    engine::Ref<engine::Image> emptyImage, btnImage;
    int id = -1;
  };
  struct Generator {
    engine::Ref<engine::GameObject> transform;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    int slot = -1;
    float generatingTime = 0;
  };

  int SlotCount() const { return static_cast<int>(slots.size()); }
  int GeneratorCount() const { return static_cast<int>(generators.size()); }
  int Available() const { return available; }
  int Charging() const { return static_cast<int>(generatingList.size()); }
  const Slot& SlotAt(int i) const { return slots[static_cast<size_t>(i)]; }
  bool SlotReady(int i) const;
  const std::string& GeneratorText(int i) const { return generatorTexts[static_cast<size_t>(i)]; }
  bool HasAvailableGenerator() const { return Charging() < GeneratorCount() && available < SlotCount(); }

 protected:
  void Build(int slotsCount, int generatorCount, float generateTime, const std::vector<engine::Ref<engine::Image>>& empties,
             const std::vector<engine::Ref<engine::Image>>& buttons, const std::vector<engine::Ref<engine::GameObject>>& genObjects,
             const std::vector<engine::Ref<engine::Image>>& genImages, const std::vector<engine::Ref<engine::Text>>& genTexts);
  // Puts the item into the first empty slot with its sprites; false when nothing could take it.
  bool Put(int id, int index, const std::string& btnSprite, const std::string& imageSprite);
  // Charges the indicators by dt; a full one shows its slot's button.
  void Charge(float dt);
  // The item of slot n (1-based) to use, emptying the slot; -1 when there is none ready.
  int Take(int n);
  void EmptySlot(Slot& s);
  // Makes a tap on the button of scene slot i use slot i + 1, once for the bar's life.
  void BindButtons(const std::vector<engine::Ref<engine::Image>>& buttons, const std::function<void(int)>& use);
  std::vector<Slot> slots;
  std::vector<Generator> generators;
  std::vector<std::string> generatorTexts;
  std::vector<int> generatingList;
  float generatingTime = 12;
  int available = 0;
  bool buttonsBound = false;
};

class BattleSkillPanel : public engine::ComponentOf<BattleSkillPanel>, public SlotBar {
 public:
  static constexpr const char* kTypeName = "BattleSkillPanel";
  std::vector<engine::Ref<engine::Image>> m_EmptyItems, m_BtnItems, m_GeneratorImages;
  std::vector<engine::Ref<engine::GameObject>> m_GeneratorTransforms;
  std::vector<engine::Ref<engine::Text>> m_GeneratorTexts;
  std::vector<std::string> m_SkillBtnSprites, m_SkillImageSprites;

  void Initialize(int _skillSlotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager);
  void GeneratorSkill(int id);
  void OnItem1BtnClick() { Use(1); }
  void OnItem2BtnClick() { Use(2); }
  void OnItem3BtnClick() { Use(3); }
  void Show();
  void Hide();
  bool Active() const { return gameObject()->activeSelf(); }
  bool MovedAside() const { return movedAside; }
  int AvailableSkillsCount() const { return available; }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Use(int n);
  StageManager* stageManager = nullptr;
  bool movedAside = false;
};

class BattleWeaponPanel : public engine::ComponentOf<BattleWeaponPanel>, public SlotBar {
 public:
  static constexpr const char* kTypeName = "BattleWeaponPanel";
  std::vector<engine::Ref<engine::Image>> m_EmptyItems, m_BtnItems, m_BuffGeneratorImages;
  std::vector<engine::Ref<engine::GameObject>> m_BuffGeneratorTransforms;
  std::vector<engine::Ref<engine::Text>> m_BuffGeneratorCounters;
  std::vector<std::string> m_BuffBtnSprites, m_BuffImageSprites;

  void Initialize(int _slotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager);
  void GeneratorBuff(int id);
  void OnItem1BtnClick() { Use(1); }
  void OnItem2BtnClick() { Use(2); }
  void OnItem3BtnClick() { Use(3); }
  void OnItem4BtnClick() { Use(4); }
  void OnItem5BtnClick() { Use(5); }
  void SetShootBtn(int type) { (void)type; }
  bool Active() const { return SlotCount() > 0; }
  int AvailableBuffsCount() const { return available; }

  // The crates charge on the same clock as the skills (the bar charges them itself).
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Use(int n);
  StageManager* stageManager = nullptr;
};
