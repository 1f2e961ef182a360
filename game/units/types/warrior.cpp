/*
 * Runs one melee unit as a state machine: Start builds a status object for each state, Update
 * ticks the current one, and a state change goes through ChangeStatus. The moving states search
 * for a target, run at it and hand over to the attack state, whose blow lands on an animation
 * event rather than on a timer. Incoming damage first passes the frenzy and parry rolls, then the
 * base class, and may end in a knock. The dead, IsEventStates and m_IsAction flags gate nearly all
 * of this, so the order in which they are set matters.
 */
#include "game/units/types/warrior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/core/math_helper.h"
#include "game/stage/object_pool.h"
#include "game/units/base/actor_blood.h"

using WarriorStatus::WarriorStates;

// Copies just the template fields. Status pointers, event handles and frenzy timers keep their
// initial values, because a copied status pointer would drive the source unit's states; Start
// fills them in for the copy. A new template field has to be added both here and in VisitFields.
Warrior::Warrior(const Warrior& o)
    : engine::ComponentOf<Warrior, UnitFrame<Warrior, WarriorStates, WarriorStatus::kStateCount>>(o),
      m_ShieldTransform(o.m_ShieldTransform), m_UpPoint(o.m_UpPoint), m_DownPoint(o.m_DownPoint), m_HitPoint(o.m_HitPoint),
      m_Attack(o.m_Attack), m_AttackEvent(o.m_AttackEvent), m_AttackOverEvent(o.m_AttackOverEvent),
      m_StandOverEvent(o.m_StandOverEvent), m_AdditionalForce(o.m_AdditionalForce), m_IsAction(o.m_IsAction),
      m_AtkHitClip(o.m_AtkHitClip), m_ShoutClip(o.m_ShoutClip) {}

void Warrior::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_ShieldTransform", m_ShieldTransform);
  v.Field("m_UpPoint", m_UpPoint);
  v.Field("m_DownPoint", m_DownPoint);
  v.Field("m_HitPoint", m_HitPoint);
  v.Field("m_Attack", m_Attack);
  v.Field("m_AttackEvent", m_AttackEvent);
  v.Field("m_AttackOverEvent", m_AttackOverEvent);
  v.Field("m_StandOverEvent", m_StandOverEvent);
  v.Field("m_AdditionalForce", m_AdditionalForce);
  v.Field("m_IsAction", m_IsAction);
  v.Field("m_AtkHitClip", m_AtkHitClip);
  v.Field("m_ShoutClip", m_ShoutClip);
}

engine::Transform* Warrior::HitPoint() const {
  engine::GameObject* p = m_HitPoint.Get();
  return p ? &p->transform() : nullptr;
}

void Warrior::Start() {
  m_AtkCD = 1.5f;
  // The absolute value is needed because a mirrored unit has a negative x scale: -1.5 gives a
  // radius of 12.
  mDamageRadius = std::fabs(gameObject()->transform().localScale().x) * 8;
  // A dormant unit skips this step; Activation performs it later.
  if (m_IsAction) InitializeActor(m_Side);
  StartFrame();
  namespace WS = WarriorStatus;
  Make<WS::IdleStatus>(States::Idle);
  Make<WS::WalkStatus>(States::Walk);
  // Run, attack and custom event are kept as typed pointers because animation callbacks and
  // scripted events call them directly, outside the normal state update.
  runStatus = Make<WS::RunStatus>(States::Run);
  Make<WS::StandStatus>(States::Stand);
  attackStatus = Make<WS::AttackStatus>(States::Attack);
  Make<WS::GotHitStatus>(States::GotHit);
  Make<WS::DeadStatus>(States::Dead);
  Make<WS::GoBackStatus>(States::GoBack);
  Make<WS::PickUpStatus>(States::PickUp);
  Make<WS::CreateStatus>(States::Create);
  Make<WS::JumpStatus>(States::Jump);
  customEventStatus = Make<WS::CustomEventStatus>(States::CustomEvent);
  atkEventData = FindEvent(m_AttackEvent);
  atkOverEventData = FindEvent(m_AttackOverEvent);
  standOverEventData = FindEvent(m_StandOverEvent);
  // Comes last, since the switch needs the states made above.
  ChangeStatus(States::Create);
}

