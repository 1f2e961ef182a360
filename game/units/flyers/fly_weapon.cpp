/*
 * Flies a placed missile along a path tested step by step, and hands the hit to its kind. Fly
 * turns the placement angle into a velocity once, then moves, and each step is tested before the
 * transform is written. IsCollidedOnStep stores the target and both ends of the step; on a hit
 * Dead follows, and its ApplyTargetDamage may use those stored values. The fire bolt and the spear
 * differ in speed, in how they turn and in what that call does.
 */
#include "game/units/flyers/fly_weapon.h"

#include "engine/core/random.h"
#include "engine/core/round.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/core/scene_helpers/particles_turning.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"

using FlyWeaponStatus::FyWeaponStates;

namespace {
constexpr float kDegrees = 57.29578f;

// The first live flyer of the list whose box the step crosses.
AttackableObject* FirstFlyerOnStep(const std::vector<engine::Ref<AttackableObject>>& list, engine::Vector3 a,
                                   engine::Vector3 b) {
  for (const auto& ref : list) {
    AttackableObject* o = ref.Get();
    if (o && !o->dead && dynamic_cast<FlyBase*>(o) && o->IsCollided(a, b)) return o;
  }
  return nullptr;
}
}  // namespace

FlyWeapon::FlyWeapon(const FlyWeapon& o)
    : engine::ComponentOf<FlyWeapon, StructureFrame<FlyWeapon, FyWeaponStates, 2>>(o), FlyBase(o),
      m_IsGravity(o.m_IsGravity) {}

void FlyWeapon::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_IsGravity", m_IsGravity);
}

void FlyWeapon::Start() {
  InitializeActor(m_Side);
  StartStructure();
  Make<FlyStatus>(FyWeaponStates::Fly);
  Make<DeadStatus>(FyWeaponStates::Dead);
  ChangeStatus(FyWeaponStates::Fly);
  // Runs after Fly is entered, and the fire bolt reads its placement angle here, so nothing before
  // it may turn the object.
  Init();
}

float FlyWeapon::PlacedAngle() const { return gameObject()->transform().localEulerAngles().z; }

bool FlyWeapon::PositionIsTrue(AttackableObject* _target, Side _side) {
  if (!_target) return false;
  const engine::Vector3 t = _target->position(), me = position();
  if (_side == Side::Justice && t.x < me.x) return false;
  if (_side == Side::Evil && t.x > me.x) return false;
  // Tests the target's left edge against the right edge of the view: with the camera at 100, a
  // half width of 200 and a radius of 10, a target counts up to x = 310.
  return t.x - _target->Radius - GetCameraPosition().x <= static_cast<float>(Cfg::HalfScreenUnitsWidth());
}

bool FlyWeapon::IsCollidedOnStep(engine::Vector3 lastPosition, engine::Vector3 currPosition) {
  // Stored before any early return, because the spear later uses both points for its hit mark and
  // its damage.
  mLastPosition = lastPosition;
  mCurrPosition = currPosition;
  if (!stageManager) return false;
  AttackableObject* hit = nullptr;
  if (Plane* plane = stageManager->GetPlane(); plane && plane->IsCollided(lastPosition, currPosition)) hit = plane;
  if (!hit) hit = FirstFlyerOnStep(stageManager->Enemies, lastPosition, currPosition);
  if (!hit) hit = FirstFlyerOnStep(stageManager->Neutrals, lastPosition, currPosition);
  // Overwritten on each tested step, so a miss clears the target.
  mTargetObj = hit;
  return hit != nullptr;
}

void FlyWeapon::FlyStatus::Enter(std::any) {
  engine::Vector3 dir{-1, 0, 0};
  if (const float theta = owner.PlacedAngle(); theta != 0) {
    // Placement angles are measured from facing left: 180 flies right, 90 flies straight down. The
    // spear later overwrites the same z angle with its true heading, so entering Fly again would
    // read it wrongly.
    const float a = (theta - 180) / kDegrees;
    dir = {std::cos(a), std::sin(a), 0};
  }
  MoveCector = dir * owner.Speed();
}

