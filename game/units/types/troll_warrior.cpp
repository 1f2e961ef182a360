/*
 * Drives a melee fighter that looks for a target, runs at it and strikes with left and right
 * swings in turn. Idle and Walk hand over to Run, Run hands over to Attack through RunAt, and the
 * animation callbacks turn swing events into hits and end the swing. Two timed effects live on the
 * unit and not in a state: Rage is tried before damage is taken, RecoveryHp as a swing starts.
 * TrollWarrior::Update counts both down, so they outlast a change of state.
 */
#include "game/units/types/troll_warrior.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/object_pool.h"

using TrollWarriorStatus::TrollWarriorStates;

void TrollWarrior::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_AttackLeft", m_AttackLeft);
  v.Field("m_AttackRight", m_AttackRight);
  v.Field("m_AttackLeftEvent", m_AttackLeftEvent);
  v.Field("m_AttackRightEvent", m_AttackRightEvent);
  v.Field("m_HitPoint", m_HitPoint);
  v.Field("m_AtkHitClip", m_AtkHitClip);
}

void TrollWarrior::Start() {
  m_AtkCD = 0.9f;
  // fabs keeps the radius positive when a negative x scale mirrors the figure: a scale of -0.1
  // gives 2.
  mDamageRadius = std::fabs(gameObject()->transform().localScale().x) * 20;
  InitializeActor(m_Side);
  StartFrame();
  namespace TS = TrollWarriorStatus;
  Make<TS::IdleStatus>(States::Idle);
  Make<TS::WalkStatus>(States::Walk);
  Make<TS::RunStatus>(States::Run);
  attackStatus = Make<TS::AttackStatus>(States::Attack);
  MakeSharedStates();
  atkLeftEventData = FindEvent(m_AttackLeftEvent);
  atkRightEventData = FindEvent(m_AttackRightEvent);
  ChangeStatus(States::Create);
}

void TrollWarrior::Update() {
  FighterType::Update();
  const float dt = engine::Time::deltaTime();
  if (mIsRage) {
    mRageTimeOut -= dt;
    if (mRageTimeOut <= 0) {
      mRageTimeOut = 0;
      mIsRage = false;
      // Takes back exactly what Rage added, which is why that amount is stored.
      AddAgility(-mRageAddArilityValue);
    }
  }
  // Life force ends with life: a dead troll heals no more.
  if (mIsRecoverHp && dead) mIsRecoverHp = false, mRecoveryHpTimeOut = 0;
  if (mIsRecoverHp) {
    mRecoveryHpTimeOut -= dt;
    if (mRecoveryHpTimeOut > 0) {
      // Scaled by the frame time: with maxHp 200 this is 10 points a second, about 40 over 4
      // seconds. The update in which the timer runs out heals nothing.
      Rescure(mRecoveryHpValue * maxHp * dt);
    } else {
      mIsRecoverHp = false;
      mRecoveryHpTimeOut = 0;
    }
  }
}

void TrollWarrior::Rage() {
  if (!IsTriggering(mRageTriggerRate)) return;
  // A new trigger restarts the clock even when its bonus is no larger.
  mRageTimeOut = mRageTime;
  // Twice the share of hit points lost: 50 left of 100 gives 1, full health gives 0. The test on
  // maxHp avoids a division by zero.
  const float v = maxHp > 0 ? 2 * (maxHp - currentHp) / maxHp : 0;
  if (!mIsRage) {
    mIsRage = true;
    mRageAddArilityValue = v;
    AddAgility(v);
  } else if (v > mRageAddArilityValue) {
    // The old bonus goes before the stronger one comes, so the two do not stack and the end of the
    // rage removes the whole. A weaker one leaves the running bonus as it is.
    AddAgility(-mRageAddArilityValue);
    mRageAddArilityValue = v;
    AddAgility(v);
  }
}

void TrollWarrior::RecoveryHp() {
  if (!IsTriggering(mRecoveryHpRate)) return;
  // A trigger during recovery only refills the timer; the healing rate stays the same.
  mIsRecoverHp = true;
  mRecoveryHpTimeOut = mRecoveryHpTime;
}

void TrollWarrior::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  // Tested ahead of Rage, so a hit that does not count cannot start a frenzy.
  if (dead || IsEventStates) return;
  Rage();  // measured before this hit's loss
  FighterType::ApplyDamage(damage, source, _force);
}