void Warrior::Update() {
  if (!m_IsAction) return;
  UpdateBuff();
  UpdateStatus();
  if (!mIsRage) return;
  // The frenzy clock runs only while the unit is active. When it runs out, exactly the amounts
  // Rage added are taken off again, so AddAgilityValue and AddForceValue must not change while
  // mIsRage is set.
  mRageTimeOut -= engine::Time::deltaTime();
  if (mRageTimeOut > 0) return;
  mRageTimeOut = 0;
  mIsRage = false;
  AddAgility(-static_cast<float>(AddAgilityValue));
  AddForce(-static_cast<float>(AddForceValue));
}

// Requests are dropped silently once the unit is dead or while a scripted event holds it, so
// callers cannot assume the state has changed. The time scale is reset because the run state
// speeds the animation up. After game over, walking and running turn into Idle.
void Warrior::ChangeStatus(States state, std::any param) {
  if (dead || IsEventStates) return;
  SetAnimationTimeScale(1);
  ClearTrack(1);
  if (mIsGameOver && (state == States::Walk || state == States::Run)) state = States::Idle;
  SwitchTo(state, std::move(param));
}

// A dead unit can still sit in target slot 0, so callers use this instead of reading the slot
// directly.
AttackableObject* Warrior::LiveTarget() const {
  AttackableObject* t = GetTarget(0);
  return t && !t->dead ? t : nullptr;
}

void Warrior::GotHitOver() {
  if (AttackableObject* t = LiveTarget()) ChangeStatus(IsAtkRadius(t) ? States::Attack : States::Run);
  else ChangeStatus(States::Walk);
}

// Sets x to 1 or -1 by camp and z to a unit step towards mPointZ: at z 3 with a lane of 5, z
// becomes 1. The position is read after CorrectPosition so that the corrected depth is used.
void Warrior::SteerLane(engine::Vector3& move) {
  CorrectPosition();
  if (side == Side::Justice) move = {1, move.y, move.z};
  else if (side == Side::Evil) move = {-1, move.y, move.z};
  const float z = position().z;
  move.z = z > mPointZ ? -1.0f : z < mPointZ ? 1.0f : 0.0f;
  if (!ControllerGrounded()) move.y = m_Gravity;
}

// Returns true only if it has switched to Run. The search comes first because ActorGoBack emptied
// the target slot when the return began.
bool Warrior::GoBackReengage() {
  if (!IsAttackTime()) return false;
  Search();
  if (!LiveTarget()) return false;
  ChangeStatus(States::Run);
  return true;
}

// A further trigger during a frenzy only extends it: with 2 s left and a mRageTime of 5, the clock
// goes to 7. The bonuses are added once, matching the single removal in Update.
void Warrior::Rage() {
  if (!IsTriggering(mRageTriggerRate)) return;
  mRageTimeOut += mRageTime;
  if (mIsRage) return;
  mIsRage = true;
  AddAgility(static_cast<float>(AddAgilityValue));
  AddForce(static_cast<float>(AddForceValue));
}

// Lowers the damage in place but leaves at least 1 of a real hit. For Justice, 130 becomes 30 and
// 80 becomes 1. The comparison comes before the subtraction because the value is unsigned and
// would wrap round.
void Warrior::Parry(uint32_t& damage) {
  if (!IsTriggering(mParryTriggerRate)) return;
  if (side == Side::Justice) ParryValue = 100;
  else if (side == Side::Evil) ParryValue = 50;
  // A hit the shield already stopped stays at 0: the parry never makes a block worse.
  if (damage == 0) return;
  damage = damage > ParryValue ? damage - ParryValue : 1;
}

