#pragma once
// A cage holding dormant units; broken, it lets them out with a jump: caged soldiers of the
// player join the first squad, caged enemies the enemies.
#include "game/units/structures/structure_frame.h"

namespace EnemyCageStatus {
enum class EnemyCageStutes { Idle = 0, Dead = 1 };
}

class EnemyCage : public engine::ComponentOf<EnemyCage, StructureFrame<EnemyCage, EnemyCageStatus::EnemyCageStutes, 2>> {
 public:
  static constexpr const char* kTypeName = "EnemyCage";
  using EnemyCageStutes = EnemyCageStatus::EnemyCageStutes;
  using IdleStatus = StructureStates::IdleStatus<EnemyCage>;
  using DeadStatus = StructureStates::DeadStatus<EnemyCage>;

  engine::Ref<engine::GameObject> m_ActorParent;
  std::vector<engine::Ref<Actor>> m_Children;

  EnemyCage() = default;
  EnemyCage(const EnemyCage& o);

  // The held units are bound to the battle but stay off its lists until the cage breaks.
  std::vector<Actor*> InitStageData(BattleWorld* _stageManager) override;
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void ActivationActor();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void BreakIfDestroyed();
  // The units let out by the blow that broke the cage. They join the battle's lists on the cage's
  // next step, so no walk over those lists (a projectile's, a blast's) sees them change under it.
  std::vector<engine::Ref<Actor>> releasing;
};
