/*
 * Runs the balloon as a small state machine: each status steers or pushes the transform per frame,
 * and the class feeds it with hits, story events and animation ends. Hits go through the base
 * damage call first, then Shove reads the remaining health and picks GotHit or Dead. A push ends
 * back in Move, while Dead starts the sinking. Riders are listed for the stage at setup, told when
 * the balloon dies and left behind before it is destroyed.
 */
#include "game/units/flyers/enemy_balloon.h"

#include "game/core/cfg.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"
#include "game/units/flyers/floating_push.h"
#include "game/units/structures/carried_units.h"

using EnemyBalloonStatus::EnemyBalloonStates;

// deadStatus is left out on purpose of the copied members: it points at the source's own status,
// so it stays null here until Start makes one for the copy.
EnemyBalloon::EnemyBalloon(const EnemyBalloon& o)
    : engine::ComponentOf<EnemyBalloon, StructureFrame<EnemyBalloon, EnemyBalloonStates, 4>>(o), FlyBase(o),
      m_ActorParent(o.m_ActorParent), m_Children(o.m_Children) {}

void EnemyBalloon::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_ActorParent", m_ActorParent);
  v.Field("m_Children", m_Children);
}

std::vector<Actor*> EnemyBalloon::InitStageData(BattleWorld* _stageManager) {
  stageManager = _stageManager;
  return ListRiders(m_Children);
}

void EnemyBalloon::Start() {
  InitializeActor(m_Side);
  namespace BS = EnemyBalloonStatus;
  Make<BS::IdleStatus>(EnemyBalloonStates::Idle);
  Make<BS::MoveStatus>(EnemyBalloonStates::Move);
  Make<BS::GotHitStatus>(EnemyBalloonStates::GotHit);
  deadStatus = Make<BS::DeadStatus>(EnemyBalloonStates::Dead);
  StartStructure();
  ChangeStatus(EnemyBalloonStates::Move);
}

void EnemyBalloon::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  Actor::ApplyDamage(damage, source, _force);
  // The push grows with the size of the force, whatever its sign: a force of 20 gives 1.5 x 20 =
  // 30 units.
  Shove(FloatingPush::FromSource(source, position(), FloatingPush::kFar * std::fabs(_force)));
}

void EnemyBalloon::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  Shove(FloatingPush::FromBlast(explosionPoint, position(), FloatingPush::kFar * std::fabs(_force)));
}

void EnemyBalloon::Shove(const GotHitShiftInfo& push) {
  if (currentHp > 0) {
    // A balloon already being pushed takes the damage but keeps its first push; the new one is
    // dropped.
    if (GetStates() != EnemyBalloonStates::GotHit) ChangeStatus(EnemyBalloonStates::GotHit, push);
  } else {
    ChangeStatus(EnemyBalloonStates::Dead);
  }
}

void EnemyBalloon::Dead() {
  if (dead) return;
  // Riders are told before the base call, and the guard above keeps a second call from telling
  // them again.
  TellRidersParentDead(m_Children);
  Actor::Dead();
}

void EnemyBalloon::DestroyObj() {
  LeaveRidersBehind(m_ActorParent.Get(), m_Children);
  Actor::DestroyObj();
}

void EnemyBalloon::CustomEvents_Begin() {
  if (dead) return;
  PlayLoop(m_Idle);
  SetUnscaledTime(true);
}

void EnemyBalloon::CustomEvents_End() {
  if (dead) return;
  ChangeStatus(EnemyBalloonStates::Move);
  SetUnscaledTime(false);
}

void EnemyBalloon::HandleAnimationComplete(const std::string& animationName) {
  if (animationName == m_Dead) deadStatus->AniPlayOver();
}

namespace EnemyBalloonStatus {

void IdleStatus::Enter(std::any) { owner.PlayLoop(owner.m_Idle); }

void MoveStatus::Enter(std::any) { owner.PlayLoop(owner.m_Idle); }

void MoveStatus::Update() {
  const float h = owner.Height;
  const float y = owner.position().y;
  // Between the two limits the vector is left as it was, which makes the zig-zag and lets it
  // resume after a hit. With a half height of 100 and h of 20, it turns down above 80 and up below
  // 20. The vector is not normalised, so the speed applies in full to both axes.
  if (y > Cfg::HalfScreenUnitsHeight - h) mMoveVector = {1, -1, 0};
  else if (y < h) mMoveVector = {1, 1, 0};
  owner.gameObject()->transform().Translate(mMoveVector * (owner.Speed() * engine::Time::deltaTime()));
}

void GotHitStatus::Enter(std::any param) {
  owner.PlayLoop(owner.m_Idle);
  // The cast throws unless a GotHitShiftInfo was passed, so GotHit must be entered with a push.
  info = std::any_cast<GotHitShiftInfo>(param);
}

void GotHitStatus::Update() {
  const BattleWorld* sm = owner.GetStageManager();
  const CameraController* cam = sm ? sm->GetCameraController() : nullptr;
  engine::Transform& t = owner.gameObject()->transform();
  engine::Vector3 p = t.position();
  velocity = FloatingPush::Step(info, cam ? cam->Velocity() : engine::Vector3{}, engine::Time::deltaTime(), p);
  t.setPosition(p);
  const float h = owner.Height;
  // Leaving the height band cuts the push short, since Move uses the same limits and steers back
  // inside.
  if (p.y > Cfg::HalfScreenUnitsHeight - h || info.magnitude <= 0 || p.y < h) owner.ChangeStatus(EnemyBalloonStates::Move);
}

void DeadStatus::Enter(std::any) {
  isPlayOver = false;
  isCreateGold = false;
  owner.PlayOnce(owner.m_Dead);
  // A figure without the death animation has nothing to sink through.
  if (!owner.HasAnimation(owner.m_Dead)) isPlayOver = true;
  owner.Dead();
  gravity = -50;
  owner.PlayClip(owner.DeadClip());
}

void DeadStatus::Update() {
  if (isPlayOver) return;
  // The value is a steady speed, not an acceleration: a frame of 0.02 s sinks the balloon by 1
  // unit.
  owner.MoveBy(engine::Vector3{0, gravity, 0} * engine::Time::deltaTime());
  if (isCreateGold || owner.mSide() == Side::Justice) return;
  isCreateGold = true;
  owner.CreateBonus();
}

}  // namespace EnemyBalloonStatus
