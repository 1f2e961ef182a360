/*
 * Drives a caster with two attacks on separate cooldowns: a short blow, and a chant followed by a
 * volley. Both start in WalkStatus::Update, where the blow is tested first, and both lead back to
 * Walk. Walk stores the volley's victim in TargetObject, the end of the chant clip opens Release,
 * and the skill event there only starts the clock by which ReleaseStatus::Update fires the bolts.
 * The chant's sound id is kept on the unit, so that StopChant can end it from outside the state.
 */
#include "game/units/types/troll_wizard.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/object_pool.h"

using TrollWizardStatus::TrollWizardStates;

void TrollWizard::VisitFields(engine::FieldVisitor& v) {
  CasterType::VisitFields(v);
  v.Field("m_ShootPoints", m_ShootPoints);
  v.Field("m_ChantClip", m_ChantClip);
}

void TrollWizard::Start() {
  namespace TS = TrollWizardStatus;
  StartCaster<TS::IdleStatus, TS::WalkStatus, TS::AttackStatus, TS::ChantStatus, TS::ReleaseStatus>(4, 5, 15);
}

void TrollWizard::StopChant() {
  if (chantSoundId) AudioManager::Instance().StopSound(chantSoundId);
  // Zero means no chant is sounding, so a second call does nothing.
  chantSoundId = 0;
}

engine::Vector3 TrollWizard::ShootPoint(int index) const {
  // Starts at the wanted point, or the last one if the list is shorter, and steps down past empty
  // entries. With two points, index 2 begins at 1 and falls back to 0. The cast to int lets an
  // empty list give -1 and skip the loop.
  for (int i = std::min(index, static_cast<int>(m_ShootPoints.size()) - 1); i >= 0; --i)
    if (engine::GameObject* p = m_ShootPoints[static_cast<size_t>(i)].Get()) return p->transform().position();
  // With no usable point the bolts start at 0.7, 0.8 and 0.9 of the height.
  return position() + engine::Vector3{0, Height * (0.7f + 0.1f * static_cast<float>(index)), 0};
}

bool TrollWizard::PositionIsTrue(AttackableObject* target, Side _side) { return ForwardAndOnScreen(target, _side); }

void TrollWizard::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // Leaves early on null, which would otherwise match an event that was not found at start.
  if (!e.data) return;
  if (e.data == atkEventData) StatusOf<TrollWizardStatus::AttackStatus>(States::Attack)->Attacking();
  else if (e.data == skillEventData) StatusOf<TrollWizardStatus::ReleaseStatus>(States::Release)->Release();
}

void TrollWizard::HandleAnimationComplete(const std::string& name) {
  if (name == m_Attack) {
    if (!atkEventData) StatusOf<TrollWizardStatus::AttackStatus>(States::Attack)->Attacking();
    // The end of the clip closes the attack whether or not the blow found anyone.
    ChangeStatus(States::Walk);
  } else if (name == m_Chant) {
    StopChant();
    ChangeStatus(States::Release);
  } else if (name == m_Release && !skillEventData) {
    // A release without its event starts the volley as it ends; the volley ends the state.
    StatusOf<TrollWizardStatus::ReleaseStatus>(States::Release)->Release();
  }
}

namespace TrollWizardStatus {

void IdleStatus::Enter(std::any) { UnitStates::EnterIdle(owner, isGrounded); }

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice) {
    owner.IsFallBehind(true);
    return;
  }
  if (owner.side == Side::Evil) UnitStates::SnapToGround(owner, isGrounded);
}

void WalkStatus::Enter(std::any) {
  owner.FaceByCamp();
  owner.PlayLoop(owner.m_Walk);
  AniTimeScale = owner.GetActionTimeScale(1);
  speed = owner.Speed();
  if (owner.side == Side::Evil) {
    const bool found = owner.Search(false) != nullptr;
    if (owner.IsSkillTime() || (owner.IsAttackTime() && found)) {
      speed *= 0.5f;
      owner.SetAnimationTimeScale(AniTimeScale * 0.5f);
    } else {
      direction = 1;
    }
  } else if (owner.side == Side::Justice) {
    UnitStates::EnterWalk(owner, *this);
  }
}

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice) {
    if (owner.IsFallBehind(true)) return;
    if (owner.IsAttackTime() && owner.Search(false)) {
      owner.ChangeStatus(TrollWizardStates::Attack);
      return;
    }
  } else if (owner.side == Side::Evil) {
    speed = owner.Speed();
    owner.SetAnimationTimeScale(AniTimeScale);
    // For this side 1 leads away from the player's camp and -1 towards it. The wizard retreats at
    // full speed until the skill is ready, then advances at half speed to find a victim.
    direction = 1;
    if (owner.IsAttackTime() && owner.Search(false)) {
      owner.ChangeStatus(TrollWizardStates::Attack);
      return;
    }
    if (owner.IsSkillTime()) {
      direction = -1;
      speed *= 0.5f;
      owner.SetAnimationTimeScale(AniTimeScale * 0.5f);
    }
  }
  owner.SetScaleX(static_cast<float>(direction));
  owner.SteerLane(MoveVector);
  // Set after SteerLane, so the direction chosen above decides x whatever the steering left there.
  MoveVector.x = static_cast<float>(direction);
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
  if (!owner.IsSkillTime()) return;
  owner.FindTargets(true, 0, 10, false);
  // Compares points at 0.8 of the heights. A wizard at y 0 with Height 2 has its mark at 1.6: a
  // target at y 1 with Height 1 reaches 1.8 and qualifies, while an equal on the same ground does
  // not.
  const float myMark = owner.position().y + 0.8f * owner.Height;
  for (const auto& r : owner.mTargetObjs) {
    AttackableObject* t = r.Get();
    if (!t || t->dead || t->position().y + 0.8f * t->Height <= myMark) continue;
    // Stored before the change of state, because ReleaseStatus aims at it. The first match in the
    // list is taken, not the nearest.
    owner.TargetObject = t;
    owner.ChangeStatus(TrollWizardStates::Chant);
    return;
  }
}

