#pragma once
// A watchtower carrying units that fight from its deck and are listed at once; when it falls
// they are told that their carrier died (archers climb down, a barrel drops).
#include "game/units/structures/structure_frame.h"

namespace EnemyWatchtowerStatus {
enum class EnemyWatchtowerStates { Idle = 0, Dead = 1 };
}

class EnemyWatchtower
    : public engine::ComponentOf<EnemyWatchtower, StructureFrame<EnemyWatchtower, EnemyWatchtowerStatus::EnemyWatchtowerStates, 2>> {
 public:
  static constexpr const char* kTypeName = "EnemyWatchtower";
  using EnemyWatchtowerStates = EnemyWatchtowerStatus::EnemyWatchtowerStates;
  using IdleStatus = StructureStates::IdleStatus<EnemyWatchtower>;
  using DeadStatus = StructureStates::DeadStatus<EnemyWatchtower>;

  engine::Ref<engine::GameObject> m_ActorParent;
  std::vector<engine::Ref<Actor>> m_Children;

  EnemyWatchtower() = default;
  EnemyWatchtower(const EnemyWatchtower& o);

  std::vector<Actor*> InitStageData(BattleWorld* _stageManager) override;
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  // The carried units stay in the scene when the tower is removed.
  void DestroyObj() override;
  void Dead() override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
