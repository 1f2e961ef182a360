/*
 * Differs from the frame only in its set-up and in the two damage entries, which send it to Dead;
 * both states are the shared templates.
 */
#pragma once
// A plain destructible stake on the road.
#include "game/units/structures/structure_frame.h"

namespace EnemyStakeStatus {
enum class EnemyStakeStates { Idle = 0, Dead = 1 };
}

class EnemyStake : public engine::ComponentOf<EnemyStake, StructureFrame<EnemyStake, EnemyStakeStatus::EnemyStakeStates, 2>> {
 public:
  static constexpr const char* kTypeName = "EnemyStake";
  using EnemyStakeStates = EnemyStakeStatus::EnemyStakeStates;
  using IdleStatus = StructureStates::IdleStatus<EnemyStake>;
  using DeadStatus = StructureStates::DeadStatus<EnemyStake>;

  EnemyStake() = default;
  // A field added here would be copied by this default, but would also need a VisitFields override
  // as in the other structures.
  EnemyStake(const EnemyStake&) = default;

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void Start() override;
};
