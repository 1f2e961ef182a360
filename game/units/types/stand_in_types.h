#pragma once
// stand-in: the seven unit types after the warrior get their own behaviour (bows, lances, clubs,
// spells, javelins) with their own issue. Until then each runs on the unit frame as a plain melee
// fighter with the warrior's machine, its own cooldown and its figure, so every stage fights.
#include "game/units/types/warrior.h"

class StandInFighter : public Warrior {
 public:
  StandInFighter() = default;
  StandInFighter(const StandInFighter&) = default;

  // Stands on the tower or balloon that carries it (it can be hit, it does not move) until the
  // carrier falls; then it jumps down and fights.
  bool riding = false;
  void Release();
  void Update() override;

 protected:
  // Cooldown of the type; the reach is a melee fighter's until the type's own attack exists.
  virtual float TypeAttackCooldown() const = 0;
  void SetUpType() override;
};

#define SKYWAR_STAND_IN_FIGHTER(Name, cooldown)                                   \
  class Name : public engine::ComponentOf<Name, StandInFighter> {                \
   public:                                                                        \
    static constexpr const char* kTypeName = #Name;                               \
                                                                                  \
   protected:                                                                     \
    float TypeAttackCooldown() const override { return cooldown; }                \
  };

SKYWAR_STAND_IN_FIGHTER(Archer, 1.2f)
SKYWAR_STAND_IN_FIGHTER(Knight, 1.5f)
SKYWAR_STAND_IN_FIGHTER(OrgeWarrior, 4.0f)
SKYWAR_STAND_IN_FIGHTER(OrgeWizard, 4.0f)
SKYWAR_STAND_IN_FIGHTER(TrollWarrior, 0.9f)
SKYWAR_STAND_IN_FIGHTER(TrollJavelin, 1.5f)
SKYWAR_STAND_IN_FIGHTER(TrollWizard, 4.0f)

#undef SKYWAR_STAND_IN_FIGHTER