void FlyWeapon::FlyStatus::Update() {
  const float dt = engine::Time::deltaTime();
  const float g = owner.m_IsGravity ? -100 * dt : 0;
  // Half of the frame's speed change goes into the step and the whole of it into the velocity
  // afterwards, which gives the exact curve of a steady fall. From level flight with dt 0.1, g is
  // -10, the step drops 0.5 and the next frame starts at -10.
  const engine::Vector3 step = engine::Vector3{MoveCector.x, MoveCector.y + g / 2, MoveCector.z} * dt;
  // A frozen step (time stopped) keeps the weapon's heading.
  if (step.x != 0 || step.y != 0) owner.SetRotion(step);
  engine::Transform& t = owner.gameObject()->transform();
  const engine::Vector3 from = t.position();
  // On a hit the transform stays at the start of the step; only mCurrPosition holds the far end.
  if (owner.IsCollidedOnStep(from, from + step)) {
    owner.ChangeStatus(FyWeaponStates::Dead);
    return;
  }
  t.setPosition(from + step);
  MoveCector.y += g;
}

void FlyWeapon::DeadStatus::Enter(std::any) {
  owner.Dead();
  owner.ApplyTargetDamage();
  owner.PlayClip(owner.m_DeadClip);
}

// ---- Fire bolt ----------------------------------------------------------------------------

void FlyWeapon_Fire::VisitFields(engine::FieldVisitor& v) {
  FlyWeapon::VisitFields(v);
  v.Field("m_FireObj", m_FireObj);
  v.Field("m_HitEffect", m_HitEffect);
}

void FlyWeapon_Fire::InitData(int id) {
  Actor::InitData(id);
  // Set after the base call, so these speeds stand whatever the base put there.
  m_Speed = m_MaxSpeed = 120;
}

void FlyWeapon_Fire::Init() {
  engine::GameObject* flame = m_FireObj.Get();
  if (!flame) return;
  flame->SetActive(true);
  const float theta = PlacedAngle();
  // These ranges are the placements whose flight has a rightward part. An angle of 120 gives -60
  // with the flag false; an angle of 30 flies left and gives -30 with the flag true.
  const bool rightward = (theta > 90 && theta <= 270) || (theta > -270 && theta <= -90);
  const float angle = rightward ? theta - 180 : -theta;
  ParticlesOrientation::SetRotation(*flame, angle, !rightward);
}

void FlyWeapon_Fire::ApplyTargetDamage() {
  if (engine::GameObject* flame = m_FireObj.Get()) flame->SetActive(false);
  const engine::Vector3 p = position();
  if (Effect* hit = m_HitEffect.Get()) {
    hit->gameObject()->SetActive(true);
    hit->Initialize(p);
  }
  // The burst is centred on the bolt's own position, the last point before the hit, and does not
  // use the stored target.
  Explode(p, AtkValue() * ForceValue());
}

// ---- Spear --------------------------------------------------------------------------------

void FlyWeapon_Spear::InitData(int id) {
  Actor::InitData(id);
  m_Speed = m_MaxSpeed = 150;
}

void FlyWeapon_Spear::SetRotion(engine::Vector3 offset) {
  engine::Transform& t = gameObject()->transform();
  const engine::Vector3 e = t.localEulerAngles();
  // Takes the step's direction as the angle, so under gravity the tip sinks with the path: a step
  // of (3, -3) gives -45 degrees.
  t.setLocalEulerAngles({e.x, e.y, std::atan2(offset.y, offset.x) * kDegrees});
}

void FlyWeapon_Spear::ApplyTargetDamage() {
  if (stageManager)
    if (ObjectPool* pool = stageManager->GetObjectPool()) pool->CreateArrowHit(mCurrPosition);
  // The spear vanishes even when the target reference no longer resolves; only the damage below
  // needs it.
  gameObject()->SetActive(false);
  AttackableObject* target = mTargetObj.Get();
  if (!target) return;
  // An attack of 10, a force of 2 and a rate of 1.12 give 22.4, which is rounded to 22.
  const double roll = static_cast<double>(AtkValue()) * ForceValue() *
                      engine::Random::Range(Cfg::RandomAttackMinRate, Cfg::RandomAttackMaxRate);
  target->ApplyArrowDamage(engine::RoundHalfToEvenToUInt(roll), ForceValue(), mLastPosition, mCurrPosition,
                           &gameObject()->transform(), false, nullptr);
}
