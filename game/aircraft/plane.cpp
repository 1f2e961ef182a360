/*
 * Runs the aircraft through a battle: set-up from the tables and the save, the state machine,
 * damage and the crash. Initialize must come first, since it fills the lists, limits and hit
 * points that the rest reads. After that Update steps the current state each frame, while
 * ChangeStatus stores a new state and runs its entry work, with a std::any carrying what that
 * state needs. A hit lowers currentHp and can lead to GotHit or Dying; a falling aircraft that
 * meets the ground goes on to Dead and its blast. Scripted scenes use the same machine, parking
 * the aircraft in Idle and moving it with EventMove.
 */
#include "game/aircraft/plane.h"

#include "game/units/base/actor_talking.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "game/aircraft/plane_fault.h"
#include "game/aircraft/plane_shoot_object.h"
#include "game/aircraft/plane_skill_icon.h"
#include "game/core/cfg.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor_talking.h"

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr float kPushShare = 0.15f;  // the share of a hit's force that becomes knock-back distance

// The direction of `v` in the flight plane (none for no length).
engine::Vector3 PlanarUnit(engine::Vector3 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len <= 0) return {};
  return {v.x / len, v.y / len, 0};
}

// The bubble opens towards the middle of the screen, away from the edge the aircraft is near.
ActorTalking::ShowPosition TalkSide(engine::Vector3 p, engine::Vector3 c) {
  using Side = ActorTalking::ShowPosition;
  // Screen y grows upwards here: an aircraft right of and above the centre gets BottomLeft.
  // Standing exactly on the centre counts as right and above.
  if (p.x >= c.x) return p.y >= c.y ? Side::BottomLeft : Side::TopLeft;
  return p.y >= c.y ? Side::BottomRight : Side::TopRight;
}
}  // namespace

Plane::Plane() = default;
Plane::Plane(const Plane& o) = default;
Plane::~Plane() = default;

void Plane::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_IdleAnim", m_IdleAnim);
  v.Field("m_LookDown", m_LookDown);
  v.Field("m_LookUp", m_LookUp);
  v.Field("m_Dying", m_Dying);
  v.Field("m_Death", m_Death);
  v.Field("m_Weapons", m_Weapons);
  v.Field("m_Bullets", m_Bullets);
  v.Field("m_ShootPoints", m_ShootPoints);
  v.Field("m_ShootOffsets", m_ShootOffsets);
  v.Field("m_CannonCooldowns", m_CannonCooldowns);
  v.Field("m_StoneCooldowns", m_StoneCooldowns);
  v.Field("m_TyreCooldowns", m_TyreCooldowns);
  v.Field("m_A2ACooldowns", m_A2ACooldowns);
  v.Field("m_Radius", m_Radius);
  v.Field("m_Height", m_Height);
  v.Field("m_Speed", m_Speed);
  v.Field("m_ExplosionRange", m_ExplosionRange);
  v.Field("m_ExplosionDamage", m_ExplosionDamage);
  v.Field("m_ExplosionForce", m_ExplosionForce);
  v.Field("m_Explosion", m_Explosion);
  v.Field("m_BounceSpeed", m_BounceSpeed);
  v.Field("m_Gravity", m_Gravity);
  v.Field("m_AngularSpeed", m_AngularSpeed);
  v.Field("m_TopLimit", m_TopLimit);
  v.Field("m_FrontLimitRate", m_FrontLimitRate);
  v.Field("m_BackLimitRate", m_BackLimitRate);
  v.Field("m_GroundLayer", m_GroundLayer);
  v.Field("m_CeilLayer", m_CeilLayer);
  v.Field("m_SpriteMask", m_SpriteMask);
  v.Field("m_SkillIcons", m_SkillIcons);
  v.Field("m_SkillSprites", m_SkillSprites);
  v.Field("m_SummonFlag", m_SummonFlag);
  v.Field("m_Talking", m_Talking);
  v.Field("m_WeaponSmokeParticles", m_WeaponSmokeParticles);
  v.Field("m_WeaponSmokeUpgradeParticle", m_WeaponSmokeUpgradeParticle);
  v.Field("m_WingSmokeParticles", m_WingSmokeParticles);
  v.Field("m_WingSmokeUpgradeParticle", m_WingSmokeUpgradeParticle);
  v.Field("m_FireParticles", m_FireParticles);
  v.Field("m_FireUpgradeParticle", m_FireUpgradeParticle);
  v.Field("m_BlowUpParticles", m_BlowUpParticles);
  v.Field("m_BlowupUpgradeParticle", m_BlowupUpgradeParticle);
  v.Field("m_CannonShoot", m_CannonShoot);
  v.Field("m_CobblestoneShoot", m_CobblestoneShoot);
  v.Field("m_Hit", m_Hit);
  v.Field("m_FallClip", m_FallClip);
  v.Field("m_CrashClip", m_CrashClip);
  v.Field("m_HitGroundClip", m_HitGroundClip);
  v.Field("m_FaultClip", m_FaultClip);
  v.Field("m_BuffClip", m_BuffClip);
}

