#pragma once
// stand-in: the enemy structures (barricade, watchtower, barrel, cage, stake, grass, fireworks)
// and flyers (balloon, birds, flying weapons) get their own behaviour with their own issue. Until
// then each is one simple thing: it stands on the ground (a flyer, whose controller is off,
// drifts towards the player's side at its table speed), takes damage, and at 0 hit points dies,
// drops its loot and lets the units it carries jump out (caged soldiers join the first squad).
#include "game/units/base/fly_base.h"

class StandInThing : public FlyBase {
 public:
  StandInThing() = default;
  StandInThing(const StandInThing&) = default;

  std::vector<Actor*> InitStageData(StageManager* _stageManager) override;
  // Cages and grass hide their units (unlisted, dormant) until they break; towers and
  // balloons carry theirs in view (listed, hittable).
  virtual bool HidesUnits() const { return false; }
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  int GetDirection() const override { return Flies() ? -1 : 1; }
  void Update() override;

 private:
  bool Flies() const;
  void Die();
  std::vector<engine::Ref<Actor>> carried;
  engine::Vector3 velocity{};
};

#define SKYWAR_STAND_IN_THING(Name)                                 \
  class Name : public engine::ComponentOf<Name, StandInThing> {    \
   public:                                                          \
    static constexpr const char* kTypeName = #Name;                 \
  };

SKYWAR_STAND_IN_THING(EnemyBalloon)
SKYWAR_STAND_IN_THING(EnemyBird)
SKYWAR_STAND_IN_THING(EnemyRack)
SKYWAR_STAND_IN_THING(EnemyWatchtower)
SKYWAR_STAND_IN_THING(EnemyBucket)
SKYWAR_STAND_IN_THING(EnemyStake)

class EnemyCage : public engine::ComponentOf<EnemyCage, StandInThing> {
 public:
  static constexpr const char* kTypeName = "EnemyCage";
  bool HidesUnits() const override { return true; }
};

class EnemyGrass : public engine::ComponentOf<EnemyGrass, StandInThing> {
 public:
  static constexpr const char* kTypeName = "EnemyGrass";
  bool HidesUnits() const override { return true; }
};
SKYWAR_STAND_IN_THING(EnemyFireworks)
SKYWAR_STAND_IN_THING(FlyWeapon)

#undef SKYWAR_STAND_IN_THING
