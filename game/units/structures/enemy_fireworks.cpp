/*
 * Waits in Idle for a first target and then alternates between Shoot and Up. Shoot plays the
 * launch animation when the cooldown allows, and the end of that animation moves on to Up. Up
 * carries the rocket upward until its time runs out or an air target is near, then explodes it and
 * returns to Shoot. One rocket object and one burst effect serve all launches.
 */
#include "game/units/structures/enemy_fireworks.h"

#include "engine/core/random.h"
#include "game/aircraft/plane.h"
#include "game/battle/battle_world.h"
#include "game/units/base/fly_base.h"

using EnemyFireworksStatus::EnemyFireworksStutes;

namespace {
bool WithinOnBothAxes(const AttackableObject* o, engine::Vector3 at, float range) {
  const engine::Vector3 p = o->position();
  // The test is a square, not a circle: with Radius 1 and range 2 the reach is 3, and a target off
  // by 3 on both axes counts although it is about 4.2 away.
  const float reach = o->Radius + range;
  return std::fabs(p.x - at.x) <= reach && std::fabs(p.y - at.y) <= reach;
}
}  // namespace

EnemyFireworks::EnemyFireworks(const EnemyFireworks& o)
    : engine::ComponentOf<EnemyFireworks, StructureFrame<EnemyFireworks, EnemyFireworksStutes, 3>>(o),
      m_ShootAni(o.m_ShootAni), m_ShootEffect(o.m_ShootEffect), m_BombEffect(o.m_BombEffect) {}

void EnemyFireworks::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_ShootAni", m_ShootAni);
  v.Field("m_ShootEffect", m_ShootEffect);
  v.Field("m_BombEffect", m_BombEffect);
}

void EnemyFireworks::Start() {
  m_SkillCD = 2;
  mDamageRadius = std::fabs(gameObject()->transform().localScale().x) * 30;
  StartStructure();
  InitializeActor(m_Side);
  Make<IdleStatus>(EnemyFireworksStutes::Idle);
  shootStatus = Make<ShootStatus>(EnemyFireworksStutes::Shoot);
  Make<UpStatus>(EnemyFireworksStutes::Up);
  ChangeStatus(EnemyFireworksStutes::Idle);
  if (engine::GameObject* rocket = m_ShootEffect.Get()) rocket->SetActive(false);
  if (Effect* burst = m_BombEffect.Get()) burst->gameObject()->SetActive(false);
}

AttackableObject* EnemyFireworks::GetAirTarget(float _range, engine::Vector3 _position) {
  if (!stageManager) return nullptr;
  if (Plane* plane = stageManager->GetPlane(); plane && !plane->dead && WithinOnBothAxes(plane, _position, _range))
    return plane;
  for (const auto& ref : stageManager->Enemies) {
    AttackableObject* e = ref.Get();
    // Enemies also holds ground units; the cast to FlyBase passes over them.
    if (e && !e->dead && dynamic_cast<FlyBase*>(e) && WithinOnBothAxes(e, _position, _range)) return e;
  }
  return nullptr;
}

void EnemyFireworks::HandleAnimationComplete(const std::string& animationName) {
  // The state is tested too, so a completion reported outside Shoot cannot restart a flight.
  if (animationName == m_ShootAni && GetStates() == EnemyFireworksStutes::Shoot) shootStatus->ShootAniOver();
}

void EnemyFireworks::IdleStatus::Update() {
  Sink();
  owner.FindTargets(true, 0, 1, false);
  AttackableObject* t = owner.GetTarget(0);
  if (t && !t->dead) owner.ChangeStatus(EnemyFireworksStutes::Shoot);
}

void EnemyFireworks::ShootStatus::Update() {
  if (!owner.IsSkillTime()) return;
  // The launch plays slower with a longer cooldown, so one launch fills one cycle.
  owner.SetAnimationTimeScale(1 / owner.SkillCD());
  owner.SetAnimation(owner.m_ShootAni);
  // The cooldown runs from the start of the launch, so the rocket's flight time counts towards it.
  owner.SkillTimeOut(engine::Time::time());
}

void EnemyFireworks::UpStatus::Enter(std::any) {
  if (engine::GameObject* rocket = owner.m_ShootEffect.Get()) {
    engine::Transform& t = rocket->transform();
    const engine::Vector3 p = t.position();
    // The last flight left the rocket high up, so each launch puts it back to height 0 and keeps
    // its x and z.
    t.setPosition({p.x, 0, p.z});
    rocket->SetActive(true);
  }
  // At speed 30 a life of 0.8 to 1.5 seconds lets the rocket climb about 24 to 45 units.
  lifeTime = engine::Random::Range(minTime, maxTime);
  timeOut = engine::Time::time();
}

void EnemyFireworks::UpStatus::Update() {
  engine::GameObject* rocket = owner.m_ShootEffect.Get();
  // Without a rocket object the point is taken afresh from the launcher on each step, so it does
  // not climb.
  engine::Vector3 at = rocket ? rocket->transform().position() : owner.position();
  if (engine::Time::time() - timeOut > lifeTime) {
    Burst(at);
    return;
  }
  at.y += static_cast<float>(speed) * engine::Time::deltaTime();
  if (rocket) rocket->transform().setPosition(at);
  AttackableObject* near = owner.GetAirTarget(2, at);
  if (near && !near->dead) Burst(at);
}

void EnemyFireworks::UpStatus::Burst(engine::Vector3 at) {
  if (engine::GameObject* rocket = owner.m_ShootEffect.Get()) rocket->SetActive(false);
  if (Effect* burst = owner.m_BombEffect.Get()) {
    burst->gameObject()->SetActive(true);
    // The state object outlives the flight, so the flag holds from launch to launch: the first
    // burst initializes the effect, later ones only show it again.
    if (effectIsInit) {
      burst->Show(at);
    } else {
      effectIsInit = true;
      burst->Initialize(at);
    }
  }
  owner.Explode(at, owner.AtkValue());
  // Comes last, after the explosion has used the burst point; Shoot then waits for the cooldown.
  owner.ChangeStatus(EnemyFireworksStutes::Shoot);
}