// ---- Readers ----------------------------------------------------------------------------------

engine::Transform* Plane::SpriteMask() const {
  // Falls back to the aircraft's own transform, so callers get a usable pointer even when the
  // template names no mask.
  if (engine::GameObject* mask = m_SpriteMask.Get()) return &mask->transform();
  return &gameObject()->transform();
}

// Signed roll in (-180, 180], so nose-down angles come out negative. A stored 315 gives -45. fmod
// keeps the sign of its input, which is why -400 first becomes -40, then 320, and ends as -40
// again.
float Plane::GetEulerRoll() const {
  float z = std::fmod(gameObject()->transform().eulerAngles().z, 360.0f);
  if (z < 0) z += 360;
  return z > 180 ? z - 360 : z;
}

// Unit vector along the nose, built from the roll alone: level gives (1, 0, 0), and a roll of -45
// gives about (0.71, -0.71, 0).
engine::Vector3 Plane::Oriention() const {
  const float r = GetEulerRoll() / kRadToDeg;
  return {std::cos(r), std::sin(r), 0};
}

engine::SkeletonAnimation* Plane::SkeletonAnimation() const { return GetComponent<engine::SkeletonAnimation>(); }

void Plane::PlayClip(const engine::Ref<engine::AudioClip>& clip) {
  if (clip && AudioManager::HasInstance()) AudioManager::Instance().PlaySound(clip.Get());
}

void Plane::RefreshBloodBar() {
  // The bar takes a fraction, 150 of 200 hit points being 0.75. The test on maxHp avoids a
  // division by zero before Initialize has set it.
  if (stageManager) stageManager->SetBloodBar(maxHp > 0 ? currentHp / maxHp : 0);
}

void Plane::PlayLoop(const std::string& name) {
  engine::SkeletonAnimation* skeleton = SkeletonAnimation();
  if (!skeleton || !skeleton->valid()) return;
  const engine::TrackEntry* current = skeleton->state().GetCurrent(0);
  // Bounce asks for its loop every frame; without this test the animation would restart each time
  // and stay on its first frame.
  if (current && current->animationName() == name) return;
  skeleton->SetAnimation(0, name, true);
}

// The speech bubble stays level while the aircraft rolls, so its lines read straight.
void Plane::SetRoll(float angle) {
  gameObject()->transform().setEulerAngles({0, 0, angle});
  if (ActorTalking* talk = m_Talking.Get()) talk->gameObject()->transform().setLocalEulerAngles({0, 0, -angle});
}

// ---- Set-up -----------------------------------------------------------------------------------

