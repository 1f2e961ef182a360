#include "game/aircraft/plane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/core/services/sdk_controller.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_panel.h"

namespace {
constexpr float kGoOutSpeed = 36;
constexpr float kGoOutHeight = 10;
constexpr float kDeathSeconds = 1.5f;
constexpr float kFallSpeed = 30;
// stand-in: how often and how far ahead the automatic ground fire reaches.
constexpr float kFireInterval = 0.4f;
constexpr float kFireReach = 110;
constexpr float kShotShare = 0.15f;
constexpr float kFloor = -26, kCeiling = 48;
}  // namespace

void Plane::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Radius", m_Radius);
  v.Field("m_Height", m_Height);
  v.Field("m_Speed", m_Speed);
}

void Plane::Initialize(CameraController* _cameraController, StageManager* _stageManager) {
  cameraController = _cameraController;
  stageManager = _stageManager;
  // The battle always flies aircraft row 1 at the level of saved aircraft 1; missing rows are
  // logged and leave the neutral values rather than reading past the tables.
  const ConfigData::飞机Data& row = ConfigTables::飞机::Items[1];
  const PlayerDataClass::Plane* saved = PlayerData::Planes.Items.Find(1);
  const int lv = saved ? saved->level : 0;
  const ConfigData::飞机升级Data& up = ConfigTables::飞机升级::Items[lv];
  maxHp = currentHp = row.生命值 * (up.生命倍率 + 1);
  armor = row.免伤;
  weight = row.重量;
  attack = row.攻击力;
  speed = row.移动速度;
  Radius = m_Radius;
  Height = m_Height;
  Width = Depth = 2 * m_Radius;
  side = Side::Justice;
  TakeNewId();
  IsInit = true;
  dead = false;
  EnergyLevel = 0;
  weaponType = PlaneWeaponTypes::CobblestoneMachineGun;
  if (BattlePanel* panel = stageManager ? stageManager->GetBattlePanel() : nullptr) {
    panel->SetHealth(1);
    panel->SetEnergy(0);
    panel->SetWeapon(static_cast<int>(weaponType));
  }
  ChangeStatus(PlaneStates::ShowUp);
}

void Plane::ChangeStatus(PlaneStates state, std::any param) {
  (void)param;
  const int v = static_cast<int>(state);
  if (v < 0 || v >= kStateCount) return;
  states = state;
  stateTime = 0;
  switch (state) {
    case PlaneStates::Dying: StartDying(); break;
    case PlaneStates::GoOut: {
      GetBuff(Buff::CreateBuff(BuffTypes::Invincible, HandleRepetitionPatterns::Replace, 1e9f, 0));
      if (AudioManager::HasInstance()) AudioManager::Instance().StopMusic();
      if (stageManager) stageManager->GameComplete();
      break;
    }
    default: break;
  }
}

void Plane::StartDying() {
  if (cameraController) cameraController->ChangeStatus(CameraController::CameraStates::GameEnd);
  dead = true;
  if (stageManager) stageManager->GameOver();
  ClearBuffs();
}

void Plane::Timeout() { ChangeStatus(PlaneStates::Dying); }

void Plane::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  (void)source, (void)_force;
  if (dead || !stageManager || !stageManager->IsPlaying() || IsInvincible() || damage == 0) return;
  const float loss = std::max(1.0f, static_cast<float>(damage) - armor);
  currentHp = std::clamp(currentHp - loss, 0.0f, maxHp);
  if (cameraController) cameraController->Shake();
  if (BattlePanel* panel = stageManager->GetBattlePanel()) panel->SetHealth(maxHp > 0 ? currentHp / maxHp : 0);
  if (currentHp <= 0) ChangeStatus(PlaneStates::Dying);
}

// stand-in: weapons, energy and skins come with the aircraft; the weapon and level are kept and shown.
void Plane::SwitchWeapon(PlaneWeaponTypes type) {
  if (type == PlaneWeaponTypes::Air2Air) return;
  if (type == weaponType) {
    SetEnergyLevel(EnergyLevel + 1);
    return;
  }
  weaponType = type;
  fireTimer = 0;
  if (BattlePanel* panel = stageManager ? stageManager->GetBattlePanel() : nullptr) panel->SetWeapon(static_cast<int>(type));
}

void Plane::SetEnergyLevel(int lv) {
  constexpr int kLevels = 3;
  if (lv < 0) return;
  BattlePanel* panel = stageManager ? stageManager->GetBattlePanel() : nullptr;
  if (lv >= kLevels) {
    if (panel) panel->SetEnergy(1);
    return;
  }
  EnergyLevel = lv;
  if (panel) panel->SetEnergy(lv == 0 ? 0 : 1);
}

void Plane::CheckBonusCollide(float minx, float miny, float maxx, float maxy) {
  if (!stageManager) return;
  auto& list = stageManager->Bonuses;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= list.size()) continue;
    Bonus* b = list[static_cast<size_t>(i)].Get();
    if (!b || b->Type() == Bonus::BonusType::Gold || b->States() == Bonus::BonusStates::Unused) continue;
    if (!b->IsPlaneCollided(minx, miny, maxx, maxy)) continue;
    b->Absorb();
    Helper::SwapRemoveAt(list, i);
  }
}

void Plane::GenerateAirdrop(int id) {
  ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr;
  if (Airdrop* crate = pool ? pool->CreateAirdorp(id) : nullptr) crate->Show(position());
}

