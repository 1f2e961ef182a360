/*
 * A two-state structure whose idle and broken behaviour comes from the shared state templates; its
 * own part is the set-up and the two damage entries, which also decide when it breaks.
 */
#pragma once
// A barricade: it returns every blow a knight deals to it to that knight.
#include "game/units/structures/structure_frame.h"

namespace EnemyRackStatus {
enum class EnemyRackStates { Idle = 0, Dead = 1 };
}

class EnemyRack : public engine::ComponentOf<EnemyRack, StructureFrame<EnemyRack, EnemyRackStatus::EnemyRackStates, 2>> {
 public:
  static constexpr const char* kTypeName = "EnemyRack";
  using EnemyRackStates = EnemyRackStatus::EnemyRackStates;
  using IdleStatus = StructureStates::IdleStatus<EnemyRack>;
  using DeadStatus = StructureStates::DeadStatus<EnemyRack>;

  EnemyRack() = default;
  // The class adds no fields, so the default copy is enough.
  EnemyRack(const EnemyRack&) = default;

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void Start() override;
};