void Plane::Initialize(CameraController* _cameraController, BattleWorld* _stageManager) {
  cameraController = _cameraController;
  stageManager = _stageManager;
  const float r = static_cast<float>(m_Radius);
  // The collision size comes from the one template radius: 6 gives a box of 12 in each dimension.
  Radius = r;
  Width = Height = Depth = 2 * r;
  side = Side::Justice;
  TakeNewId();
  IsInit = true;
  dead = false;

  // The battle always flies aircraft row 1 at the level of saved aircraft 1; a missing row is
  // logged by the table and leaves its neutral values.
  const ConfigData::飞机Data& row = ConfigTables::飞机::Items[1];
  const PlayerDataClass::Plane* saved = PlayerData::Planes.Items.Find(1);
  // No saved aircraft counts as level 0, and a saved level beyond PlaneMaxLevel is held at that
  // maximum, so the upgrade row is looked up inside the known range.
  const int lv = std::clamp(saved ? static_cast<int>(saved->level) : 0, 0, Cfg::PlaneMaxLevel);
  const ConfigData::飞机升级Data& up = ConfigTables::飞机升级::Items[lv];
  attack = row.攻击力;
  speed = row.移动速度;
  // The table holds the upgrade as an extra share, hence the + 1: base 1000 with 0.5 gives 1500,
  // and 0 leaves the base as it is. attackRate below is built the same way.
  maxHp = currentHp = row.生命值 * (up.生命倍率 + 1);
  armor = row.免伤;
  weight = row.重量;
  attackRate = up.对空倍率 + 1;
  // The energy upgrade is added and not multiplied, and its fraction is cut off: 20.7 adds 20 to
  // both levels.
  maxEnergyLv1 = row.一级能量 + static_cast<int>(up.能量倍率);
  maxEnergyLv2 = row.二级能量 + static_cast<int>(up.能量倍率);

  // The interval and projectile lists are completed before the weapon and energy calls further
  // down, which rely on the set-up being done.
  CheckIntervalLists();
  LoadDefaultBullets();
  const float half = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  // Both rates are shares of half the screen width. With a half width of 40 and rates of 0.85 the
  // limits are 34 in front and -34 behind.
  frontLimit = half * m_FrontLimitRate;
  backLimit = -half * m_BackLimitRate;

  EnergyLevel = 0;
  currentAttackType = PlaneWeaponTypes::Cannon;  // so that the machine gun below is a change of weapon
  SwitchWeapon(PlaneWeaponTypes::CobblestoneMachineGun);
  SetEnergyLevel(0);
  for (auto& icon : m_SkillIcons)
    if (PlaneSkillIcon* i = icon.Get()) i->Initialize(this);
  summonFlagShown = false;
  if (engine::SpriteRenderer* flag = m_SummonFlag.Get()) flag->setEnabled(false);
  CustomEvents_EndTalk();
  RefreshBloodBar();
  // Comes last, so the first fly-in step finds stats, weapons and limits in place.
  ChangeStatus(PlaneStates::ShowUp);
}

// A template that names no projectiles flies the standard ones.
void Plane::LoadDefaultBullets() {
  // The order must match PlaneWeaponTypes, because the slot number is the weapon's value.
  static const char* const kDefaults[kWeaponCount] = {"Aircraft/PlaneBullet", "Aircraft/Cobblestone",
                                                      "Aircraft/ExplodeTyre", "Aircraft/A2AStone"};
  // Brings the list to one slot per weapon: missing slots are added empty and surplus ones
  // dropped. Only empty slots then get a default, so a template may replace a single projectile
  // and keep the standard others.
  m_Bullets.resize(kWeaponCount);
  for (size_t i = 0; i < m_Bullets.size(); ++i)
    if (!m_Bullets[i]) m_Bullets[i] = engine::Resources::Load<engine::GameObject>(kDefaults[i]);
}

// The energy levels are the cannon list's entries; every other list must have as many, and a
// short list is padded with its last value (logged) so no level reads past its end.
void Plane::CheckIntervalLists() {
  if (m_CannonCooldowns.empty()) {
    engine::Log::Error("Plane: the cannon's fire intervals are empty; one level of 1 s is used");
    m_CannonCooldowns.push_back(1);
  }
  energyLevelCount = static_cast<int>(m_CannonCooldowns.size());
  for (auto* list : {&m_StoneCooldowns, &m_TyreCooldowns, &m_A2ACooldowns}) {
    // A list longer than the cannon's is left alone; its extra entries lie beyond the last energy
    // level.
    if (static_cast<int>(list->size()) >= energyLevelCount) continue;
    engine::Log::Error("Plane: a weapon has fewer fire intervals than energy levels; its last is repeated");
    // With three cannon levels, a tyre list of 1.6 and 1.2 becomes 1.6, 1.2, 1.2. An empty list
    // has no last value and is filled with 1 s.
    const float last = list->empty() ? 1.0f : list->back();
    list->resize(static_cast<size_t>(energyLevelCount), last);
  }
}

// ---- State machine ----------------------------------------------------------------------------

void Plane::ChangeStatus(PlaneStates s, std::any param) {
  // Entry work runs on every call, even when the state stays the same. That is how a second hit
  // during GotHit starts a fresh push.
  const int v = static_cast<int>(s);
  if (v >= 0 && v < kStateCount) states = s;
  Enter(states, param);
}

