#pragma once
// The battle's heads-up display: the goal label and timer, the health and energy bars, the
// weapon, kills and gold, the pause button, and the steering values the aircraft reads. It keeps
// its values whether or not it has labels to show them in (headless runs have none to read).
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/stage/block.h"
#include "game/ui/battle/fault_panel.h"
#include "game/ui/battle/summon_actor_manager.h"

class StageManager;

// The crate bar; with crates switched off in every battle it stays inert.
class BattleWeaponPanel : public engine::ComponentOf<BattleWeaponPanel> {
 public:
  static constexpr const char* kTypeName = "BattleWeaponPanel";
  void Initialize(int _slotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager);
  bool Active() const { return active; }

 private:
  StageManager* stageManager = nullptr;
  bool active = false;
};

// The skill bar; with skills switched off in every battle it stays hidden.
class BattleSkillPanel : public engine::ComponentOf<BattleSkillPanel> {
 public:
  static constexpr const char* kTypeName = "BattleSkillPanel";
  void Initialize(int _skillSlotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager);
  bool Active() const { return active; }

 private:
  StageManager* stageManager = nullptr;
  bool active = false;
};

class BattlePanel : public engine::ComponentOf<BattlePanel> {
 public:
  static constexpr const char* kTypeName = "BattlePanel";
  static constexpr const char* kKillBossTimed = "Kill the boss before time out:";
  static constexpr const char* kKillBoss = "Kill the boss.";
  static constexpr const char* kClearAllTimed = "Kill all enemies before time out:";
  static constexpr const char* kClearAll = "Kill all enemies.";

  engine::Ref<BattleWeaponPanel> m_WeaponPanel;
  engine::Ref<BattleSkillPanel> m_SkillPanel;
  engine::Ref<FaultPanel> m_FaultPanel;
  engine::Ref<SummonActorManager> m_SummonActorManager;
  engine::Ref<engine::Text> m_StationalLbl;
  engine::Ref<engine::Text> m_StationalTimer;
  engine::Ref<engine::Image> m_HealthBar;
  engine::Ref<engine::Image> m_EnergyBar;
  engine::Ref<engine::Text> m_WeaponLabel;
  engine::Ref<engine::Text> m_KillLabel;
  engine::Ref<engine::Text> m_GoldLabel;
  engine::Ref<engine::Button> m_PauseButton;

  // Steering (set by the stick; read by the aircraft and the lesson).
  bool DirectionControlled = false;
  engine::Vector2 Direction{};
  float Angle = 0;
  bool Shooting = false;

  BattleWeaponPanel* WeaponPanel() const { return m_WeaponPanel.Get(); }
  BattleSkillPanel* SkillPanel() const { return m_SkillPanel.Get(); }
  FaultPanel* GetFaultPanel() const { return m_FaultPanel.Get(); }
  SummonActorManager* GetSummonActorManager() const { return m_SummonActorManager.Get(); }

  void SetStageManager(StageManager* sm) { stageManager = sm; }
  void SetStationalLbl(Block::PassConditions pass, float counter);
  void SetStationalTimer(float counter);
  void TurnOffStationalTimer();
  void SetHealth(float fraction);
  void SetEnergy(float fraction);
  void SetWeapon(int weaponType);
  void SetSoldierCounts(int group1, int group2, int group3);
  void OnPauseBtnClick();

  // What the goal shows (kept headless as well).
  const std::string& StationalText() const { return stationalText; }
  const std::string& TimerText() const { return timerText; }
  bool StationalVisible() const { return stationalVisible; }
  bool TimerVisible() const { return timerVisible; }
  float Health() const { return health; }
  float Energy() const { return energy; }
  // The seconds-left text of the goal timer: minutes and seconds from 60 s, whole seconds from
  // 10 s, one decimal (rounded down, never below 0) under 10 s.
  static std::string TimerTextFor(float counter);

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void ReadKeys();
  StageManager* stageManager = nullptr;
  std::string stationalText, timerText;
  bool stationalVisible = false, timerVisible = false;
  float health = 1, energy = 0;
  int lastKills = -1, lastGold = -1;
};
