#pragma once
// The battle's heads-up display and the player's steering. It shows the aircraft's health (with a
// blinking frame when low), the energy bar, the current weapon's icon, the squads' soldier counts
// and the final block's goal with its countdown; it turns the keys (off a phone) or a touch
// joystick (on one) into the steering values the aircraft reads. It holds the battle's other
// panels and keeps its values whether or not it has pictures to show them in.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/aircraft/plane.h"
#include "game/stage/block.h"
#include "game/ui/battle/battle_slot_bars.h"
#include "game/ui/battle/fault_panel.h"
#include "game/ui/battle/summon_actor_manager.h"

class StageManager;

class BattlePanel : public engine::ComponentOf<BattlePanel> {
 public:
  static constexpr const char* kTypeName = "BattlePanel";
  static constexpr const char* kKillBossTimed = "Kill the boss before time out:";
  static constexpr const char* kKillBoss = "Kill the boss.";
  static constexpr const char* kClearAllTimed = "Kill all enemies before time out:";
  static constexpr const char* kClearAll = "Kill all enemies.";
  static constexpr float kLowHealth = 0.3f;
  static constexpr float kPauseCorner = 150;  // pixels of the top-right corner the stick ignores
  static constexpr float kFaultEdge = 0.87f;  // the share of the width left of the repair buttons
  static constexpr float kLeverReach = 50;

  engine::Ref<BattleWeaponPanel> m_WeaponPanel;
  engine::Ref<BattleSkillPanel> m_SkillPanel;
  engine::Ref<FaultPanel> m_FaultPanel;
  engine::Ref<SummonActorManager> m_SummonActorManager;
  engine::Ref<engine::Image> m_BloodBar, m_BloodFrame;
  engine::Ref<engine::Text> m_StationalTimerLbl, m_StationalTimer;
  engine::Ref<engine::Image> m_WeaponIcon;
  // The energy bar: its frame, and the fills of levels 1 and 2.
  engine::Ref<engine::Image> m_EnergyLayer0, m_EnergyLayer1, m_EnergyLayer2;
  engine::Ref<engine::Text> m_ActorGroup1Count, m_ActorGroup2Count, m_ActorGroup3Count;
  engine::Ref<engine::GameObject> m_BottomRightPanel, m_TopLeftPanel, m_TopRightPanel;
  engine::Ref<engine::GameObject> m_DirectionPad, m_DirectionPadLever;
  engine::Ref<engine::Button> m_PauseBtn;
  std::vector<std::string> m_WeaponSprites;  // by weapon type

  BattleWeaponPanel* WeaponPanel() const { return m_WeaponPanel.Get(); }
  BattleSkillPanel* SkillPanel() const { return m_SkillPanel.Get(); }
  FaultPanel* GetFaultPanel() const { return m_FaultPanel.Get(); }
  SummonActorManager* GetSummonActorManager() const { return m_SummonActorManager.Get(); }

  // Steering, read by the aircraft (through the battle) and the stage-1 lesson.
  bool DirectionControlled() const { return directionControlled; }
  engine::Vector2 Direction() const { return direction; }
  float Angle() const { return angle; }
  bool Shooting() const { return shooting; }

  void SetStageManager(StageManager* sm) { stageManager = sm; }
  void AddSummonValue(int value);
  void SetBloodBar(float leftPercentage);
  void SetStationalLbl(Block::PassConditions pass, float counter);
  void SetStationalTimer(float counter);
  void TurnOffStationalTimer();
  void SetEnergyLevel(int level, int maxEnergy);
  void UpdateEnergyBar(int level, float fillAmount);
  void SetWeaponType(Plane::PlaneWeaponTypes type);
  // Each squad's label shows its soldier count.
  void SetActorCount();
  void OnShootBtnDown() { shooting = true; }
  void OnShootBtnEnter() { shooting = true; }
  void OnShootBtnUp() { shooting = false; }
  void OnShootBtnExit() { shooting = false; }
  void OnPauseBtnClick();

  // What the display shows (kept headless as well).
  const std::string& StationalText() const { return stationalText; }
  const std::string& TimerText() const { return timerText; }
  engine::Color TimerColor() const { return timerColor; }
  bool StationalVisible() const { return stationalVisible; }
  bool TimerVisible() const { return timerVisible; }
  float Health() const { return currBloodPercent; }
  bool BloodFrameRed() const { return isBloodFrameRed; }
  // The energy bar: whether each part shows, and the fills of levels 1 and 2.
  bool EnergyShown(int layer) const { return energyShown[layer]; }
  float EnergyFill(int level) const { return energyFill[level]; }
  float Energy() const;
  int WeaponShown() const { return weaponShown; }
  bool PadShown() const { return padShown; }

  // The goal timer's text: minutes and seconds from 60 s, whole seconds from 10 s, one decimal
  // (rounded down, never below 0) under 10 s.
  static std::string TimerTextFor(float counter);
  // The low-health frame's blink interval for a health fraction.
  static float BlinkInterval(float percent) { return std::max(0.1f, 2 * percent); }

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void UpdateBloodBlink();
  void ReadKeys();
  void ReadTouches();
  void ReleaseStick();
  void ShowPad(bool on);
  void SetFrameRed(bool red);
  StageManager* stageManager = nullptr;
  std::string stationalText, timerText;
  engine::Color timerColor{1, 1, 1, 1};
  bool stationalVisible = false, timerVisible = false;
  float currBloodPercent = 1;
  double lastChangeBloodColorTime = 0;
  bool isBloodFrameRed = false;
  bool energyShown[3] = {false, false, false};
  float energyFill[3] = {0, 0, 0};
  int weaponShown = -1;
  bool directionControlled = false;
  engine::Vector2 direction{};
  float angle = 0;
  bool shooting = false;
  int directionFingerId = -1;
  engine::Vector2 directionStartPosition{};
  float halfScreenWidth = 960, halfScreenHeight = 540;
  bool padShown = false;
};