// Goes straight to Dying without passing through TakeHit, so neither armour nor invincibility
// holds it off.
void Plane::Timeout() { ChangeStatus(PlaneStates::Dying); }

// The parameter is a non-const reference so that EventMove can move the callback out of it. The
// pointer form of any_cast yields null for an empty or differently typed value, so each case must
// cope with a missing parameter instead of catching an exception.
void Plane::Enter(PlaneStates s, std::any& param) {
  switch (s) {
    case PlaneStates::Idle:
    case PlaneStates::ShowUp:
    case PlaneStates::GotHit:
      if (s == PlaneStates::GotHit) {
        if (const auto* info = std::any_cast<GotHitShiftInfo>(&param)) gotHit = *info;
      }
      PlayLoop(m_IdleAnim);
      break;
    case PlaneStates::Bounce: {
      const float* d = std::any_cast<float>(&param);
      const float shift = d ? *d : 0;
      // The signed shift is split into a distance and a direction: -3 becomes 3 and -1. Without a
      // parameter the distance is 0 and the direction 1.
      bounceShift = std::fabs(shift);
      bounceDir = shift < 0 ? -1 : 1;
      break;
    }
    case PlaneStates::Dying: EnterDying(); break;
    case PlaneStates::Dead: EnterDead(param); break;
    case PlaneStates::GoOut:
      PlayLoop(m_IdleAnim);
      if (stageManager) stageManager->GameComplete();
      summonFlagShown = false;
      GetBuff(Buff::CreateBuff(BuffTypes::Invincible, HandleRepetitionPatterns::Replace, 1e9f, 0));
      if (AudioManager::HasInstance()) AudioManager::Instance().StopMusic();
      break;
    case PlaneStates::EventMove:
      if (auto* info = std::any_cast<EventMoveInfo>(&param)) {
        // Scripts give only x and y; the aircraft keeps its own depth.
        eventTarget = {info->posX, info->posY, position().z};
        eventCallback = std::move(info->callback);
      } else {
        // Without a target the aircraft is already there, so the next step arrives at once and
        // drops back to Idle.
        eventTarget = position();
        eventCallback = nullptr;
      }
      break;
    case PlaneStates::Controlled: break;
  }
}

void Plane::EnterDying() {
  PlayLoop(m_Dying);
  if (cameraController) cameraController->ChangeStatus(CameraController::CameraStates::GameEnd);
  // Keeps scripted scenes out: CustomEvents_Begin and CustomEvents_End return early on this flag,
  // so they cannot turn a falling aircraft back to Idle or Controlled.
  dead = true;
  if (stageManager) stageManager->GameOver();
  summonFlagShown = false;
  ClearBuffs();
  // The id is kept because StepDying stops this sound when the aircraft strikes the ground.
  if (m_FallClip && AudioManager::HasInstance()) fallSoundId = AudioManager::Instance().PlaySound(m_FallClip.Get());
}

void Plane::EnterDead(const std::any& param) {
  if (const auto* hit = std::any_cast<engine::RaycastHit>(&param)) {
    // Lays the wreck along the slope. A flat floor's normal points up at 90 degrees and gives roll
    // 0; a normal at 100 degrees gives roll 10. Without a hit the roll stays as it was.
    const float a = std::atan2(hit->normal.y, hit->normal.x) * kRadToDeg;
    SetRoll(std::fabs(a) - 90);
  }
  // Played once and not looped, since StepDead waits for the track to complete before it reports
  // the end.
  if (engine::SkeletonAnimation* skeleton = SkeletonAnimation(); skeleton && skeleton->valid())
    skeleton->SetAnimation(0, m_Death, false);
  deadNotified = false;
  summonFlagShown = false;
  ClearBuffs();
  if (AudioManager::HasInstance()) AudioManager::Instance().StopMusic();
  PlayClip(m_CrashClip);
  TurnOnParticles(m_Explosion);
  CrashExplosion();
}

// Every live enemy in the square around the crash takes the blast, each with its own draw.
void Plane::CrashExplosion() {
  if (!stageManager) return;
  const float range = static_cast<float>(m_ExplosionRange);
  PlaneShootObject::Blast(stageManager->Enemies, position(), range, range, static_cast<float>(m_ExplosionDamage),
                          static_cast<float>(m_ExplosionForce), this);
}