// Returns the bonus at most once per mAddSpeedCD seconds, otherwise 0. A mPreviousTime of 0 means
// it has not been given yet, so the first call does not wait.
float Warrior::GetAddSpeedValue() {
  const double t = engine::Time::time();
  if (mPreviousTime != 0 && t - mPreviousTime <= mAddSpeedCD) return 0;
  mPreviousTime = t;
  return mAddSpeedValue;
}

// Parry has to run before the base call, which receives the reduced damage. If that call kills the
// unit, ChangeStatus ignores the knock.
void Warrior::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  if (dead || IsEventStates || !m_IsAction) return;
  Rage();
  Parry(damage);
  Actor::ApplyDamage(damage, source, _force);
  if (auto hit = GetApplyHitData(_force)) ChangeStatus(States::GotHit, *hit);
}

void Warrior::ApplyArrowDamage(uint32_t damage, float force, engine::Vector3 startPoint, engine::Vector3 endPoint,
                               engine::Transform* arrowTransform, bool shootShield, AttackableObject* source) {
  if (shootShield) {
    if (engine::GameObject* shield = m_ShieldTransform.Get(); shield && arrowTransform) arrowTransform->SetParent(&shield->transform(), true);
    damage = 0;
  }
  // Passes false because the shield case is already settled here, by the zero damage and the new
  // parent.
  AttackableObject::ApplyArrowDamage(damage, force, startPoint, endPoint, arrowTransform, false, source);
}

// A dormant unit skips the damage but is still tested for the knock.
void Warrior::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  if (dead || IsEventStates) return;
  if (m_IsAction) {
    Rage();
    Parry(damage);
    Actor::ExplodeDamage(damage, _force, explosionPoint, source);
  }
  if (auto hit = GetExplodeHitData(_force, explosionPoint)) ChangeStatus(States::GotHit, *hit);
}

// Tests the path from s to e. It first drops paths with both ends beyond the same side of the
// padded body box, then tries the shield, then leaves the body to the base class.
bool Warrior::IsCollided(engine::Vector2 s, engine::Vector2 e, bool& shootShield) {
  shootShield = false;
  if (dead || !IsInit) return false;
  const engine::Vector3 p = position();
  if ((s.y < p.y && e.y < p.y) || (s.y > p.y + Height + 10 && e.y > p.y + Height + 10)) return false;
  if ((s.x > p.x + Radius + 5 && e.x > p.x + Radius + 5) || (s.x < p.x - Radius - 5 && e.x < p.x - Radius - 5)) return false;
  engine::GameObject* up = m_UpPoint.Get();
  engine::GameObject* down = m_DownPoint.Get();
  const float facing = GetSkeletonScaleX();
  const float dx = e.x - s.x;
  // The shield counts only against a path running opposite to the facing: with a positive skeleton
  // scale, x from 50 to 30 gives dx -20 and qualifies. A vertical path never does. One end must
  // also lie between the two shield points in height, and the path must cross the line joining
  // them.
  if (up && down && ((dx < 0 && facing > 0) || (dx > 0 && facing < 0))) {
    const engine::Vector3 u = up->transform().position(), d = down->transform().position();
    auto between = [&](float y) { return y > d.y && y < u.y; };
    if ((between(e.y) || between(s.y)) && MathHelper::SegmentsIntersect2(s, e, {u.x, u.y}, {d.x, d.y})) {
      shootShield = true;
      return true;
    }
  }
  return Actor::IsCollided(s, e, shootShield);
}

void Warrior::DestroyObj() {
  // What is stuck in the shield stays where it is; the shield's own edge points go with the
  // unit (left detached, every fallen warrior would leave two objects behind for good).
  if (engine::GameObject* shield = m_ShieldTransform.Get()) shield->transform().DetachChildren();
  engine::Destroy(m_UpPoint.Get());
  engine::Destroy(m_DownPoint.Get());
  Actor::DestroyObj();
}

void Warrior::CustomEvents_Begin() {
  if (dead) return;
  // The state changes before the flag is set, because ChangeStatus refuses everything while
  // IsEventStates is true. CustomEvents_End clears the flag first for the same reason.
  ChangeStatus(States::CustomEvent);
  SetUnscaledTime(true);
  IsEventStates = true;
}

