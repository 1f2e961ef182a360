/*
 * Runs a spear thrower as a state machine: Idle, Walk and Run ask IsAttackTime, which starts
 * RunUp; Throw and Take follow, and TakeOver picks the next state by side. The states decide and
 * move in their Update, while the animation callbacks on the unit release the spear and lead from
 * Throw to Take and out of Take. Throwing stamps AtkTimeOut and IsAttackTime reads it, so the
 * cooldown counts from the moment the spear leaves.
 */
#include "game/units/types/troll_javelin.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/object_pool.h"
#include "game/units/projectiles/lob_solver.h"

using TrollJavelinStatus::TrollJavelinStates;

void TrollJavelin::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_RunUp", m_RunUp);
  v.Field("m_Throw", m_Throw);
  v.Field("m_Take", m_Take);
  // Only the event's name is visited; the pointer atkEventData is looked up from it in Start.
  v.Field("m_AttackEvent", m_AttackEvent);
  v.Field("m_ShootStartTrsf", m_ShootStartTrsf);
  v.Field("m_Accuracy", m_Accuracy);
  v.Field("m_SkillClip", m_SkillClip);
}

void TrollJavelin::Start() {
  InitializeActor(m_Side);
  m_AtkCD = 0.1f;
  mAtkTimeOut = 0;  // the first throw needs no wait
  StartFrame();
  namespace TS = TrollJavelinStatus;
  Make<TS::IdleStatus>(States::Idle);
  Make<TS::WalkStatus>(States::Walk);
  Make<TS::RunStatus>(States::Run);
  // Run and RunUp are two instances of one class. Each tells its role by the state it was made for
  // and keeps its own speeds.
  Make<TS::RunStatus>(States::RunUp);
  throwStatus = Make<TS::ThrowStatus>(States::Throw);
  Make<TS::TakeStatus>(States::Take);
  MakeSharedStates();
  atkEventData = FindEvent(m_AttackEvent);
  // Entered last, when the states and the release event are in place.
  ChangeStatus(States::Create);
}

engine::Vector3 TrollJavelin::ShootStart() const {
  if (engine::GameObject* p = m_ShootStartTrsf.Get()) return p->transform().position();
  // Without a shoot point the spear starts at 80 % of the height: 1.6 above the position for a
  // Height of 2.
  return position() + engine::Vector3{0, Height * 0.8f, 0};
}

bool TrollJavelin::PositionIsTrue(AttackableObject* target, Side _side) { return ForwardAndOnScreen(target, _side); }

void TrollJavelin::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1226: case 101226: case 201226: mDiffAgilityRate = static_cast<float>(value); return;
    case 1227: case 101227: case 201227: mKillRate = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

void TrollJavelin::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // The null test matters when no release event was found: atkEventData is then null and would
  // equal an event that carries no data.
  if (e.data && e.data == atkEventData) throwStatus->Throwing();
}

void TrollJavelin::HandleAnimationComplete(const std::string& name) {
  // The state is tested along with the name, so a clip that ends after the unit has left Throw
  // changes nothing.
  if (name == m_Throw && GetStates() == States::Throw) {
    // A throw without a release event lets the spear go as it ends.
    if (!atkEventData) throwStatus->Throwing();
    // Throwing goes to Idle when it finds no target, so the state is read again before Take may
    // follow.
    if (GetStates() == States::Throw) ChangeStatus(States::Take);
  } else if (name == m_Take && GetStates() == States::Take) {
    StatusOf<TrollJavelinStatus::TakeStatus>(States::Take)->TakeOver();
  }
}

namespace TrollJavelinStatus {

bool TrollJavelinStatus::IsAttackTime() {
  const double since = engine::Time::time() - owner.AtkTimeOut();
  // Zero stands for no throw yet and skips the wait. With a cooldown of 2 and a throw at time 10,
  // this holds the unit back until 12.
  if (owner.AtkTimeOut() > 0 && since < owner.AtkCD()) return false;
  if (!owner.Search(true, 0.75f)) return false;
  // The change is made in here, so a caller that gets true must not move or change the state again
  // in that update.
  owner.ChangeStatus(TrollJavelinStates::RunUp);
  return true;
}

namespace {
float DistanceTo(const TrollJavelin& t, const AttackableObject& o) { return engine::Vector3::Distance(o.position(), t.position()); }
}  // namespace

void IdleStatus::Enter(std::any) {
  owner.FaceByCamp();
  owner.PlayLoop(owner.m_Idle);
}

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  TrollJavelinStatus::Update();
  if (owner.side == Side::Justice && owner.IsFallBehind(true)) return;
  // Flight is tested before attack. It starts below 0.3 of the attack radius and Run keeps it up
  // to 0.5: with radius 10 it begins under 3 and lasts to 5. The gap stops the unit from
  // flickering between Idle and Run.
  if (AttackableObject* t = owner.Search(false); t && DistanceTo(owner, *t) < 0.3f * owner.AtkRadius()) {
    owner.ChangeStatus(TrollJavelinStates::Run);
    return;
  }
  IsAttackTime();
}

void WalkStatus::Enter(std::any) { UnitStates::EnterWalk(owner, *this); }

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  TrollJavelinStatus::Update();
  if ((owner.side == Side::Justice && owner.IsFallBehind(true)) || IsAttackTime()) return;
  owner.SteerLane(MoveVector);
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
}