void Plane::Update() { StepState(); }

// ShowUp, Dying, Dead, GoOut and EventMove skip Upkeep, so buffs, energy, weapon cooldowns and
// faults are not advanced from here during them. Where Upkeep does run, it comes before the
// state's own movement.
void Plane::StepState() {
  const float dt = engine::Time::deltaTime();
  switch (states) {
    case PlaneStates::ShowUp: StepShowUp(dt); break;
    case PlaneStates::Controlled:
      Upkeep(true);
      StepControlled(dt);
      break;
    case PlaneStates::Bounce:
      Upkeep(true);
      SetRoll(0);
      PlayLoop(m_IdleAnim);
      StepBounce(dt);
      break;
    case PlaneStates::GotHit: {
      Upkeep(true);
      float angle = GetEulerRoll();
      ResetAngle(angle);
      StepGotHit(dt);
      break;
    }
    case PlaneStates::Dying: StepDying(dt); break;
    case PlaneStates::Dead: StepDead(); break;
    case PlaneStates::GoOut: StepGoOut(dt); break;
    case PlaneStates::EventMove: StepEventMove(); break;
    case PlaneStates::Idle: Upkeep(false); break;
  }
}

// The per-frame upkeep of the flying states; Idle keeps only the flag, buffs and energy.
void Plane::Upkeep(bool withWeaponsAndFaults) {
  const float dt = engine::Time::deltaTime();
  UpdateSummonFlag(dt);
  UpdateBuffs(dt);
  if (withWeaponsAndFaults) UpdateWeaponCooldown();
  UpdateEnergy();
  if (withWeaponsAndFaults) UpdateFaults();
}

void Plane::UpdateSummonFlag(float dt) {
  // The counter runs only while the flag is up, so a hidden flag uses up none of its time.
  if (!summonFlagShown) return;
  summonFlagCounter -= dt;
  if (summonFlagCounter > 0) return;
  summonFlagShown = false;
  if (engine::SpriteRenderer* flag = m_SummonFlag.Get()) flag->setEnabled(false);
}

void Plane::StepShowUp(float dt) {
  engine::Transform& t = gameObject()->transform();
  t.Translate({kShowUpSpeed * dt, 0, 0});
  // The fly-in ends at world x = 0. From x = -36 at 36 units per second it lasts one second; a
  // start at or past 0 ends it on the first frame.
  if (t.position().x < 0) return;
  ChangeStatus(PlaneStates::Controlled);
  if (cameraController) cameraController->ChangeStatus(CameraController::CameraStates::Moving);
  // Stamped at the hand-over so that the time since the last shot does not include the fly-in.
  lastShootBulletTime = engine::Time::time();
  if (stageManager && stageManager->StageId() == 1) stageManager->ChangeStatus(BattleWorld::StageManagerStates::Tutorial);
}

void Plane::StepDying(float dt) {
  SetRoll(-45);
  // The fall has a constant pace: m_Gravity is used as a speed here, not as an acceleration. At 30
  // and a frame of 0.02 s the aircraft drops 0.6 units. Forward motion uses the plain speed
  // without speedScale.
  const engine::Vector3 step{speed * dt, -m_Gravity * dt, 0};
  const engine::Vector3 o = position();
  const float len = std::sqrt(step.x * step.x + step.y * step.y);
  // A frame with no elapsed time gives a zero step, and dividing by its length below would give no
  // valid direction.
  if (len > 0) {
    // Sweeps the aircraft's whole radius along the step, so a long frame cannot carry it through
    // the ground between two positions.
    const auto hit = engine::Physics::SphereCast(o, static_cast<float>(m_Radius), step / len, len, m_GroundLayer);
    if (hit) {
      if (fallSoundId && AudioManager::HasInstance()) AudioManager::Instance().StopSound(fallSoundId);
      // The contact travels with the state change, as EnterDead needs its normal. The return
      // leaves the aircraft where this step began, which is also where the crash blast is centred.
      ChangeStatus(PlaneStates::Dead, *hit);
      return;
    }
  }
  gameObject()->transform().setPosition(o + step);
}