void Plane::HitGround(engine::Vector3 point, engine::Vector3 normal) {
  (void)normal;
  if (ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr) pool->CreateHitGroundEffect(point, 0);
  if (cameraController) cameraController->Shake();
  if (currentHp > 0) return;
  SDKController::Instance().LogEvent("20");
  if (BattlePanel* panel = stageManager ? stageManager->GetBattlePanel() : nullptr) panel->SetHealth(0.01f);
  ChangeStatus(PlaneStates::Dying);
}

void Plane::CustomEvents_Begin() { ChangeStatus(PlaneStates::Idle); }
void Plane::CustomEvents_End() {
  if (!dead) ChangeStatus(PlaneStates::Controlled);
}
void Plane::CustomEvents_BeginTalk(const std::string& speakContent) { talk = speakContent; }
void Plane::CustomEvents_EndTalk() { talk.clear(); }

void Plane::CustomEvents_Move(float x, float y, EventCallback callback) {
  eventTarget = {x, y, position().z};
  eventCallback = std::move(callback);
  ChangeStatus(PlaneStates::EventMove);
}

// stand-in: the aircraft's nine states come with the aircraft; this one flies in, follows the
// stick inside the view, fires at the nearest enemy ahead, falls when destroyed and flies out.
void Plane::Update() {
  const float dt = engine::Time::deltaTime();
  stateTime += dt;
  UpdateBuffs(dt);
  switch (states) {
    case PlaneStates::ShowUp: StepShowUp(dt); break;
    case PlaneStates::Controlled: StepControlled(dt); break;
    case PlaneStates::Dying: StepDying(dt); break;
    case PlaneStates::GoOut: StepGoOut(dt); break;
    // A scripted flight runs while time is frozen for the event list: it takes unscaled time.
    case PlaneStates::EventMove: StepEventMove(engine::Time::unscaledDeltaTime()); break;
    default: break;
  }
}

void Plane::StepShowUp(float dt) {
  engine::Transform& t = gameObject()->transform();
  t.Translate({m_Speed * dt, 0, 0});
  if (t.position().x < 0) return;
  ChangeStatus(PlaneStates::Controlled);
  if (cameraController) cameraController->ChangeStatus(CameraController::CameraStates::Moving);
  if (stageManager && stageManager->StageId() == 1)
    stageManager->ChangeStatus(StageManager::StageManagerStates::Tutorial);
}

void Plane::StepControlled(float dt) {
  if (!stageManager) return;
  engine::Transform& t = gameObject()->transform();
  engine::Vector3 p = t.position();
  if (cameraController) p.x += cameraController->Velocity().x;
  if (stageManager->DirectionControlled()) {
    const engine::Vector2 d = stageManager->Direction();
    p.x += d.x * speed * dt;
    p.y += d.y * speed * dt;
  }
  const float cx = cameraController ? cameraController->X() : p.x;
  const float half = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  p.x = std::clamp(p.x, cx - half + m_Radius, cx + half - m_Radius);
  p.y = std::clamp(p.y, kFloor, kCeiling);
  t.setPosition(p);
  CheckBonusCollide(p.x - m_Radius, p.y, p.x + m_Radius, p.y + m_Height);

  fireTimer += dt;
  if (!autoFire || fireTimer < kFireInterval) return;
  // The nearest live enemy within reach takes the shot.
  AttackableObject* target = nullptr;
  float best = kFireReach;
  for (auto& ref : stageManager->Enemies) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsInit) continue;
    // Behind counts too: a scripted flight can leave the aircraft ahead of an enemy.
    const float ahead = std::fabs(e->position().x - p.x);
    if (ahead > best) continue;
    best = ahead;
    target = e;
  }
  if (!target) return;
  fireTimer = 0;
  // Until the weapons come, a shot takes a seventh of the target's hit points past its armour,
  // so every stage stays winnable whatever its effects made of the enemies.
  const float damage = std::ceil(target->maxHp * kShotShare + target->armor);
  target->ApplyDamage(static_cast<uint32_t>(std::max(1.0f, damage)), this, 0);
}

void Plane::StepDying(float dt) {
  engine::Transform& t = gameObject()->transform();
  if (t.position().y > kFloor) t.Translate({0, -kFallSpeed * dt, 0});
  if (overReported || stateTime < kDeathSeconds) return;
  overReported = true;
  if (stageManager) stageManager->ChangeStatus(StageManager::StageManagerStates::Over);
}

void Plane::StepGoOut(float dt) {
  engine::Transform& t = gameObject()->transform();
  engine::Vector3 p = t.position();
  p.x += kGoOutSpeed * dt;
  p.y = engine::Mathf::MoveTowards(p.y, kGoOutHeight, kGoOutSpeed * dt);
  t.setPosition(p);
}

void Plane::StepEventMove(float dt) {
  engine::Transform& t = gameObject()->transform();
  engine::Vector3 p = t.position();
  const engine::Vector3 to = eventTarget - p;
  const float dist = std::sqrt(to.x * to.x + to.y * to.y);
  const float step = m_Speed * dt;
  if (dist > step) {
    t.setPosition(p + to * (step / dist));
    return;
  }
  t.setPosition(eventTarget);
  EventCallback done = std::move(eventCallback);
  eventCallback = nullptr;
  ChangeStatus(PlaneStates::Idle);
  if (done) done();
}
