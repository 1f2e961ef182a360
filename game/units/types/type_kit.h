#pragma once
// What the unit types after the warrior share on top of the unit frame: ChangeStatus with its
// refusals and the game-over redirect, the lane steering of the moving states, the frame's damage
// entries, the retreat request and the scripted-event hooks, plus the thrown, dead and return
// states in their per-type variants. A type says where it differs through small hooks that hide
// the defaults here (RefusesWhenDead, RedirectsOnGameOver, kEventEnd, ...).
#include <any>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/units/types/unit_states.h"

template <class Self, class States, int N>
class FighterType : public UnitFrame<Self, States, N> {
 public:
  using Frame = UnitFrame<Self, States, N>;
  FighterType() = default;
  FighterType(const FighterType& o) : Frame(o) {}

  Self& self() { return static_cast<Self&>(*this); }

  // Defaults the types hide where they differ.
  bool RefusesWhenDead() const { return true; }
  bool RedirectsOnGameOver(States s) const { return s == States::Walk; }
  bool IsAction() const { return true; }
  bool ClearsTargetOnGoBack() const { return false; }
  void OnEventBegin() {}
  void OnFall() {}
  // The kit's thrown, fallen and return states: a body that sinks only once landed, thrown by
  // any hit with hit data, back on its feet walking; a return walk half as fast again that ends
  // idle at the left end and looks for no target on the way.
  bool SinksInFlight() const { return false; }
  bool ThrowsOnlyAboveWeight() const { return false; }
  void GotHitOver() { self().ChangeStatus(States::Walk); }
  const std::string& GoBackAnimation() const { return this->m_Walk; }
  float GoBackTimeScale() const { return 1.5f; }
  States GoBackLeftEnd() const { return States::Idle; }
  bool GoBackChecksBonus() const { return false; }
  static constexpr bool kGoBackSpeedUpInSeconds = false;
  bool GoBackReengage() { return false; }
  bool PlaysDeathClip() const { return true; }

  // The states a type takes from the kit as they are: thrown by a heavy blow, fallen, going back,
  // arriving on the field and held by a scripted event.
  void MakeSharedStates();

  // The target test of the types that may aim above their heads: forward by camp and come on
  // screen, with no height rule.
  bool ForwardAndOnScreen(AttackableObject* target, Side _side) const {
    if (!target) return false;
    const engine::Vector3 t = target->position(), me = this->position();
    if (_side == Side::Justice && t.x < me.x) return false;
    if (_side == Side::Evil && t.x > me.x) return false;
    return t.x - target->Radius - this->GetCameraPosition().x <= static_cast<float>(Cfg::HalfScreenUnitsWidth());
  }

  AttackableObject* LiveTarget() const {
    AttackableObject* t = this->GetTarget(0);
    return t && !t->dead ? t : nullptr;
  }
  // The one search most states make: `count` opponents in the attack (or engage) range.
  AttackableObject* Search(bool engage, float ratio = 0, int count = 1) {
    this->FindTargets(engage, ratio, count, false);
    return LiveTarget();
  }

  void ChangeStatus(States state, std::any param = {}) {
    if ((this->dead && self().RefusesWhenDead()) || this->IsEventStates) return;
    this->SetAnimationTimeScale(1);
    this->ClearTrack(1);
    if (this->mIsGameOver && self().RedirectsOnGameOver(state)) state = States::Idle;
    this->SwitchTo(state, std::move(param));
  }

