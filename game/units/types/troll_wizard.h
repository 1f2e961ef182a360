#pragma once
// The troll caster of both camps (123 enemy, 10123 the player's, 20123 boss). A short blow every
// 4 s at one opponent in reach; every 5 s a chant, then a volley of three bolts 0.3 s apart from
// three shoot points at a target standing higher than itself (the aircraft, a flyer). An enemy
// wizard keeps its distance: while the volley recharges it walks away from the player's side.
#include <vector>

#include "game/units/types/type_kit.h"

class TrollWizard;

namespace TrollWizardStatus {

enum class TrollWizardStates { Idle = 0, Walk, Attack, Chant, Release, GotHit, Dead, GoBack, Create, CustomEvent };
constexpr int kStateCount = 10;

using Base = UnitStatus<TrollWizard, TrollWizardStates>;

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
  int direction = 1;
};

class AttackStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Attacking();
  bool struck = false;
};

class ChantStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
};

class ReleaseStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  // The skill event: the first bolt 0.3 s later.
  void Release();
  bool isBegin = false;
  int index = 0;
  double shootTime = 0;
  float shootTimeInterval = 0.3f, targetHeight = 0;
};

}  // namespace TrollWizardStatus

class TrollWizard
    : public engine::ComponentOf<TrollWizard, CasterType<TrollWizard, TrollWizardStatus::TrollWizardStates, TrollWizardStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "TrollWizard";
  using States = TrollWizardStatus::TrollWizardStates;
  static constexpr States kEventEnd = States::Walk;

  std::vector<engine::Ref<engine::GameObject>> m_ShootPoints;
  engine::Ref<engine::AudioClip> m_ChantClip;
  engine::Ref<AttackableObject> TargetObject;
  uint32_t chantSoundId = 0;

  TrollWizard() {
    m_Dead = "died";
    m_SkillEvent = "volley";
  }
  TrollWizard(const TrollWizard&) = default;

  void OnEventBegin() { StopChant(); }
  void StopChant();
  // The start of the n-th bolt (the last point when there are fewer than three).
  engine::Vector3 ShootPoint(int index) const;

  bool PositionIsTrue(AttackableObject* target, Side side) override;
  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
