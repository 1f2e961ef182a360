#pragma once
// The goblin shield-and-axe fighter of both camps (101 enemy, 10101 the player's, 20101 boss).
// It walks towards the enemy, breaks into a run when a target comes within its engage range,
// strikes with its axe on an animation event, may parry part of a hit, may fall into a frenzy
// (more agility and force), gives a war shout that adds to its top running speed, and blocks
// arrows that hit its shield from the front.
#include <any>

#include "game/units/types/type_kit.h"

class Warrior;

namespace WarriorStatus {

enum class WarriorStates { Idle = 0, Walk, Run, Stand, Attack, GotHit, Dead, GoBack, PickUp, Create, Jump, CustomEvent };
constexpr int kStateCount = 12;

using Base = UnitStatus<Warrior, WarriorStates>;

class IdleStatus : public Base {
 public:
  IdleStatus(Warrior& w, WarriorStates s) : Base(w, s) {}
  void Enter(std::any param) override;
  void Update() override;
  bool isGrounded = false;
};

class WalkStatus : public Base {
 public:
  WalkStatus(Warrior& w, WarriorStates s) : Base(w, s) {}
  void Enter(std::any param) override;
  void Update() override;
  float AniTimeScale = 1, speed = 0;
};

class RunStatus : public Base {
 public:
  RunStatus(Warrior& w, WarriorStates s) : Base(w, s) {}
  void Enter(std::any param) override;
  void Update() override;
  void SetSpeedInfo();
  // The shout's animation ended: charge.
  void PickUpOver();
  float speed = 0, speedAddValue = 0, maxSpeedAddValue = 0, minSpeed = 0, maxSpeed = 0, timeScale = 1.5f;
  bool isShout = false;
};

class AttackStatus : public TypeStates::AxeAttackStatus<Warrior, WarriorStates> {
 public:
  using AxeAttackStatus::AxeAttackStatus;
  // The blow lands (the attack animation's event).
  void Attacking();

 protected:
  void Swing() override;
};

using CreateStatus = UnitStates::CreateStatus<Warrior>;
using GotHitStatus = UnitStates::GotHitStatus<Warrior>;
using StandStatus = UnitStates::StandStatus<Warrior>;
using DeadStatus = UnitStates::DeadStatus<Warrior>;
using GoBackStatus = UnitStates::GoBackStatus<Warrior>;
using JumpStatus = UnitStates::JumpStatus<Warrior>;
using PickUpStatus = UnitStates::PickUpStatus<Warrior>;
using CustomEventStatus = UnitStates::CustomEventStatus<Warrior>;

}  // namespace WarriorStatus

class Warrior : public engine::ComponentOf<Warrior, UnitFrame<Warrior, WarriorStatus::WarriorStates, WarriorStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "Warrior";
  using States = WarriorStatus::WarriorStates;
  static constexpr float kAttackTimeScale = 1;

  // Template values.
  engine::Ref<engine::GameObject> m_ShieldTransform, m_UpPoint, m_DownPoint, m_HitPoint;
  std::string m_Attack = "attack";
  std::string m_AttackEvent = "hit", m_AttackOverEvent = "attackOver", m_StandOverEvent = "standOver";
  float m_AdditionalForce = 0;
  bool m_IsAction = true;
  engine::Ref<engine::AudioClip> m_AtkHitClip, m_ShoutClip;

  // Combat values (the parry and frenzy chances come from effects).
  float mParryTriggerRate = 0;
  float mRageTriggerRate = 0;
  uint32_t ParryValue = 40;
  uint32_t AddAgilityValue = 60;
  uint32_t AddForceValue = 5;
  float mRageTime = 5;
  float mRageTimeOut = 0;
  bool mIsRage = false;
  float mAddSpeedCD = 10;
  float mAddSpeedTime = 6;
  double mPreviousTime = 0;
  float mAddSpeedValue = 0;

  Warrior() = default;
  Warrior(const Warrior& o);

  States GetStatesValue() const { return GetStates(); }
  bool IsAction() const { return m_IsAction; }
  float AdditionalForce() const { return m_AdditionalForce; }
  engine::Transform* HitPoint() const;

  void ChangeStatus(States state, std::any param = {});
  // The state after a knock: strike, chase or walk on.
  void GotHitOver();
  // The depth steering of the moving states: forward by camp, towards the unit's lane.
  void SteerLane(engine::Vector3& move);
  // The return: a run to top speed in 1.5 s that lifts pick-ups on the way and, at the end of
  // the cooldown, charges a target in engage range.
  static constexpr bool kGoBackSpeedUpInSeconds = true;
  const std::string& GoBackAnimation() const { return m_Run; }
  float GoBackTimeScale() const { return 1.5f; }
  States GoBackLeftEnd() const { return States::Idle; }
  bool GoBackChecksBonus() const { return true; }
  // Its body sinks only once it has landed; it cries out as it dies.
  bool SinksInFlight() const { return false; }
  bool PlaysDeathClip() const { return true; }
  bool GoBackReengage();
  void Parry(uint32_t& damage);
  void Rage();
  float GetAddSpeedValue();
  // The engage search of every state: one target in engage range, no neutrals.
  void Search() { FindTargets(true, 0, 1, false); }
  AttackableObject* LiveTarget() const;

  void BecomeInvincible() override { AttackableObject::BecomeInvincible(); }
  void BecomeVincible() override { AttackableObject::BecomeVincible(); }
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ApplyArrowDamage(uint32_t damage, float force, engine::Vector3 startPoint, engine::Vector3 endPoint,
                        engine::Transform* arrowTransform, bool shootShield, AttackableObject* source) override;
  using AttackableObject::ApplyArrowDamage;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  bool IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield) override;
  using Actor::IsCollided;
  void DestroyObj() override;
  void CustomEvents_Begin() override;
  void CustomEvents_End() override;
  void CustomEvents_Move(float x, float y, EventCallback callback) override;
  void CustomEvents_Dead(EventCallback callback) override;
  bool PositionIsTrue(AttackableObject* target, Side side) override;
  void ActorGoBack(bool isAction) override;
  void PlayAni_PickUp() override { ChangeStatus(States::PickUp); }
  void Activation(bool isJump) override;
  void SetAttribute(int cfgId, double value) override;

  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  const engine::EventData* atkEventData = nullptr;
  const engine::EventData* atkOverEventData = nullptr;
  const engine::EventData* standOverEventData = nullptr;
  WarriorStatus::AttackStatus* attackStatus = nullptr;
  WarriorStatus::RunStatus* runStatus = nullptr;
  WarriorStatus::CustomEventStatus* customEventStatus = nullptr;
};
