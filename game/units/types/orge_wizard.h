#pragma once
// The ogre caster of both camps (112 enemy, 10112 the player's, 20112 boss). Up close it strikes
// up to three opponents with an extra push; every 15 s it chants and releases a seismic wave that
// runs along the ground away from its own side. Walking, it casts only with three opponents in
// its engage range; standing idle, as soon as the wave is ready.
#include "game/units/types/type_kit.h"

class OrgeWizard;

namespace OrgeWizardStatus {

enum class OrgeWizardStates { Idle = 0, Walk, Attack, Chant, Release, GotHit, Dead, GoBack, Create, CustomEvent };
constexpr int kStateCount = 10;

using Base = UnitStatus<OrgeWizard, OrgeWizardStates>;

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

// Attack, Chant and Release: one animation each, led on by its event and completion.
class CastStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
};

}  // namespace OrgeWizardStatus

class OrgeWizard
    : public engine::ComponentOf<OrgeWizard, CasterType<OrgeWizard, OrgeWizardStatus::OrgeWizardStates, OrgeWizardStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "OrgeWizard";
  using States = OrgeWizardStatus::OrgeWizardStates;
  static constexpr States kEventEnd = States::Walk;

  float mAdditionalSkillValue = 0, mAdditionalForce = 0;

  OrgeWizard() { m_SkillEvent = "wave"; }
  OrgeWizard(const OrgeWizard&) = default;

  // The strike (attack event), its end, the wave (skill event) and the end of the release.
  void Attacking();
  void AttackOver();
  void Release();
  void AnimationIsOver();
  // Each strike and wave happens once per animation, by its event or, lacking one, its end.
  bool released = false, struck = false;

  void SetAttribute(int cfgId, double value) override;
  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;
  void Start() override;
};