void TrollWarrior::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) {
  if (dead || IsEventStates) return;
  Rage();
  FighterType::ExplodeDamage(damage, _force, point, source);
}

void TrollWarrior::GotHitOver() {
  // Resumes the fight after a hit: strike a live target in reach, run at one farther off, walk
  // when there is none.
  if (AttackableObject* t = LiveTarget()) ChangeStatus(IsAtkRadius(t) ? States::Attack : States::Run);
  else ChangeStatus(States::Walk);
}

bool TrollWarrior::GoBackReengage() {
  // The cooldown comes first, so no search is made while it runs. True tells the caller that the
  // state has changed.
  if (!IsAttackTime() || !Search(true)) return false;
  ChangeStatus(States::Run);
  return true;
}

void TrollWarrior::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1216: case 101216: case 201216: mRageTriggerRate = static_cast<float>(value); return;
    case 1217: case 101217: case 201217: mRecoveryHpRate = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

void TrollWarrior::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  if (e.data && (e.data == atkLeftEventData || e.data == atkRightEventData)) attackStatus->Attacking();
}

void TrollWarrior::HandleAnimationComplete(const std::string& name) {
  if (name != m_AttackLeft && name != m_AttackRight) return;
  // A swing without its event lands as it ends.
  const engine::EventData* ev = name == m_AttackLeft ? atkLeftEventData : atkRightEventData;
  // Judged for the swing that ended: if only the right event was found, left swings land here and
  // right ones do not.
  if (!ev) attackStatus->Attacking();
  attackStatus->AttackOver();
}

namespace TrollWarriorStatus {

void IdleStatus::Enter(std::any) { UnitStates::EnterIdle(owner, isGrounded); }

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice && owner.IsFallBehind(true)) return;
  if (owner.Search(true)) owner.ChangeStatus(TrollWarriorStates::Run);
  UnitStates::SnapToGround(owner, isGrounded);
}

void WalkStatus::Enter(std::any) { UnitStates::EnterWalk(owner, *this); }

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice) {
    if (owner.IsFallBehind(true)) return;
    owner.SetAnimationTimeScale(AniTimeScale);
  }
  if (owner.LiveTarget()) {
    owner.ChangeStatus(TrollWarriorStates::Run);
    return;
  }
  // The result is not used here: the troll walks on, and the switch to Run comes through
  // LiveTarget in a later update.
  owner.Search(true);
  if (owner.IsCrossBorder()) return;
  owner.SteerLane(MoveVector);
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
}

void RunStatus::Enter(std::any) {
  owner.PlayLoop(owner.m_Run);
  owner.FaceByCamp();
  timeScale = owner.GetActionTimeScale(1.5f);
  owner.SetAnimationTimeScale(timeScale);
  minSpeed = speed = owner.Speed();
  maxSpeed = owner.MaxSpeed();
}

void RunStatus::Update() {
  if (owner.side == Side::Justice && owner.IsFallBehind(false)) return;
  Base::Update();
  // Climbs by 0.2 an update up to maxSpeed, about ten updates from 3 to 5, and the animation
  // speeds up in the same proportion.
  speed = std::min(speed + 0.2f, maxSpeed);
  owner.SetAnimationTimeScale(minSpeed > 0 ? timeScale * speed / minSpeed : timeScale);
  AttackableObject* target = owner.Search(true);
  if (!target) {
    owner.ChangeStatus(TrollWarriorStates::Walk);
    return;
  }
  UnitStates::RunAt(owner, *this, target, speed, TrollWarriorStates::Walk, TrollWarriorStates::Attack);
}

void AttackStatus::Swing() {
  owner.RecoveryHp();
  // The cooldown counts from the start of the swing, not from the hit.
  owner.AtkTimeOut(engine::Time::time());
  owner.PlayOnce(isLeftAtk ? owner.m_AttackLeft : owner.m_AttackRight);
  isLeftAtk = !isLeftAtk;
}

void AttackStatus::Attacking() {
  // The search is made at the hit, not when the swing began.
  owner.FindTargets(owner.mDamageRadius, 0, 1, false);
  Strike(owner.LiveTarget(), owner.ForceValue());
}

}  // namespace TrollWarriorStatus
