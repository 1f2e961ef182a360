#pragma once
// An enemy balloon carrying units (archers) through the lower half of the screen: it drifts right
// while zig-zagging between one body height above the ground line and the middle of the screen,
// is shoved by hits, and when destroyed sinks while its riders climb or fall down.
#include "game/units/base/fly_base.h"
#include "game/units/structures/structure_frame.h"

class EnemyBalloon;

namespace EnemyBalloonStatus {
enum class EnemyBalloonStates { Idle = 0, Move = 1, GotHit = 2, Dead = 3 };

class EnemyBalloonStatus : public StructureStatus<EnemyBalloon, EnemyBalloonStates> {
 public:
  using StructureStatus<EnemyBalloon, EnemyBalloonStates>::StructureStatus;
  EnemyBalloon& Balloon() const { return owner; }
  engine::Vector3 velocity{};  // the last push step
};
class IdleStatus : public EnemyBalloonStatus {
 public:
  using EnemyBalloonStatus::EnemyBalloonStatus;
  void Enter(std::any param) override;
};
class MoveStatus : public EnemyBalloonStatus {
 public:
  using EnemyBalloonStatus::EnemyBalloonStatus;
  void Enter(std::any param) override;
  void Update() override;
  engine::Vector3 mMoveVector{1, -1, 0};
};
class GotHitStatus : public EnemyBalloonStatus {
 public:
  using EnemyBalloonStatus::EnemyBalloonStatus;
  void Enter(std::any param) override;
  void Update() override;
  GotHitShiftInfo info;
};
class DeadStatus : public EnemyBalloonStatus {
 public:
  using EnemyBalloonStatus::EnemyBalloonStatus;
  void Enter(std::any param) override;
  void Update() override;
  void AniPlayOver() { isPlayOver = true; }
  bool isPlayOver = false, isCreateGold = false;
  float gravity = -50;
};
}  // namespace EnemyBalloonStatus

class EnemyBalloon
    : public engine::ComponentOf<EnemyBalloon, StructureFrame<EnemyBalloon, EnemyBalloonStatus::EnemyBalloonStates, 4>>,
      public FlyBase {
 public:
  static constexpr const char* kTypeName = "EnemyBalloon";
  using EnemyBalloonStates = EnemyBalloonStatus::EnemyBalloonStates;

  engine::Ref<engine::GameObject> m_ActorParent;
  std::vector<engine::Ref<Actor>> m_Children;

  EnemyBalloon() = default;
  EnemyBalloon(const EnemyBalloon& o);

  const engine::Ref<engine::AudioClip>& DeadClip() const { return m_DeadClip; }
  std::vector<Actor*> InitStageData(BattleWorld* _stageManager) override;
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void DestroyObj() override;
  void CustomEvents_Begin() override;
  void CustomEvents_End() override;
  void Dead() override;
  void HandleAnimationComplete(const std::string& animationName) override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;


 private:
  void Shove(const GotHitShiftInfo& push);
  EnemyBalloonStatus::DeadStatus* deadStatus = nullptr;
};