void AttackStatus::Enter(std::any) {
  owner.FaceByCamp();
  struck = false;
  // Stamped at the start, so a blow that hits nobody costs the full cooldown too.
  owner.AtkTimeOut(engine::Time::time());
  owner.PlayOnce(owner.m_Attack);
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
}

void AttackStatus::Attacking() {
  if (struck) return;
  // Set before the target is looked up, so a miss also uses up the blow.
  struck = true;
  owner.FindTargets(owner.mDamageRadius, 0, 1, false);
  AttackableObject* t = owner.LiveTarget();
  if (!t) return;
  t->ApplyDamage(TypeStates::BlowDamage(owner), &owner, TypeStates::AwayForce(owner, *t, owner.ForceValue()));
}

void ChantStatus::Enter(std::any) {
  owner.FaceByCamp();
  // Stamped here and again when the volley ends. The first covers a chant that is broken off; the
  // second makes the recharge count from the last bolt.
  owner.SkillTimeOut(engine::Time::time());
  owner.PlayOnce(owner.m_Chant);
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
  if (owner.m_ChantClip) owner.chantSoundId = AudioManager::Instance().PlaySound(owner.m_ChantClip, 1, false);
}

void ReleaseStatus::Enter(std::any) {
  owner.PlayOnce(owner.m_Release);
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
  isBegin = false;
  index = 0;
  AttackableObject* t = owner.TargetObject.Peek();
  // Half the victim's height, taken once, so the bolts aim at its middle.
  targetHeight = t ? 0.5f * t->Height : 0;
}

void ReleaseStatus::Release() {
  // A repeated event must not push the first bolt back.
  if (isBegin) return;
  isBegin = true;
  shootTime = engine::Time::time() + shootTimeInterval;
}

void ReleaseStatus::Update() {
  Base::Update();
  // One bolt at most leaves per update, about 0.3, 0.6 and 0.9 seconds after the skill event.
  if (!isBegin || engine::Time::time() - shootTime <= 0) return;
  // The bolts follow the target as it moves, even once it died; its last place is kept.
  AttackableObject* t = owner.TargetObject.Peek();
  // With the target object gone, the remaining bolts are dropped and the recharge starts.
  if (!t) {
    owner.SkillTimeOut(engine::Time::time());
    owner.ChangeStatus(TrollWizardStates::Walk);
    return;
  }
  const engine::Vector3 aim = t->position() + engine::Vector3{0, targetHeight, 0};
  const engine::Vector3 start = owner.ShootPoint(index);
  const engine::Vector3 d = aim - start;
  // The full angle already covers both directions, so no mirroring by scale is needed: an offset
  // of (-3, 3) gives 135 degrees and a negative x speed. The random part scatters the bolts by up
  // to 3 degrees.
  const float angle = std::atan2(d.y, d.x) * 57.29578f + static_cast<float>(engine::Random::Range(-3, 3));
  const float rad = angle * 3.14159265f / 180;
  const engine::Vector3 velocity = engine::Vector3{std::cos(rad), std::sin(rad), 0} * 80;
  const int damage = static_cast<int>(std::min<uint32_t>(TypeStates::BlowDamage(owner), 2000000000u));
  const float force = TypeStates::AwayForce(owner, *t, owner.ForceValue());
  if (ObjectPool* pool = owner.stageManager ? owner.stageManager->GetObjectPool() : nullptr)
    pool->CreateTrollWizardStone(damage, force, start, velocity, owner.stageManager, &owner);
  owner.PlayClip(owner.m_SkillClip);
  shootTime = engine::Time::time() + shootTimeInterval;
  // index picks the shoot point and counts the bolts: 0 and 1 wait for another, and after 2 the
  // volley is over.
  if (++index < 3) return;
  owner.SkillTimeOut(engine::Time::time());
  owner.ChangeStatus(TrollWizardStates::Walk);
}

}  // namespace TrollWizardStatus