void Warrior::CustomEvents_End() {
  if (dead) return;
  SetUnscaledTime(false);
  IsEventStates = false;
  ChangeStatus(States::Idle);
}

void Warrior::CustomEvents_Move(float x, float y, EventCallback callback) {
  // A unit that cannot walk (dead, or dormant in its cage) reports at once: the event list
  // must not wait for it.
  if (dead || !m_IsAction || !customEventStatus) {
    if (callback) callback();
    return;
  }
  if (!IsEventStates) CustomEvents_Begin();
  CE_MoveEndCallback = std::move(callback);
  customEventStatus->Move(x, y);
}

void Warrior::CustomEvents_Dead(EventCallback callback) {
  // Unlike a move, a dormant unit is accepted here; only a dead one, or one whose states are not
  // built yet, reports at once.
  if (dead || !customEventStatus) {
    if (callback) callback();
    return;
  }
  if (!IsEventStates) CustomEvents_Begin();
  CE_DeadCallback = std::move(callback);
  customEventStatus->Dead();
}

// Accepts a target level with or ahead of the unit for its camp, whose near edge is not beyond the
// right half of the screen, and which is grounded or no higher than the unit's own height.
bool Warrior::PositionIsTrue(AttackableObject* target, Side _side) {
  if (!target) return false;
  const engine::Vector3 t = target->position(), me = position();
  if (_side == Side::Justice && t.x < me.x) return false;
  if (_side == Side::Evil && t.x > me.x) return false;
  if (t.x - target->Radius - GetCameraPosition().x > static_cast<float>(Cfg::HalfScreenUnitsWidth())) return false;
  return target->IsGrounded() || t.y <= me.y + Height;
}

void Warrior::ActorGoBack(bool isAction) {
  const States s = GetStates();
  // A return under way is not restarted, and a knock is not cut short.
  if (s == States::GoBack || s == States::GotHit) return;
  if (side == Side::Justice) {
    SetTarget(0, nullptr);
    ChangeStatus(States::GoBack, isAction);
  } else if (side == Side::Evil) {
    ChangeStatus(States::Idle);
  }
}

// Wakes a dormant unit once; later calls return at the guard. It joins its camp's group or enemy
// list before being initialised.
void Warrior::Activation(bool isJump) {
  if (m_IsAction) return;
  m_IsAction = true;
  gameObject()->transform().SetParent(nullptr, true);
  if (side == Side::Justice || m_Side == Side::Justice) {
    if (ActorGroup* squad = stageManager ? stageManager->GetActorGroupManager().Group1() : nullptr) squad->CreateActor(this);
    if (ActorBlood* blood = m_ActorBlood.Get()) blood->Init(this);
  } else if (m_Side == Side::Evil && stageManager) {
    auto& enemies = stageManager->Enemies;
    // Prevents a second entry for a unit that is already listed.
    if (std::none_of(enemies.begin(), enemies.end(), [&](const auto& r) { return r.Peek() == this; })) enemies.emplace_back(this);
    mPointZ = engine::Random::Range(stageManager->BackLimitation(), stageManager->FrontLimitation());
  }
  InitializeActor(m_Side);
  if (isJump) ChangeStatus(States::Jump);
}

void Warrior::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1016: case 101016: case 201016: mParryTriggerRate = static_cast<float>(value); return;
    // This value also decides whether the shout happens: at 0, the run state skips it.
    case 1017: case 101017: case 201017: mAddSpeedValue = static_cast<float>(value); return;
    case 1018: case 101018: case 201018: mRageTriggerRate = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

void Warrior::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // An event missing from the skeleton leaves its stored handle null, so without this check an
  // event with no data would match it.
  if (!e.data) return;
  if (e.data == atkEventData) attackStatus->Attacking();
  else if (e.data == atkOverEventData) attackStatus->AttackOver();
  else if (e.data == standOverEventData) GotHitOver();
}