  // Forward by camp, towards the unit's lane, falling while off the ground.
  void SteerLane(engine::Vector3& move) {
    this->CorrectPosition();
    if (this->side == Side::Justice) move.x = 1;
    else if (this->side == Side::Evil) move.x = -1;
    const float z = this->position().z;
    move.z = z > this->mPointZ ? -1.0f : z < this->mPointZ ? 1.0f : 0.0f;
    if (!this->ControllerGrounded()) move.y = this->m_Gravity;
    else move.y = 0;
  }

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override {
    if (this->dead || this->IsEventStates) return;
    Actor::ApplyDamage(damage, source, _force);
    if (auto hit = this->GetApplyHitData(_force)) self().ChangeStatus(States::GotHit, *hit);
  }
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) override {
    if (this->dead || this->IsEventStates) return;
    Actor::ExplodeDamage(damage, _force, point, source);
    if (auto hit = this->GetExplodeHitData(_force, point)) self().ChangeStatus(States::GotHit, *hit);
  }

  void ActorGoBack(bool isAction) override {
    const States s = this->GetStates();
    if (s == States::GoBack || s == States::GotHit) return;
    if (this->side == Side::Justice) {
      if (self().ClearsTargetOnGoBack()) this->SetTarget(0, nullptr);
      self().ChangeStatus(States::GoBack, self().GoBackFlag(isAction));
    } else if (this->side == Side::Evil) {
      self().ChangeStatus(States::Idle);
    }
  }
  bool GoBackFlag(bool isAction) const { (void)isAction; return false; }

  void CustomEvents_Begin() override {
    if (this->dead) return;
    self().ChangeStatus(States::CustomEvent);
    this->SetUnscaledTime(true);
    this->IsEventStates = true;
    self().OnEventBegin();
  }
  void CustomEvents_End() override {
    if (this->dead) return;
    this->SetUnscaledTime(false);
    this->IsEventStates = false;
    self().ChangeStatus(Self::kEventEnd);
  }
  void CustomEvents_Move(float x, float y, AttackableObject::EventCallback callback) override {
    auto* ce = EventStatus();
    // A unit that cannot walk reports at once: the event list must not wait for it.
    if (this->dead || !ce) {
      if (callback) callback();
      return;
    }
    if (!this->IsEventStates) CustomEvents_Begin();
    this->CE_MoveEndCallback = std::move(callback);
    ce->Move(x, y);
  }
  void CustomEvents_Dead(AttackableObject::EventCallback callback) override {
    auto* ce = EventStatus();
    if (this->dead || !ce) {
      if (callback) callback();
      return;
    }
    if (!this->IsEventStates) CustomEvents_Begin();
    this->CE_DeadCallback = std::move(callback);
    ce->Dead();
  }

  // The shared start: skeleton, callbacks, tint, after the type made its statuses.
  UnitStates::CustomEventStatus<Self>* EventStatus() const {
    return this->template StatusOf<UnitStates::CustomEventStatus<Self>>(States::CustomEvent);
  }
  void Update() override {
    this->UpdateBuff();
    this->UpdateStatus();
  }
};

// The two casters (the ogre and troll wizards): a blow, a chant and a release, one animation each
// named in the template, listening for the blow's and the skill's events; both start the same way.
template <class Self, class States, int N>
class CasterType : public FighterType<Self, States, N> {
 public:
  std::string m_Attack = "attack", m_Chant = "chant", m_Release = "release", m_AttackEvent = "hit", m_SkillEvent;
  engine::Ref<engine::AudioClip> m_AtkHitClip, m_SkillClip;

  void VisitFields(engine::FieldVisitor& v) override {
    UnitBase::VisitFields(v);
    v.Field("m_Attack", m_Attack);
    v.Field("m_Chant", m_Chant);
    v.Field("m_Release", m_Release);
    v.Field("m_AttackEvent", m_AttackEvent);
    v.Field("m_SkillEvent", m_SkillEvent);
    v.Field("m_AtkHitClip", m_AtkHitClip);
    v.Field("m_SkillClip", m_SkillClip);
  }

