/*
 * Drives a club fighter that walks toward opponents, strikes those near it and at intervals bats a
 * stone at one standing higher. The walking state chooses between the two. The attack and shoot
 * states start an animation, whose event, or its completion when that event is missing, calls back
 * to land the blow or release the stone; completion then ends the action. Searches leave their
 * results in mTargetObjs, while TargetTransf carries the stone's target from walking to shooting.
 * Healing and the agility bonus run on timers in Update, whatever the state.
 */
#include "game/units/types/orge_warrior.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/stage/object_pool.h"
#include "game/units/projectiles/lob_solver.h"

using OrgeWarriorStatus::OrgeWarriorState;

void OrgeWarrior::VisitFields(engine::FieldVisitor& v) {
  UnitBase::VisitFields(v);
  v.Field("m_Attack", m_Attack);
  v.Field("m_BaseballAttackShoot", m_BaseballAttackShoot);
  v.Field("m_AttackEvent", m_AttackEvent);
  v.Field("m_ShootEvent", m_ShootEvent);
  v.Field("m_ShootStartPosition", m_ShootStartPosition);
  v.Field("m_AtkHitClip", m_AtkHitClip);
  v.Field("m_SkillClip", m_SkillClip);
}

void OrgeWarrior::Start() {
  m_AtkCD = 4;
  m_SkillCD = 30;
  mSkillTimeOut = 0;  // the stone is ready at once
  // The absolute value keeps the radius positive under a mirrored scale: -1.2 gives 60.
  mDamageRadius = std::fabs(gameObject()->transform().localScale().x) * 50;
  InitializeActor(m_Side);
  StartFrame();
  namespace OS = OrgeWarriorStatus;
  Make<OS::IdleStatus>(States::Idle);
  Make<OS::WalkStatus>(States::Walk);
  Make<OS::AttackStatus>(States::Attack);
  Make<OS::DeadStatus>(States::Dead);
  Make<UnitStates::GoBackStatus<OrgeWarrior>>(States::GoBack);
  Make<OS::GotHitStatus>(States::GotHit);
  Make<OS::BaseballShootStatus>(States::BaseballAttackShoot);
  Make<UnitStates::CreateStatus<OrgeWarrior>>(States::Create);
  Make<UnitStates::CustomEventStatus<OrgeWarrior>>(States::CustomEvent);
  // When a lookup yields null, HandleAnimationComplete lands the blow or releases the stone at the
  // animation's end instead.
  atkEventData = FindEvent(m_AttackEvent);
  shootEventData = FindEvent(m_ShootEvent);
  ChangeStatus(States::Create);
}

void OrgeWarrior::Update() {
  FighterType::Update();
  const float dt = engine::Time::deltaTime();
  if (isRecover) {
    recoverTimeOut -= dt;
    if (recoverTimeOut <= 0) {
      isRecover = false;
      recoverTimeOut = 0;
      return;
    }
    // Heals a share of maxHp per second, whatever the frame rate: 1000 maxHp at 0.015 gains 15 a
    // second, about 150 over 10 s. The test keeps a dead ogre from regaining points.
    if (!dead) SetCurrentHp(currentHp + recoverRate * maxHp * dt);
  }
  if (!isExcitment) return;
  excitmentTimeOut -= dt;
  if (excitmentTimeOut > 0) return;
  isExcitment = false;
  excitmentTimeOut = 0;
  // Takes back what GotHitTarget added, so AddAgilityValue must stay the same while the bonus
  // runs.
  AddAgility(-static_cast<float>(AddAgilityValue));
}

engine::Vector3 OrgeWarrior::ShootStart() const {
  if (engine::GameObject* p = m_ShootStartPosition.Get()) return p->transform().position();
  return position() + engine::Vector3{0, Height * 0.7f, 0};
}

// Chooses between death and a throw by currentHp, so callers must apply the damage first. HitData
// is stored before either change so that the state being entered can already read it.
void OrgeWarrior::TakeHit(std::optional<GotHitData> hit) {
  if (!hit) return;  // a light blow changes only the hit points
  HitData = *hit;
  if (currentHp <= 0) {
    ChangeStatus(States::Dead);
    Dead();
  } else {
    ChangeStatus(States::GotHit);
  }
}

void OrgeWarrior::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  // A dead ogre, or one held by a scripted event, loses no hit points and is not thrown.
  if (dead || IsEventStates) return;
  Actor::ApplyDamage(damage, source, _force);
  TakeHit(GetApplyHitData(_force));
}

void OrgeWarrior::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) {
  if (dead || IsEventStates) return;
  Actor::ExplodeDamage(damage, _force, point, source);
  TakeHit(GetExplodeHitData(_force, point));
}