// Over is reported once, when the crash animation has played (at once without a skeleton).
void Plane::StepDead() {
  if (deadNotified) return;
  engine::SkeletonAnimation* skeleton = SkeletonAnimation();
  // Stays null without a valid skeleton or a current track, and the end is then reported on this
  // very frame.
  const engine::TrackEntry* current = skeleton && skeleton->valid() ? skeleton->state().GetCurrent(0) : nullptr;
  if (current && !current->IsComplete()) return;
  // Set before the call, so Over goes out once per entry into Dead even if the battle reacts at
  // once.
  deadNotified = true;
  if (stageManager) stageManager->ChangeStatus(BattleWorld::StageManagerStates::Over);
}

void Plane::StepGoOut(float dt) {
  float angle = GetEulerRoll();
  ResetAngle(angle);
  engine::Vector3 p = position();
  // Eases the height towards the middle line without overshooting: 15 units away at a pace of 30
  // takes half a second, while x keeps moving on.
  p.y = engine::Mathf::MoveTowards(p.y, Cfg::PlaneMiddleLine, m_Gravity * dt);
  p.x += kShowUpSpeed * dt;
  gameObject()->transform().setPosition(p);
  const float cx = cameraController ? cameraController->X() : 0;
  // The camera sits mid-screen, so a full screen width past it puts the aircraft half a width
  // beyond the edge before it stops.
  if (p.x >= cx + static_cast<float>(Cfg::ScreenUnitsWidth())) ChangeStatus(PlaneStates::Idle);
}

// Scripted moves run while time is frozen, so they advance a fixed step a frame.
void Plane::StepEventMove() {
  const engine::Vector3 p = position();
  const engine::Vector3 to = eventTarget - p;
  const float sqrDist = to.x * to.x + to.y * to.y;
  const float step = speed * kEventStepSeconds;
  // Compares squares to spare a root. Once a step covers the rest of the way the aircraft is set
  // exactly on the target, so it neither overshoots nor swings around it; with speed 60 a step is
  // 1.02 units. A target equal to the position arrives here too.
  if (step * step >= sqrDist) {
    gameObject()->transform().setPosition(eventTarget);
    // The callback is taken out and the state set to Idle before it is called, because it may
    // start the next scripted move. Clearing or changing state afterwards would wipe out that new
    // move.
    EventCallback done = std::move(eventCallback);
    eventCallback = nullptr;
    ChangeStatus(PlaneStates::Idle);
    if (done) done();
    return;
  }
  gameObject()->transform().setPosition(p + PlanarUnit(to) * step);
}

// ---- Damage -----------------------------------------------------------------------------------

bool Plane::TakeHit(uint32_t damage, bool reactsInGotHit) {
  // True tells the caller to push the aircraft. False covers a refused hit and a fatal one, but
  // also a hit in a state that does not react, such as Bounce, where the loss and the camera shake
  // still count.
  if (currentHp <= 0 || !stageManager || !stageManager->IsPlaying() || IsInvincible()) return false;
  const float before = currentHp;
  // In float: an armour above the damage must not wrap round to a huge loss.
  const float loss = std::max(1.0f, static_cast<float>(damage) - armor);
  currentHp = std::max(0.0f, currentHp - loss);
  if (cameraController) cameraController->Shake();
  // Plain hits react only in Controlled. Arrows and explosions pass reactsInGotHit, so they can
  // renew a push that is still running.
  const bool reacts = states == PlaneStates::Controlled || (reactsInGotHit && states == PlaneStates::GotHit);
  if (currentHp > 0 && reacts) {
    // The chance of a fault is the share of the remaining hit points this hit took: 20 off 100
    // gives about 20 percent, the same 20 off 40 about 50.
    if (engine::Random::Value() > currentHp / before) GenerateFault();
    RefreshBloodBar();
    return true;
  }
  // A falling aircraft can still have hit points when Timeout started the fall. Entering Dying
  // again would repeat the GameOver call and the fall sound, so the states are checked as well as
  // the hit points.
  if (currentHp <= 0) {
    // A hit while already going down is not a second death.
    if (states == PlaneStates::Dying || states == PlaneStates::Dead) return false;
    if (stageManager) stageManager->SetBloodBar(0.01f);
    ChangeStatus(PlaneStates::Dying);
  }
  return false;
}