 protected:
  // The cooldowns (the skill ready at once), the blow's reach for the figure's scale, the type's
  // idle, walking and casting statuses over the kit's, the two events, then the arrival.
  template <class Idle, class Walk, class Attack, class Chant, class Release>
  void StartCaster(float atkCD, float skillCD, float reachAtScaleOne) {
    this->m_AtkCD = atkCD;
    this->m_SkillCD = skillCD;
    this->mSkillTimeOut = 0;
    this->mDamageRadius = std::fabs(this->gameObject()->transform().localScale().x) * reachAtScaleOne;
    this->InitializeActor(this->m_Side);
    this->StartFrame();
    this->template Make<Idle>(States::Idle);
    this->template Make<Walk>(States::Walk);
    this->template Make<Attack>(States::Attack);
    this->template Make<Chant>(States::Chant);
    this->template Make<Release>(States::Release);
    this->MakeSharedStates();
    atkEventData = this->FindEvent(m_AttackEvent);
    skillEventData = this->FindEvent(m_SkillEvent);
    this->self().ChangeStatus(States::Create);
  }
  const engine::EventData* atkEventData = nullptr;
  const engine::EventData* skillEventData = nullptr;
};

namespace TypeStates {

// Thrown by a hit, or only interrupted by one too light to throw (the axe troll's rule); lands
// into the owner's GotHitOver(). With no hit points left it hands over to Dead.
template <class Owner>
class ThrownStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  ThrownStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any param) override {
    Owner& u = this->owner;
    const GotHitData hit = UnitStates::HitDataOf(param);
    if (u.currentHp <= 0) {
      u.ChangeStatus(S::Dead, hit);
      return;
    }
    const float f = std::fabs(hit.force);
    if (u.ThrowsOnlyAboveWeight() && f <= u.weight) return;
    u.PlayOnce(u.m_Idle);
    velocity = UnitStates::ThrowVelocity(u, std::fabs(u.GetHitForce(f) * Cfg::GotHitValue), hit.radian);
    isGrounded = false;
  }
  void Update() override {
    if (!isGrounded) {
      isGrounded = this->owner.BallisticStep(velocity);
      return;
    }
    this->owner.GotHitOver();
  }
  bool isGrounded = false;
  engine::Vector3 velocity{};
};

// Thrown by the hit the unit kept itself (the knight's and the ogre warrior's way): a hit without
// an angle leaves at 45 degrees its way, a dead body twice as fast; landed alive the unit goes on
// in Owner::kThrownLandsIn, landed dead an enemy drops its loot once and the body sinks away.
template <class Owner>
class HeldThrowStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  HeldThrowStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    Owner& u = this->owner;
    if (Owner::kFacesWhenThrown) u.FaceByCamp();
    GotHitData& hit = u.HitData;
    if (hit.radian == 0) hit.radian = hit.force > 0 ? std::numbers::pi_v<float> / 4 : 3 * std::numbers::pi_v<float> / 4;
    float h = std::fabs(u.GetHitForce(hit.force) * Cfg::GotHitValue);
    if (u.dead) h *= 2;
    velocity = UnitStates::ThrowVelocity(u, h, hit.radian);
    isGrounded = isCreateGold = false;
  }
  void Update() override {
    Owner& u = this->owner;
    if (!isGrounded) {
      isGrounded = u.BallisticStep(velocity);
      return;
    }
    if (!u.dead) {
      u.ChangeStatus(Owner::kThrownLandsIn);
      return;
    }
    UnitStates::RestBody(u, isCreateGold);
  }
  bool isGrounded = false, isCreateGold = false;
  engine::Vector3 velocity{};
};

// The fall of a unit that keeps its hit: a killing blow with force throws the body (the thrown
// state then lands it, drops the loot and sinks it); one without force leaves it where it fell,
// and an enemy still drops its loot there. Dead has no step of its own.
template <class Owner>
class HeldFallStatus : public Owner::Status {
 public:
  using S = typename Owner::StatesEnum;
  HeldFallStatus(Owner& o, S s) : Owner::Status(o, s) {}
  void Enter(std::any) override {
    Owner& u = this->owner;
    if (Owner::kFacesWhenThrown) u.FaceByCamp();
    u.PlayOnce(u.m_Dead);
    u.PlayClip(u.m_DeadClip);
    u.OnFall();
    if (u.HitData.force != 0) u.ChangeStatus(S::GotHit);
    else if (u.side == Side::Evil) u.CreateBonus();
  }
  void Update() override {}
};