void OrgeWarrior::TargetDead(AttackableObject*) {
  if (!IsTriggering(recoverBloodRate)) return;
  isRecover = true;
  // Another triggering kill sets the time back to the full 10 s; the healing rate does not stack.
  recoverTimeOut = static_cast<float>(recoverTime);
}

void OrgeWarrior::GotHitTarget(AttackableObject*) {
  if (!IsTriggering(excitmentRate)) return;
  excitmentTimeOut = excitmentTime;
  // A repeat hit only renews the time. Adding agility again would leave 60 behind, since Update
  // subtracts it once.
  if (isExcitment) return;
  isExcitment = true;
  AddAgility(static_cast<float>(AddAgilityValue));
}

bool OrgeWarrior::PositionIsTrue(AttackableObject* target, Side _side) { return ForwardAndOnScreen(target, _side); }

void OrgeWarrior::ActorGoBack(bool) {
  if (GetStates() == States::GoBack) return;  // a thrown ogre is not exempt
  if (side == Side::Justice) ChangeStatus(States::GoBack, false);
  else if (side == Side::Evil) ChangeStatus(States::Idle);
}

void OrgeWarrior::SetAttribute(int cfgId, double value) {
  switch (cfgId) {
    case 1116: case 101116: case 201116: recoverBloodRate = static_cast<float>(value); return;
    case 1117: case 101117: case 201117: excitmentRate = static_cast<float>(value); return;
    default: Actor::SetAttribute(cfgId, value);
  }
}

void OrgeWarrior::HandleAnimationStateEvent(const engine::AnimationEvent& e) {
  // Without this test an event carrying no data would match an atkEventData that is itself null
  // and strike at the wrong moment.
  if (!e.data) return;
  if (e.data == atkEventData) StatusOf<OrgeWarriorStatus::AttackStatus>(States::Attack)->Attacking();
  else if (e.data == shootEventData) StatusOf<OrgeWarriorStatus::BaseballShootStatus>(States::BaseballAttackShoot)->Shooting();
}

void OrgeWarrior::HandleAnimationComplete(const std::string& name) {
  const States s = GetStates();
  // The state is checked as well as the name, so a completion arriving after the ogre was thrown
  // or killed cannot pull it back into walking.
  if (name == m_BaseballAttackShoot && s == States::BaseballAttackShoot) {
    auto* bat = StatusOf<OrgeWarriorStatus::BaseballShootStatus>(States::BaseballAttackShoot);
    if (!shootEventData) bat->Shooting();
    bat->ShootOver();
  } else if (name == m_Attack && s == States::Attack) {
    auto* attack = StatusOf<OrgeWarriorStatus::AttackStatus>(States::Attack);
    if (!atkEventData) attack->Attacking();
    attack->AttackOver();
  }
}

namespace OrgeWarriorStatus {

void IdleStatus::Enter(std::any) {
  owner.FaceByCamp();
  owner.PlayLoop(owner.m_Idle);
}

void IdleStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice) {
    if (owner.IsFallBehind(true)) owner.ChangeStatus(OrgeWarriorState::GoBack, true);
    if (owner.Search(false)) owner.ChangeStatus(OrgeWarriorState::Attack);
  } else if (owner.side == Side::Evil) {
    // An enemy still in the air is moved down 200 on each update until the controller reports
    // ground.
    if (!owner.ControllerGrounded()) owner.MoveBy({0, -200, 0});
    if (owner.Search(true)) owner.ChangeStatus(OrgeWarriorState::Walk);
  }
}

void WalkStatus::Enter(std::any) { UnitStates::EnterWalk(owner, *this); }

void WalkStatus::Update() {
  if (owner.IsGameOver()) return;
  Base::Update();
  if (owner.side == Side::Justice && owner.IsFallBehind(true)) return;
  owner.FindTargets(false, 0, 1, false);
  // An opponent found by this nearer search goes first: the stone is considered only when there is
  // none.
  if (owner.GetTarget(0)) {
    owner.ChangeStatus(OrgeWarriorState::Attack);
    return;
  }
  if (owner.IsSkillTime()) {
    owner.FindTargets(true, 0, 10, false);
    // Heads are compared at 0.8 of Height. An ogre of Height 100 at y 0 has its head at 80: a
    // target of Height 90 on the same ground reaches 72 and is passed over, while anything at y
    // 100 qualifies. Equal heads do not count, and the first match wins.
    const float myHead = owner.position().y + 0.8f * owner.Height;
    for (const auto& r : owner.mTargetObjs) {
      AttackableObject* t = r.Get();
      if (!t || t->position().y + 0.8f * t->Height <= myHead) continue;
      owner.TargetTransf = t;
      owner.ChangeStatus(OrgeWarriorState::BaseballAttackShoot);
      break;
    }
  }
  owner.SteerLane(MoveVector);
  owner.MoveBy(MoveVector * speed * engine::Time::deltaTime());
}