void Plane::KnockBack(engine::Vector3 direction, float force) {
  // A force of 60 pushes 9 units. fabs keeps a negative force from reversing the direction, which
  // the caller alone decides.
  ChangeStatus(PlaneStates::GotHit, GotHitShiftInfo{direction, std::fabs(force) * kPushShare});
}

void Plane::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (!TakeHit(damage, false)) return;
  const engine::Vector3 p = position();
  // The push leads away from the source. With no source it leads back towards the middle line:
  // down from above it, otherwise up.
  engine::Vector3 dir;
  if (source) dir = (p - source->position()).Normalized();
  else dir = p.y > Cfg::PlaneMiddleLine ? engine::Vector3{0, -1, 0} : engine::Vector3{0, 1, 0};
  KnockBack(dir, _force);
}

void Plane::ApplyArrowDamage(uint32_t damage, AttackableObject* source, float _force) {
  // Without the flight segment the push comes from the source as in a plain hit.
  const engine::Vector3 from = source ? source->position() : position() - engine::Vector3{1, 0, 0};
  // With no source the segment starts one unit to the left of the aircraft, so the push goes to
  // the right.
  ApplyArrowDamage(damage, _force, from, position(), nullptr, false, source);
}

void Plane::ApplyArrowDamage(uint32_t damage, float force, engine::Vector3 startPoint, engine::Vector3 endPoint,
                             engine::Transform* arrowTransform, bool shootShield, AttackableObject* source) {
  (void)arrowTransform, (void)shootShield, (void)source;
  if (!TakeHit(damage, true)) return;
  KnockBack((endPoint - startPoint).Normalized(), force);
}

void Plane::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  (void)source;
  // The push runs from the blast's centre through the aircraft; where the source stands plays no
  // part.
  if (!TakeHit(damage, true)) return;
  KnockBack((position() - explosionPoint).Normalized(), _force);
}

// The fire fault's burn: no armour, no minimum, no fault chance, no push.
void Plane::ApplyFireDamage(uint32_t damage) {
  if (currentHp <= 0 || !stageManager || !stageManager->IsPlaying() || IsInvincible()) return;
  currentHp = std::max(0.0f, currentHp - static_cast<float>(damage));
  if (cameraController) cameraController->Shake();
  // A burn that leaves hit points changes no state, so the player keeps control while it goes on.
  if (currentHp > 0) {
    if (states == PlaneStates::Controlled) RefreshBloodBar();
    return;
  }
  if (states == PlaneStates::Dying || states == PlaneStates::Dead) return;
  if (stageManager) stageManager->SetBloodBar(0.01f);
  ChangeStatus(PlaneStates::Dying);
}

// ---- Scripted events --------------------------------------------------------------------------

// A plane already going down stays out of the events.
void Plane::CustomEvents_Begin() {
  if (dead) return;
  ChangeStatus(PlaneStates::Idle);
  // Game time stands still during a scene, so the skeleton must run on unscaled time to keep
  // moving. CustomEvents_End switches it back, which makes the two calls a pair.
  if (engine::SkeletonAnimation* s = SkeletonAnimation()) s->unscaledTime = true;
}

void Plane::CustomEvents_End() {
  if (dead) return;
  ChangeStatus(PlaneStates::Controlled);
  if (engine::SkeletonAnimation* s = SkeletonAnimation()) s->unscaledTime = false;
}

void Plane::CustomEvents_Move(float x, float y, EventCallback callback) {
  // The move ends in Idle and not in Controlled, so several moves can follow one another before
  // CustomEvents_End gives control back.
  ChangeStatus(PlaneStates::EventMove, EventMoveInfo{x, y, std::move(callback)});
}

void Plane::CustomEvents_BeginTalk(const std::string& speakContent) {
  // Stored even when the template has no bubble, so TalkText still reports the current line.
  talkText = speakContent;
  // Without a camera the world origin stands in for the middle of the screen when the bubble's
  // side is chosen.
  const engine::Vector3 camera = cameraController ? cameraController->gameObject()->transform().position() : engine::Vector3{};
  if (ActorTalking* talk = m_Talking.Get()) talk->Show(speakContent, TalkSide(position(), camera));
}

void Plane::CustomEvents_EndTalk() {
  talkText.clear();
  if (ActorTalking* talk = m_Talking.Get()) talk->Hide();
}