void RunStatus::Enter(std::any) {
  const bool runUp = states == TrollJavelinStates::RunUp;
  owner.PlayLoop(runUp ? owner.m_RunUp : owner.m_Run);
  if (runUp) owner.FaceByCamp();
  else owner.SetScaleX(owner.side == Side::Justice ? -1.0f : 1.0f);  // away from the enemy
  timeScale = owner.GetActionTimeScale(1);
  owner.SetAnimationTimeScale(timeScale);
  minSpeed = speed = owner.Speed();
  maxSpeed = 1.5f * owner.Speed();
  beginRunTime = engine::Time::time();
  runTime = 1;
}

void RunStatus::Accelerate() {
  const float dt = engine::Time::deltaTime();
  // The gain per second is maxSpeed minus minSpeed, so the top is reached after one second, the
  // length of the run-up. From 4 the speed is 5 after half a second and 6 at the end.
  speed = std::min(speed + (maxSpeed - minSpeed) * dt, maxSpeed);
  // The legs keep pace with the ground speed; a minSpeed of 0 would divide by zero.
  owner.SetAnimationTimeScale(minSpeed > 0 ? timeScale * speed / minSpeed : timeScale);
  owner.MoveBy(MoveVector * speed * dt);
}

void RunStatus::Update() {
  if (owner.IsGameOver()) return;
  TrollJavelinStatus::Update();
  if (states == TrollJavelinStates::RunUp) {
    if (engine::Time::time() - beginRunTime >= runTime) {
      owner.ChangeStatus(TrollJavelinStates::Throw);
      return;
    }
    owner.SteerLane(MoveVector);
    Accelerate();
    return;
  }
  if (owner.side == Side::Justice && owner.IsFallBehind(true)) return;
  owner.SteerLane(MoveVector);
  if (owner.side == Side::Justice) MoveVector.x = -1;
  else if (owner.side == Side::Evil) MoveVector.x = 1;
  Accelerate();
  if (AttackableObject* t = owner.Search(false); t && DistanceTo(owner, *t) < 0.5f * owner.AtkRadius()) return;
  // True means RunUp has already been entered, so Idle is left for the case without a throw.
  if (!IsAttackTime()) owner.ChangeStatus(TrollJavelinStates::Idle);
}

void ThrowStatus::Enter(std::any) {
  // Cleared on entry, or the next throw would be taken for one already made.
  thrown = false;
  owner.PlayOnce(owner.m_Throw);
  owner.FaceByCamp();
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
}

void ThrowStatus::Throwing() {
  if (thrown) return;
  thrown = true;
  // Searched anew, since the target that started the run-up may be gone by now. Without one the
  // unit goes idle and no cooldown is stamped.
  AttackableObject* t = owner.Search(false, 0.75f);
  if (!t) {
    owner.ChangeStatus(TrollJavelinStates::Idle);
    return;
  }
  const float scaleX = owner.GetSkeletonScaleX();
  const float radius = owner.AtkRadius();
  engine::Vector3 aim = t->position();
  // Straight above or below: through a point ahead, never behind.
  if (std::fabs(aim.x - owner.position().x) < 0.3f * radius) aim.x = owner.position().x + 0.3f * radius * scaleX;
  const engine::Vector3 s = owner.ShootStart();
  // m falls to 0 as accuracy rises to 150. Accuracy 100 gives 1/3: rMin is about 0.67, rMax 0.83
  // and the spread -1.7 to 3.3. At 150 there is no spread.
  const float m = (150 - owner.m_Accuracy) / 150;
  LobRules rules;
  rules.rMin = 0.7f - 0.1f * m;
  rules.rMax = 0.8f + 0.1f * m;
  rules.range = radius;
  rules.vmax = 4 * owner.ForceValue();
  rules.spreadMin = -5 * m;
  rules.spreadMax = 10 * m;
  const LobShot shot = SolveLob({aim.x - s.x, aim.y - s.y}, scaleX, rules);
  const float th = shot.degrees * 3.14159265f / 180;
  // scaleX mirrors the throw. At 45 degrees and scaleX -1, x is negative and y positive, and atan2
  // turns that into a rotation of 135 degrees along the flight.
  const engine::Vector3 v = engine::Vector3{std::cos(th) * scaleX, std::sin(th), 0} * shot.speed;
  const engine::Vector3 rotation{0, 0, std::atan2(v.y, v.x) * 57.29578f};
  const float force = TypeStates::AwayForce(owner, *t, owner.ForceValue());
  // The cap keeps the unsigned damage within the range of int before the cast.
  const int damage = static_cast<int>(std::min<uint32_t>(TypeStates::BlowDamage(owner), 2000000000u));
  if (ObjectPool* pool = owner.stageManager ? owner.stageManager->GetObjectPool() : nullptr)
    pool->CreateSpear(damage, force, s, rotation, v, owner.stageManager, &owner);
  owner.AtkTimeOut(engine::Time::time());
  owner.PlayClip(owner.m_SkillClip);
}

void TakeStatus::Enter(std::any) {
  owner.PlayOnce(owner.m_Take);
  owner.FaceByCamp();
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
}

void TakeStatus::TakeOver() {
  // A soldier walks back to its squad first; an enemy runs on and throws again.
  if (owner.side == Side::Justice) owner.ChangeStatus(TrollJavelinStates::GoBack, false);
  else if (owner.side == Side::Evil) owner.ChangeStatus(TrollJavelinStates::Run);
}

}  // namespace TrollJavelinStatus
