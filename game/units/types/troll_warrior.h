#pragma once
// The axe troll of both camps (121 enemy, 10121 the player's, 20121 boss). It runs at a target in
// its engage range, steering onto its lane, and swings its axe left and right in turn. A hit may
// throw it into a frenzy (agility by the share of hit points lost, for 12 s); a swing may start
// its life force (5 % of its hit points back each second, for 4 s).
#include <string>

#include "game/units/types/type_kit.h"

class TrollWarrior;

namespace TrollWarriorStatus {

enum class TrollWarriorStates { Idle = 0, Walk, Run, Attack, GotHit, Dead, GoBack, Create, CustomEvent };
constexpr int kStateCount = 9;

using Base = UnitStatus<TrollWarrior, TrollWarriorStates>;

class IdleStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  bool isGrounded = false;
};

class WalkStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  float AniTimeScale = 1, speed = 0;
};

class RunStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  float speed = 0, minSpeed = 0, maxSpeed = 0, timeScale = 1.5f;
};

class AttackStatus : public TypeStates::AxeAttackStatus<TrollWarrior, TrollWarriorStates> {
 public:
  using AxeAttackStatus::AxeAttackStatus;
  void Attacking();
  bool isLeftAtk = false;  // the first swing is the right one

 protected:
  void Swing() override;
};

}  // namespace TrollWarriorStatus

class TrollWarrior
    : public engine::ComponentOf<TrollWarrior, FighterType<TrollWarrior, TrollWarriorStatus::TrollWarriorStates, TrollWarriorStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "TrollWarrior";
  using States = TrollWarriorStatus::TrollWarriorStates;
  static constexpr States kEventEnd = States::Walk;
  static constexpr float kAttackTimeScale = 1.8f;

  std::string m_AttackLeft = "attack2", m_AttackRight = "attack1", m_AttackLeftEvent = "hitLeft", m_AttackRightEvent = "hitRight";
  engine::Ref<engine::GameObject> m_HitPoint;
  engine::Ref<engine::AudioClip> m_AtkHitClip;

  float mRageTriggerRate = 0, mRageTime = 12, mRageTimeOut = 0, mRageAddArilityValue = 0;
  bool mIsRage = false;
  float mRecoveryHpRate = 0, mRecoveryHpTime = 4, mRecoveryHpTimeOut = 0, mRecoveryHpValue = 0.05f;
  bool mIsRecoverHp = false;

  TrollWarrior() { m_Walk = "run"; }  // the troll has no walk: it runs
  TrollWarrior(const TrollWarrior&) = default;

  bool RedirectsOnGameOver(States s) const { return s == States::Walk || s == States::Run; }
  bool ClearsTargetOnGoBack() const { return true; }
  bool GoBackFlag(bool isAction) const { return isAction; }
  bool ThrowsOnlyAboveWeight() const { return true; }
  bool PlaysDeathClip() const { return false; }
  const std::string& GoBackAnimation() const { return m_Run; }
  bool GoBackReengage();
  void GotHitOver();

  void Rage();
  void RecoveryHp();

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) override;
  void SetAttribute(int cfgId, double value) override;
  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;
  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  const engine::EventData* atkLeftEventData = nullptr;
  const engine::EventData* atkRightEventData = nullptr;
  TrollWarriorStatus::AttackStatus* attackStatus = nullptr;
};
