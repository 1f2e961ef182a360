/*
 * Drives a ramming flyer through Fly, Ready and Charge, with GotHit and Dead as interruptions.
 * Both flying statuses move through FlyStep, which tests the path for a ram before it writes the
 * new position. A ram calls the bird's own ApplyDamage, so the status may change in the middle of
 * a step, and code after FlyStep has to check its answer. Fly stores the direction to a target,
 * and Charge follows that line without aiming again.
 */
#include "game/units/flyers/enemy_bird.h"

#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor_group.h"
#include "game/units/flyers/floating_push.h"

using EnemyBirdStatus::EnemyBirdStates;

namespace {
// Degrees in one radian; multiplying turns radians into degrees, dividing does the reverse.
constexpr float kDegrees = 57.29578f;

float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// A vector given in the object's own axes (turned by its z rotation), in world axes.
engine::Vector3 AlongOwnAxes(const engine::Transform& t, engine::Vector3 v) {
  // At a z rotation of 90 degrees the vector (0, -1, 0) becomes (1, 0, 0).
  const float a = t.eulerAngles().z / kDegrees;
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}
}  // namespace

// The charge direction and readyStatus keep their defaults in a copy; the pointer belongs to the
// source's status, and Start sets the copy's own.
EnemyBird::EnemyBird(const EnemyBird& o)
    : engine::ComponentOf<EnemyBird, StructureFrame<EnemyBird, EnemyBirdStates, 5>>(o), FlyBase(o), m_Fly(o.m_Fly),
      m_Ready(o.m_Ready), m_Charge(o.m_Charge), m_isCharge(o.m_isCharge) {}

void EnemyBird::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_Fly", m_Fly);
  v.Field("m_Ready", m_Ready);
  v.Field("m_Charge", m_Charge);
  v.Field("m_isCharge", m_isCharge);
}

void EnemyBird::Start() {
  InitializeActor(m_Side);
  StartStructure();
  Make<FlyStatus>(EnemyBirdStates::Fly);
  readyStatus = Make<ReadyStatus>(EnemyBirdStates::Ready);
  Make<ChargeStatus>(EnemyBirdStates::Charge);
  Make<GotHitStatus>(EnemyBirdStates::GotHit);
  Make<DeadStatus>(EnemyBirdStates::Dead);
  ChangeStatus(EnemyBirdStates::Fly);
}

AttackableObject* EnemyBird::GetAirTarget() {
  if (!stageManager) return nullptr;
  const engine::Vector3 me = position();
  // Squared range against squared distance gives the same answer without a square root.
  const float r2 = m_EngageRange * m_EngageRange;
  const bool left = FacesLeft();
  auto aheadAndNear = [&](const AttackableObject* o) {
    const float x = o->position().x;
    // The strict comparison also keeps the bird from finding itself in the enemy list, as its own
    // x is never ahead of itself.
    return (left ? x < me.x : x > me.x) && SqrDistance(o->position(), me) <= r2;
  };
  if (Plane* plane = stageManager->GetPlane(); plane && !plane->dead && aheadAndNear(plane)) return plane;
  // List order decides here, not distance: the first enemy that fits is taken even if a later one
  // is nearer.
  for (const auto& ref : stageManager->Enemies) {
    AttackableObject* e = ref.Get();
    if (e && !e->dead && dynamic_cast<FlyBase*>(e) && aheadAndNear(e)) return e;
  }
  return nullptr;
}

bool EnemyBird::IsCollidedOnStep(engine::Vector3 lastPosition, engine::Vector3 currPosition) {
  if (!stageManager) return false;
  // The ram deals weight times attack: a weight of 2 and an attack of 30 give 60. The other side
  // answers with its weight scaled by CollisionRatio, so at a ratio of 0.5 a weight of 4 and an
  // attack of 10 give 20 back.
  const float myRam = weight * AtkValue();
  if (Plane* plane = stageManager->GetPlane(); plane && plane->IsCollided(lastPosition, currPosition)) {
    const float back = plane->weight * Cfg::CollisionRatio;
    plane->ApplyDamage(TruncatedDamage(myRam), this, weight);
    ApplyDamage(TruncatedDamage(static_cast<double>(plane->attack) * back), plane, back);
    return true;
  }
  // One list, copied: a ram may kill a soldier, who leaves the live list.
  std::vector<AttackableObject*> candidates;
  for (const auto* list : {&stageManager->GetActorGroupManager().GetActorList(), &stageManager->Actors1, &stageManager->Enemies})
    for (const auto& ref : *list)
      if (AttackableObject* o = ref.Get()) candidates.push_back(o);
  for (AttackableObject* o : candidates) {
    if (o == this || o->dead || !o->IsCollided(lastPosition, currPosition)) continue;
    Actor* unit = o->AsActor();
    // Weight and attack are read before the blow, so the answer is worked out from the state the
    // other object had when it was met.
    const float ownWeight = o->weight;
    // Something that is not an Actor answers with zero damage, yet its weight still sets the force
    // passed to the bird.
    const float ownAttack = unit ? unit->AtkValue() : 0;
    o->ApplyDamage(TruncatedDamage(myRam), this, weight);
    const float back = ownWeight * Cfg::CollisionRatio;
    ApplyDamage(TruncatedDamage(static_cast<double>(back) * ownAttack), o, back);
    return true;
  }
  return false;
}

bool EnemyBird::FlyStep(engine::Vector3 velocity) {
  engine::Transform& t = gameObject()->transform();
  const engine::Vector3 from = t.position();
  const engine::Vector3 next = from + velocity * engine::Time::deltaTime();
  // After a ram the position must not be written: the bird stays at the start of the step, and its
  // status may already be another one.
  if (IsCollidedOnStep(from, next)) return false;
  t.setPosition(next);
  return true;
}

