#pragma once
// The goblin bowman of both camps (102 enemy, 10102 the player's, 20102 boss). It keeps its
// distance, aims a lobbed shot whose spread shrinks with its accuracy, and looses pooled arrows,
// sometimes two at once, sometimes critical. It also stands on towers and rides balloons (then it
// does not walk until its carrier falls) and waits dormant in cages and grass.
#include <string>

#include "game/units/types/type_kit.h"

class Archer;

namespace ArcherStatus {

enum class ArcherStates { Idle = 0, Walk, Stand, Aim, Shoot, GotHit, Dead, GoBack, PickUp, MoveDown, Create, Jump, CustomEvent };
constexpr int kStateCount = 13;

// The aimed shot: angle (radians and as a rotation in degrees), speed and release point.
struct ShootInfo {
  float shootRadians = 0, speed = 0;
  engine::Vector3 ShootPosition{}, ShootRotation{};
};

// The archer's base step: one off the ground falls at 50 units/s (a mobile archer only).
class ArcherStatus : public UnitStatus<Archer, ArcherStates> {
 public:
  ArcherStatus(Archer& a, ArcherStates s) : UnitStatus(a, s) {}
  void Update() override;
  float gravity = -50;
  bool grounded = false;
};

class IdleStatus : public ArcherStatus {
 public:
  using ArcherStatus::ArcherStatus;
  void Enter(std::any param) override;
  void Update() override;
  double timeOut = 0;
};

class WalkStatus : public ArcherStatus {
 public:
  using ArcherStatus::ArcherStatus;
  void Enter(std::any param) override;
  void Update() override;
  float AniTimeScale = 1, speed = 0;
};

class AimStatus : public ArcherStatus {
 public:
  using ArcherStatus::ArcherStatus;
  void Enter(std::any param) override;
  void AimBegin();
  ShootInfo mShootInfo;
};

class ShootStatus : public ArcherStatus {
 public:
  using ArcherStatus::ArcherStatus;
  void Enter(std::any param) override;
  // The arrow leaves the bow (the launch event).
  void Shoot();
  ShootInfo mShootInfo;
  bool shot = false;
};

// The body of an archer killed on its tower falls once the tower is gone.
class MoveDownStatus : public ArcherStatus {
 public:
  using ArcherStatus::ArcherStatus;
  void Update() override;
  bool isGrounded = false;
};

}  // namespace ArcherStatus

class Archer : public engine::ComponentOf<Archer, FighterType<Archer, ArcherStatus::ArcherStates, ArcherStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "Archer";
  using States = ArcherStatus::ArcherStates;
  static constexpr States kEventEnd = States::Idle;

  std::string m_Aim = "aim", m_Shoot = "shoot", m_LaunchOverEvent = "launch", m_ShootTarget = "bow";
  bool m_IsMove = true;
  bool m_IsAction = true;
  float m_Accuracy = 100;
  engine::Ref<engine::GameObject> m_ShootStartTrsf, m_ParentTransform;
  float m_LimitX = 20, m_LimitY = 4;
  engine::Ref<engine::AudioClip> m_AtkHitClip;
  float CritTriggerRate = 0, DoubleTriggerRate = 0;

  Archer() { m_Stand = "stand"; }
  Archer(const Archer&) = default;

  bool IsAction() const { return m_IsAction; }
  bool RedirectsOnGameOver(States s) const { return s == States::Walk || s == States::Aim; }
  bool ClearsTargetOnGoBack() const { return true; }
  bool GoBackFlag(bool isAction) const { return isAction; }
  bool SinksInFlight() const { return true; }
  bool GoBackChecksBonus() const { return true; }
  bool GoBackReengage();

  void ChangeStatus(States state, std::any param = {});
  // Every state but the scripted event's plays through here: the name set last is not set again,
  // so a state re-entered on the animation it already shows keeps it running.
  void SetAnimation(const std::string& name, bool loop);
  void PlayLoop(const std::string& name) { SetAnimation(name, true); }
  void PlayOnce(const std::string& name) { SetAnimation(name, false); }
  void GotHitOver();
  // The aim of one shot at a point (the lob, the speed and the accuracy spread).
  ArcherStatus::ShootInfo GetShootInfo(engine::Vector3 targetPosition);
  engine::Vector3 ShootStart() const;
  // Standing on a structure counts as grounded within its limits.
  bool IsGroundedOnParent();
  // Thrown, fallen or jumping, an archer on a tower or a balloon lands on its carrier, not on the
  // ground below it (the shared states call this one through their owner's type).
  bool BallisticStep(engine::Vector3& velocity) {
    UnitBase::BallisticStep(velocity);
    return IsGroundedOnParent();
  }
  void SetShootTargetPos(engine::Vector2 local);

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) override;
  bool PositionIsTrue(AttackableObject* target, Side side) override;
  void PlayAni_PickUp() override { ChangeStatus(States::PickUp); }
  void Activation(bool isJump) override;
  void ParentDead() override;
  void SetAttribute(int cfgId, double value) override;
  std::vector<Actor*> InitStageData(BattleWorld* _stageManager) override;

  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  ArcherStatus::ShootStatus* shootStatus = nullptr;

 private:
  const engine::EventData* launchEventData = nullptr;
  std::string animationName;
};
