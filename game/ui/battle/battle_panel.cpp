#include "game/ui/battle/battle_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "engine/input/input.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/stage_manager.h"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kUrgent{1, 0.125f, 0.125f, 1};
const char* const kWeaponNames[] = {"Cannon", "Cobblestone", "Tyre"};

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
}
void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
  if (engine::Text* t = label.Get()) t->gameObject()->SetActive(shown);
}
}  // namespace

void BattleWeaponPanel::Initialize(int _slotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager) {
  (void)_slotsCount, (void)_generatorCount, (void)_generateTime;
  stageManager = _stageManager;
  // Crates are off in every battle: the bar switches its slots off and stays inert.
  active = stageManager && stageManager->AirdropEnabled();
}

void BattleSkillPanel::Initialize(int _skillSlotsCount, int _generatorCount, float _generateTime, StageManager* _stageManager) {
  (void)_skillSlotsCount, (void)_generatorCount, (void)_generateTime;
  stageManager = _stageManager;
  active = stageManager && stageManager->SkillEnabled();
  if (!active) gameObject()->SetActive(false);
}

void BattlePanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_WeaponPanel", m_WeaponPanel);
  v.Field("m_SkillPanel", m_SkillPanel);
  v.Field("m_FaultPanel", m_FaultPanel);
  v.Field("m_SummonActorManager", m_SummonActorManager);
  v.Field("m_StationalLbl", m_StationalLbl);
  v.Field("m_StationalTimer", m_StationalTimer);
  v.Field("m_HealthBar", m_HealthBar);
  v.Field("m_EnergyBar", m_EnergyBar);
  v.Field("m_WeaponLabel", m_WeaponLabel);
  v.Field("m_KillLabel", m_KillLabel);
  v.Field("m_GoldLabel", m_GoldLabel);
  v.Field("m_PauseButton", m_PauseButton);
}

void BattlePanel::Start() {
  if (SummonActorManager* gauge = m_SummonActorManager.Get()) gauge->Init(stageManager);
  if (engine::Button* pause = m_PauseButton.Get()) pause->onClick.AddListener([this] { OnPauseBtnClick(); });
}

void BattlePanel::SetStationalLbl(Block::PassConditions pass, float counter) {
  const bool timed = counter > 0;
  if (pass == Block::PassConditions::KillBoss) stationalText = timed ? kKillBossTimed : kKillBoss;
  else stationalText = timed ? kClearAllTimed : kClearAll;
  stationalVisible = true;
  SetText(m_StationalLbl, stationalText);
  SetShown(m_StationalLbl, true);
}

std::string BattlePanel::TimerTextFor(float counter) {
  char text[32];
  if (counter >= 60) {
    const int whole = static_cast<int>(counter);
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  } else if (counter >= 10) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(counter));
  } else {
    const float tenths = std::floor(std::max(0.0f, counter) * 10) / 10;
    std::snprintf(text, sizeof text, "%.1f", tenths);
  }
  return text;
}

void BattlePanel::SetStationalTimer(float counter) {
  timerText = TimerTextFor(counter);
  timerVisible = stationalVisible = true;
  SetText(m_StationalTimer, timerText);
  if (engine::Text* t = m_StationalTimer.Get()) t->color = counter >= 10 ? kWhite : kUrgent;
  SetShown(m_StationalTimer, true);
  SetShown(m_StationalLbl, true);
}

void BattlePanel::TurnOffStationalTimer() {
  stationalVisible = timerVisible = false;
  SetShown(m_StationalLbl, false);
  SetShown(m_StationalTimer, false);
}

void BattlePanel::SetHealth(float fraction) {
  health = engine::Mathf::Clamp01(fraction);
  if (engine::Image* bar = m_HealthBar.Get()) bar->fillAmount = health;
}

void BattlePanel::SetEnergy(float fraction) {
  energy = engine::Mathf::Clamp01(fraction);
  if (engine::Image* bar = m_EnergyBar.Get()) bar->fillAmount = energy;
}

void BattlePanel::SetWeapon(int weaponType) {
  if (weaponType >= 0 && weaponType < 3) SetText(m_WeaponLabel, kWeaponNames[weaponType]);
}

void BattlePanel::SetSoldierCounts(int group1, int group2, int group3) { (void)group1, (void)group2, (void)group3; }

void BattlePanel::OnPauseBtnClick() {
  if (!stageManager) return;
  if (AudioManager::HasInstance() && stageManager->BtnClip()) AudioManager::Instance().PlaySound(stageManager->BtnClip().Get());
  stageManager->ShowPausePanel();
}

// stand-in: the on-screen joystick comes with the battle interface; until then the keys steer
// (A, D, W, S or the arrows), as they do off a phone.
void BattlePanel::ReadKeys() {
  using engine::Input;
  using engine::KeyCode;
  engine::Vector2 d{};
  if (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow)) d.x -= 1;
  if (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow)) d.x += 1;
  if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow)) d.y += 1;
  if (Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow)) d.y -= 1;
  DirectionControlled = d.x != 0 || d.y != 0;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  Direction = len > 0 ? engine::Vector2{d.x / len, d.y / len} : engine::Vector2{};
  if (DirectionControlled) Angle = std::atan2(Direction.y, Direction.x) * 57.29578f;
  Shooting = true;
}

void BattlePanel::Update() {
  ReadKeys();
  if (!stageManager) return;
  if (stageManager->KillEnemyCount != lastKills) {
    lastKills = stageManager->KillEnemyCount;
    SetText(m_KillLabel, "Kills " + std::to_string(lastKills));
  }
  if (stageManager->GoldValue != lastGold) {
    lastGold = stageManager->GoldValue;
    SetText(m_GoldLabel, "Gold " + std::to_string(lastGold));
  }
}