void EnemyBird::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  Actor::ApplyDamage(damage, source, _force);
  // Direct hits use the small factor: a force of 20 pushes 3 units here, while the same force from
  // a blast pushes 30.
  Pushed(FloatingPush::FromSource(source, position(), FloatingPush::kNear * std::fabs(_force)));
}

void EnemyBird::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  Pushed(FloatingPush::FromBlast(explosionPoint, position(), FloatingPush::kFar * std::fabs(_force)));
}

void EnemyBird::Pushed(const GotHitShiftInfo& push) {
  const EnemyBirdStates s = GetStates();
  if (currentHp > 0) {
    // A charge cannot be broken by a push, only by death. A hit during Ready does cancel the
    // wind-up, and the bird goes back to Fly afterwards.
    if (s != EnemyBirdStates::GotHit && s != EnemyBirdStates::Charge) ChangeStatus(EnemyBirdStates::GotHit, push);
  } else {
    ChangeStatus(EnemyBirdStates::Dead);
  }
}

void EnemyBird::CustomEvents_Begin() {
  if (dead) return;
  PlayLoop(m_Fly);
  SetUnscaledTime(true);
}

void EnemyBird::CustomEvents_End() {
  if (dead) return;
  ChangeStatus(EnemyBirdStates::Fly);
  SetUnscaledTime(false);
}

void EnemyBird::HandleAnimationComplete(const std::string& animationName) {
  if (dead) return;
  // The state is checked as well as the name, so a ready animation that ends after the bird has
  // left Ready cannot start a charge.
  if (animationName == m_Ready && GetStates() == EnemyBirdStates::Ready) readyStatus->ReadyOver();
}

void EnemyBird::FlyStatus::Enter(std::any) {
  MoveCector = owner.FacesLeft() ? engine::Vector3{-1, 0, 0} : engine::Vector3{1, 0, 0};
  owner.PlayLoop(owner.m_Fly);
}

void EnemyBird::FlyStatus::Update() {
  if (owner.IsGameOver()) return;
  // A failed step returns at once: the ram may have moved the bird to GotHit or Dead, and going on
  // to Ready would override that.
  if (!owner.FlyStep(MoveCector * owner.Speed()) || !owner.IsCharge()) return;
  AttackableObject* target = owner.GetAirTarget();
  if (!target) return;
  const engine::Vector3 d = target->position() - owner.position();
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The offset is cut to length 1, so MaxSpeed alone sets the charge speed: (-30, -40, 0) has
  // length 50 and becomes (-0.6, -0.8, 0). The flight direction stands in for a zero length, which
  // cannot be divided by.
  owner.mTargetDirction = len > 0 ? d * (1 / len) : MoveCector;
  owner.ChangeStatus(EnemyBirdStates::Ready);
}

void EnemyBird::ReadyStatus::Enter(std::any) { owner.PlayOnce(owner.m_Ready); }

void EnemyBird::ChargeStatus::Enter(std::any) {
  owner.PlayLoop(owner.m_Charge);
  const engine::Vector3 dir = owner.mTargetDirction;
  float a = std::atan2(dir.y, dir.x) * kDegrees;
  // A left-facing figure already points along 180 degrees when unturned, so that half turn is
  // taken off: a charge straight left gives 180 - 180 = 0, no tilt.
  if (owner.FacesLeft()) a -= 180;
  engine::Transform& t = owner.gameObject()->transform();
  const engine::Vector3 e = t.localEulerAngles();
  t.setLocalEulerAngles({e.x, e.y, a});
}

void EnemyBird::ChargeStatus::Update() {
  if (owner.IsGameOver()) return;
  // The answer is not needed here, as nothing follows the step; a bird that survives a ram charges
  // on along the same line next frame.
  owner.FlyStep(owner.mTargetDirction * owner.MaxSpeed());
}

void EnemyBird::GotHitStatus::Enter(std::any param) {
  info = std::any_cast<GotHitShiftInfo>(param);
  owner.PlayOnce(owner.m_GotHit);
}

void EnemyBird::GotHitStatus::Update() {
  const BattleWorld* sm = owner.GetStageManager();
  const CameraController* cam = sm ? sm->GetCameraController() : nullptr;
  engine::Transform& t = owner.gameObject()->transform();
  engine::Vector3 p = t.position();
  FloatingPush::Step(info, cam ? cam->Velocity() : engine::Vector3{}, engine::Time::deltaTime(), p);
  t.setPosition(p);
  // Unlike the balloon's push, this one has no height limits and ends only when its distance is
  // used up.
  if (info.magnitude <= 0) owner.ChangeStatus(EnemyBirdStates::Fly);
}

void EnemyBird::DeadStatus::Enter(std::any) {
  isCreateGold = false;
  owner.Dead();
  owner.PlayOnce(owner.m_Dead);
  owner.PlayClip(owner.m_DeadClip);
}

void EnemyBird::DeadStatus::Update() {
  engine::Transform& t = owner.gameObject()->transform();
  // The fall follows the bird's own down axis, so a tilt left over from a charge slants it.
  t.Translate(AlongOwnAxes(t, engine::Vector3{0, -100, 0} * engine::Time::deltaTime()));
  if (isCreateGold || owner.mSide() == Side::Justice) return;
  // Set before the call, so the bonus comes once although this runs each frame.
  isCreateGold = true;
  owner.CreateBonus();
}