// A plain blow at the nearest opponent in the damage radius (the troll wizard's).
inline uint32_t BlowDamage(const Actor& a) {
  const double roll = static_cast<double>(a.AtkValue()) * a.ForceValue() *
                      engine::Random::Range(Cfg::RandomAttackMinRate, Cfg::RandomAttackMaxRate);
  return engine::RoundHalfToEvenToUInt(roll);
}
// Pushes away from the striker along x.
inline float AwayForce(const Actor& striker, const AttackableObject& target, float force) {
  return target.position().x < striker.position().x ? -force : force;
}

// The axe fighters' stance between blows (the warrior's and the axe troll's): idle between
// swings, a swing at each cooldown while the target stays valid, and after a swing on, after the
// target or another swing. The type says how it swings; its stance plays at
// Owner::kAttackTimeScale.
template <class Owner, class States>
class AxeAttackStatus : public UnitStatus<Owner, States> {
 public:
  AxeAttackStatus(Owner& o, States s) : UnitStatus<Owner, States>(o, s) {}
  void Enter(std::any) override {
    Owner& u = this->owner;
    u.PlayLoop(u.m_Idle);
    u.FaceByCamp();
    u.SetAnimationTimeScale(u.GetActionTimeScale(Owner::kAttackTimeScale));
  }
  void Update() override {
    UnitStatus<Owner, States>::Update();
    Owner& u = this->owner;
    if (u.side == Side::Justice && u.IsFallBehind(false)) return;
    AttackableObject* target = EngagedTarget();
    if (!target) {
      u.ChangeStatus(States::Walk);
      return;
    }
    if (!u.IsAttackTime()) return;
    if (u.GetTargetDistanceSqr(target) == -1) {
      u.SetTarget(0, nullptr);
      u.ChangeStatus(States::Walk);
      return;
    }
    Swing();
  }
  // The swing is over: strike again, chase or walk on.
  void AttackOver() {
    Owner& u = this->owner;
    AttackableObject* target = EngagedTarget();
    if (!target) u.ChangeStatus(States::Walk);
    else if (!u.IsAtkRadius(target)) u.ChangeStatus(States::Run);
    else u.PlayLoop(u.m_Idle);
  }

 protected:
  // Starts one swing (the cooldown restarts with it).
  virtual void Swing() = 0;
  // The blow lands on `target` if it is still within the damage radius: damage, the push away
  // by `force`, the axe-hit effect and the sound.
  void Strike(AttackableObject* target, float force) {
    Owner& u = this->owner;
    if (!target || !u.IsAtkRadius(target, u.mDamageRadius)) return;
    const uint32_t damage = BlowDamage(u);
    target->ApplyDamage(damage, &u, AwayForce(u, *target, force));
    if (auto* pool = u.stageManager ? u.stageManager->GetObjectPool() : nullptr) {
      auto* at = u.m_HitPoint.Get();
      pool->CreateAxeHit(at ? at->transform().position() : target->position());
    }
    u.PlayClip(u.m_AtkHitClip);
  }

 private:
  // One live target in the engage range.
  AttackableObject* EngagedTarget() {
    Owner& u = this->owner;
    u.FindTargets(true, 0, 1, false);
    AttackableObject* t = u.GetTarget(0);
    return t && !t->dead ? t : nullptr;
  }
};

}  // namespace TypeStates

template <class Self, class States, int N>
void FighterType<Self, States, N>::MakeSharedStates() {
  this->template Make<TypeStates::ThrownStatus<Self>>(States::GotHit);
  this->template Make<UnitStates::DeadStatus<Self>>(States::Dead);
  this->template Make<UnitStates::GoBackStatus<Self>>(States::GoBack);
  this->template Make<UnitStates::CreateStatus<Self>>(States::Create);
  this->template Make<UnitStates::CustomEventStatus<Self>>(States::CustomEvent);
}