// The pick-up animation also serves as the shout, so the current state decides what its end means.
void Warrior::HandleAnimationComplete(const std::string& name) {
  const States s = GetStates();
  if (name == m_PickUp) {
    if (s == States::PickUp) ChangeStatus(States::Walk);
    else if (s == States::Run) runStatus->PickUpOver();
    return;
  }
  // Skeletons without the end-of-swing or end-of-stand events end those moves by completing.
  if (name == m_Attack && !atkOverEventData) attackStatus->AttackOver();
  else if (name == m_Stand && !standOverEventData) GotHitOver();
}

// ---- Own states ---------------------------------------------------------------------------

namespace WarriorStatus {

void IdleStatus::Enter(std::any) { UnitStates::EnterIdle(owner, isGrounded); }

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice && (owner.CheckBonus() || owner.IsFallBehind(true))) return;
  owner.Search();
  if (owner.LiveTarget()) owner.ChangeStatus(WarriorStates::Run);
  UnitStates::SnapToGround(owner, isGrounded);
}

void WalkStatus::Enter(std::any) { UnitStates::EnterWalk(owner, *this); }

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice) {
    if (owner.CheckBonus() || owner.IsFallBehind(true)) return;
    owner.SetAnimationTimeScale(AniTimeScale);
  }
  // Checked before the search, so a target found in this frame is chased from the next one.
  if (owner.LiveTarget()) {
    owner.ChangeStatus(WarriorStates::Run);
    return;
  }
  owner.Search();
  if (owner.IsCrossBorder()) return;
  owner.SteerLane(MoveVector);
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
}

void RunStatus::Enter(std::any) {
  maxSpeedAddValue = owner.GetAddSpeedValue();
  if (maxSpeedAddValue == 0) {
    isShout = false;
    SetSpeedInfo();
    return;
  }
  // The war shout: the warrior stands while it plays, then charges faster.
  isShout = true;
  owner.PlayOnce(owner.m_PickUp);
  owner.PlayClip(owner.m_ShoutClip);
}

// Spreads the gain over 1.5 s: from 30 to a top speed of 75, speed grows by 30 per second.
void RunStatus::SetSpeedInfo() {
  owner.PlayLoop(owner.m_Run);
  owner.FaceByCamp();
  timeScale = owner.GetActionTimeScale(1.5f);
  owner.SetAnimationTimeScale(timeScale);
  minSpeed = owner.Speed();
  maxSpeed = owner.MaxSpeed() + maxSpeedAddValue;
  speed = minSpeed;
  speedAddValue = std::fabs(maxSpeed - minSpeed) / 1.5f;
}

void RunStatus::PickUpOver() {
  isShout = false;
  SetSpeedInfo();
}

void RunStatus::Update() {
  // Holds the unit in place until the shout animation completes and PickUpOver clears the flag.
  if (isShout) return;
  if (owner.side == Side::Justice && (owner.CheckBonus() || owner.IsFallBehind(false))) return;
  Base::Update();
  const float dt = engine::Time::deltaTime();
  speed = std::min(speed + speedAddValue * dt, maxSpeed);
  // Keeps the legs in step with the speed: a base scale of 1.5 at speed 45 from 30 plays at 2.25.
  // The check avoids dividing by zero.
  owner.SetAnimationTimeScale(minSpeed > 0 ? timeScale * speed / minSpeed : timeScale);
  owner.Search();
  AttackableObject* target = owner.LiveTarget();
  if (!target) {
    owner.ChangeStatus(WarriorStates::Walk);
    return;
  }
  UnitStates::RunAt(owner, *this, target, speed, WarriorStates::Walk, WarriorStates::Attack);
}

void AttackStatus::Swing() {
  owner.AtkTimeOut(engine::Time::time());
  owner.PlayOnce(owner.m_Attack);
}

// The target is looked up when the blow lands, so one that died during the swing is passed on as
// null.
void AttackStatus::Attacking() { Strike(owner.LiveTarget(), owner.ForceValue() + owner.AdditionalForce()); }

}  // namespace WarriorStatus