void AttackStatus::Enter(std::any) {
  owner.FaceByCamp();
  owner.PlayLoop(owner.m_Idle);
  IsAttaking = false;
}

void AttackStatus::Update() {
  Base::Update();
  // A swing in progress, falling behind or a running cooldown each put off the search, so the ogre
  // keeps its idle loop between blows.
  if (IsAttaking || (owner.side == Side::Justice && owner.IsFallBehind(false)) || !owner.IsAttackTime()) return;
  AttackableObject* t = owner.Search(false);
  if (t && owner.GetTargetDistanceSqr(t) != -1) {
    IsAttaking = true;
    struck = false;
    // The cooldown counts from the start of the swing, so a swing broken off by a throw has still
    // used it.
    owner.AtkTimeOut(engine::Time::time());
    owner.PlayOnce(owner.m_Attack);
    owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
    return;
  }
  if (t) owner.SetTarget(0, nullptr);
  owner.ChangeStatus(OrgeWarriorState::Walk);
}

void AttackStatus::Attacking() {
  // One swing strikes once, however often its event fires; Update clears the flag for the next
  // swing.
  if (struck) return;
  struck = true;
  owner.FindTargets(owner.mDamageRadius, 0, 3, true);
  // A struck soldier may die and leave the lists: walk a copy.
  const std::vector<engine::Ref<AttackableObject>> targets = owner.mTargetObjs;
  for (const auto& r : targets) {
    AttackableObject* t = r.Get();
    // A target may have died or gone since the search, even through an earlier blow in this loop.
    if (!t || t->dead) continue;
    t->ApplyDamage(TypeStates::BlowDamage(owner), &owner, TypeStates::AwayForce(owner, *t, owner.ForceValue()));
    owner.PlayClip(owner.m_AtkHitClip);
  }
}

void AttackStatus::AttackOver() {
  // With an opponent still in reach it stays in this state, and clearing IsAttaking lets Update
  // swing again once the cooldown ends.
  if (!owner.Search(false)) {
    owner.ChangeStatus(OrgeWarriorState::Walk);
    return;
  }
  owner.PlayLoop(owner.m_Idle);
  IsAttaking = false;
}

void BaseballShootStatus::Enter(std::any) {
  shot = false;
  owner.PlayOnce(owner.m_BaseballAttackShoot);
  owner.SetAnimationTimeScale(owner.GetActionTimeScale(1));
}

void BaseballShootStatus::Shooting() {
  if (shot) return;
  shot = true;
  // The target is kept past its removal: its last place is still where the stone goes.
  AttackableObject* target = owner.TargetTransf.Peek();
  if (!target) return;
  const float E = owner.EngageRange(), F = owner.ForceValue();
  engine::Vector3 a = target->position();
  const float myX = owner.position().x;
  if (std::fabs(a.x - myX) < 0.3f * E) a.x = myX - 0.3f * E;
  const engine::Vector3 s = owner.ShootStart();
  LobRules rules;
  rules.range = E;
  rules.vmax = 4 * F;
  rules.aimsBelow = false;
  const float scaleX = owner.GetSkeletonScaleX();
  // The solver gets the target's offset from the launch point, not from the ogre's own position,
  // so the arc allows for the height of the bat.
  const LobShot shot_ = SolveLob({a.x - s.x, a.y - s.y}, scaleX, rules);
  const float th = shot_.degrees * std::numbers::pi_v<float> / 180;
  // The facing mirrors only the horizontal part. At 30 degrees, speed 100 and a scaleX of -1, v is
  // about (-86.6, 50), and atan2 then turns the stone to 150 degrees.
  const engine::Vector3 v = engine::Vector3{std::cos(th) * scaleX, std::sin(th), 0} * shot_.speed;
  const engine::Vector3 rotation{0, 0, std::atan2(v.y, v.x) * 57.29578f};
  // The cap stays below the largest int, about 2.147 billion, so a huge unsigned damage cannot
  // turn negative in the cast.
  const int damage = static_cast<int>(std::min<uint32_t>(TypeStates::BlowDamage(owner), 2000000000u));
  // The sign pushes the victim away from the ogre: a place to its left gives a negative force.
  const float force = a.x < myX ? -F : F;
  if (ObjectPool* pool = owner.stageManager ? owner.stageManager->GetObjectPool() : nullptr)
    pool->CreateOrgeStone(damage, force, s, rotation, v, owner.stageManager, &owner);
  owner.PlayClip(owner.m_SkillClip);
}

void BaseballShootStatus::ShootOver() {
  // Unlike the club's, this cooldown counts from the end of the swing.
  owner.SkillTimeOut(engine::Time::time());
  owner.ChangeStatus(OrgeWarriorState::Walk);
}

}  // namespace OrgeWarriorStatus
