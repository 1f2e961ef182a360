/*
 * Runs a caster that strikes nearby opponents and sends a wave along the ground. Idle and walking
 * states decide what to start, and CastStatus only plays the matching animation. Animation events
 * and completions then call the unit's own methods, which land the strike, lead from Chant to
 * Release and return to Idle or Walk. The struck and released flags, cleared as each animation
 * starts, hold each strike or wave to one per animation.
 */
#include "game/units/types/orge_wizard.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/object_pool.h"

using OrgeWizardStatus::OrgeWizardStates;

void OrgeWizard::Start() {
  namespace OS = OrgeWizardStatus;
  // Attack, Chant and Release share one class, which tells them apart by its states value.
  StartCaster<OS::IdleStatus, OS::WalkStatus, OS::CastStatus, OS::CastStatus, OS::CastStatus>(4, 15, 25);
}

void OrgeWizard::Attacking() {
  if (struck) return;
  struck = true;
  FindTargets(mDamageRadius, 0, 3, true);
  // A struck soldier may die and leave the lists the targets came from: walk a copy.
  const std::vector<engine::Ref<AttackableObject>> targets = mTargetObjs;
  for (const auto& r : targets) {
    AttackableObject* t = r.Get();
    if (!t || t->dead) continue;
    // The extra force adds to the normal push: 100 with an additional 50 throws with 150.
    t->ApplyDamage(TypeStates::BlowDamage(*this), this, TypeStates::AwayForce(*this, *t, ForceValue() + mAdditionalForce));
    PlayClip(m_AtkHitClip);
  }
}

// Idle with an opponent in reach lets the next strike wait there for its cooldown; otherwise the
// ogre walks on.
void OrgeWizard::AttackOver() { ChangeStatus(Search(false) ? States::Idle : States::Walk); }

void OrgeWizard::Release() {
  if (released) return;
  // Set before the pool is looked up, so a release without a pool is used up too and makes no
  // wave.
  released = true;
  ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr;
  const auto direction = side == Side::Justice ? SeismicWave::Direction::Right : SeismicWave::Direction::Left;
  // The skill value loses its fraction: 12.9 is passed as 12.
  if (pool) pool->CreateSeismicWave(80, 100, static_cast<int>(std::trunc(mAdditionalSkillValue)), position(), direction, stageManager, this);
  PlayClip(m_SkillClip);
}

void OrgeWizard::AnimationIsOver() {
  // The wave's cooldown counts from the end of the release, not from the chant.
  SkillTimeOut(engine::Time::time());
  ChangeStatus(States::Walk);
}

void OrgeWizard::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1126: case 101126: case 201126: mAdditionalSkillValue = static_cast<float>(value); return;
    case 1127: case 101127: case 201127: mAdditionalForce = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

void OrgeWizard::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // A null event would otherwise match a lookup that found nothing.
  if (!e.data) return;
  if (e.data == atkEventData) Attacking();
  else if (e.data == skillEventData) Release();
}

void OrgeWizard::HandleAnimationComplete(const std::string& name) {
  if (name == m_Attack) {
    if (!atkEventData) Attacking();  // a strike without its event lands as it ends
    AttackOver();
  } else if (name == m_Chant) {
    ChangeStatus(States::Release);
  } else if (name == m_Release) {
    // Must come before AnimationIsOver, which leaves the state.
    if (!skillEventData) Release();
    AnimationIsOver();
  }
}

namespace OrgeWizardStatus {

void IdleStatus::Enter(std::any) { UnitStates::EnterIdle(owner, isGrounded); }

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice && owner.IsFallBehind(true)) return;
  if (owner.side == Side::Evil) UnitStates::SnapToGround(owner, isGrounded);
  // The wave goes before the strike when both are ready.
  if (owner.IsSkillTime()) owner.ChangeStatus(OrgeWizardStates::Chant);
  else if (owner.IsAttackTime() && owner.Search(false, 0, 3)) owner.ChangeStatus(OrgeWizardStates::Attack);
}

void WalkStatus::Enter(std::any) { UnitStates::EnterWalk(owner, *this); }

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice && owner.IsFallBehind(true)) return;
  if (owner.IsSkillTime()) {
    owner.FindTargets(true, 0, 3, false);
    // With only two in range it falls through to the strike test, keeping the wave ready.
    if (owner.mTargetObjs.size() >= 3) {
      owner.ChangeStatus(OrgeWizardStates::Chant);
      return;
    }
  }
  if (owner.IsAttackTime() && owner.Search(false)) {
    owner.ChangeStatus(OrgeWizardStates::Attack);
    return;
  }
  owner.SteerLane(MoveVector);
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
}

void CastStatus::Enter(std::any) {
  switch (states) {
    case OrgeWizardStates::Attack:
      owner.struck = false;
      // Counted from the start, so an interrupted strike still costs its cooldown.
      owner.AtkTimeOut(engine::Time::time());
      owner.PlayOnce(owner.m_Attack);
      owner.SetAnimationTimeScale(owner.GetActionTimeScale(1.35f));
      break;
    case OrgeWizardStates::Chant:
      owner.PlayOnce(owner.m_Chant);
      owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
      break;
    // Release is the remaining state that uses this class.
    default:
      owner.released = false;
      owner.PlayOnce(owner.m_Release);
      owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
      break;
  }
}

}  // namespace OrgeWizardStatus
