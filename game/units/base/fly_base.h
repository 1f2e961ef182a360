#pragma once
// Marks the flying enemies (balloons, birds, flying weapons): searches for things in the air
// select the enemies and neutrals of this class.
#include "game/units/base/actor.h"

class FlyBase : public Actor {
 public:
  FlyBase() = default;
  FlyBase(const FlyBase&) = default;
};
