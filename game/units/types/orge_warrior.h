#pragma once
// The ogre club fighter of both camps (111 enemy, 10111 the player's, 20111 boss). Its club
// strikes up to three opponents around it, neutrals included; every 30 s it bats a stone at an
// opponent whose head is higher than its own (the aircraft above all). A kill may make it heal
// for 10 s; its stone's first hit may excite it (+60 agility for 10 s). It takes its knock-back
// itself: a hit with hit data throws it, and its death flight is the thrown state's.
#include <string>

#include "game/units/types/type_kit.h"

class OrgeWarrior;

namespace OrgeWarriorStatus {

enum class OrgeWarriorState { Idle = 0, Walk, Attack, Dead, GoBack, GotHit, BaseballAttackShoot, Create, CustomEvent };
constexpr int kStateCount = 9;

using Base = UnitStatus<OrgeWarrior, OrgeWarriorState>;

class IdleStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
};

class WalkStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  float AniTimeScale = 1, speed = 0;
};

class AttackStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  void Attacking();
  void AttackOver();
  bool IsAttaking = false, struck = false;
};

class BaseballShootStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Shooting();
  void ShootOver();
  bool shot = false;
};

using GotHitStatus = TypeStates::HeldThrowStatus<OrgeWarrior>;
// The change to the thrown state happens before Dead() marks the ogre, so it is not refused.
using DeadStatus = TypeStates::HeldFallStatus<OrgeWarrior>;

}  // namespace OrgeWarriorStatus

class OrgeWarrior
    : public engine::ComponentOf<OrgeWarrior, FighterType<OrgeWarrior, OrgeWarriorStatus::OrgeWarriorState, OrgeWarriorStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "OrgeWarrior";
  using States = OrgeWarriorStatus::OrgeWarriorState;
  static constexpr States kEventEnd = States::Walk;
  static constexpr bool kFacesWhenThrown = false;
  static constexpr States kThrownLandsIn = States::Walk;

  std::string m_Attack = "attack", m_BaseballAttackShoot = "bat", m_AttackEvent = "hit", m_ShootEvent = "bat_hit";
  engine::Ref<engine::GameObject> m_ShootStartPosition;
  engine::Ref<engine::AudioClip> m_AtkHitClip, m_SkillClip;

  float recoverBloodRate = 0, recoverRate = 0.015f, recoverTimeOut = 0;
  int recoverTime = 10;
  bool isRecover = false;
  float excitmentRate = 0, excitmentTime = 10, excitmentTimeOut = 0;
  bool isExcitment = false;
  uint32_t AddAgilityValue = 60;
  GotHitData HitData;
  engine::Ref<AttackableObject> TargetTransf;

  OrgeWarrior() { m_Dead = "died"; }
  OrgeWarrior(const OrgeWarrior&) = default;

  float GoBackTimeScale() const { return 1; }
  engine::Vector3 ShootStart() const;

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) override;
  void TargetDead(AttackableObject* target) override;
  void GotHitTarget(AttackableObject* target) override;
  bool PositionIsTrue(AttackableObject* target, Side side) override;
  void ActorGoBack(bool isAction) override;
  void SetAttribute(int cfgId, double value) override;
  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;
  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void TakeHit(std::optional<GotHitData> hit);
  const engine::EventData* atkEventData = nullptr;
  const engine::EventData* shootEventData = nullptr;
};
