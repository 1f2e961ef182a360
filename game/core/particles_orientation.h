#pragma once
// Turning a group of particle systems to a direction: a flame that must point along its
// projectile's flight is mirrored or not, and its particles start rotated by the flight angle.
//
// The math is pure; a particle system takes part through the small OrientableParticles view
// (its object's local scale and the constant of its start-rotation setting, in radians).
#include <span>

#include "engine/core/math.h"

class OrientableParticles {
 public:
  virtual ~OrientableParticles() = default;
  virtual engine::Vector3 LocalScale() const = 0;
  virtual void SetLocalScale(engine::Vector3 scale) = 0;
  // The constant of the start-rotation setting; the rest of the setting is left alone.
  virtual float StartRotationConstant() const = 0;
  virtual void SetStartRotationConstant(float radians) = 0;
};

namespace ParticlesOrientation {

// The local scale with x set to -|x| when mirrored, |x| otherwise; only the sign ever changes.
engine::Vector3 TurnedScale(engine::Vector3 scale, bool isTurn);
// Degrees to the start rotation's radians, in single precision.
float StartRotation(float angle);

// Turns one particle system given by its parts.
void Apply(engine::Vector3& localScale, float& startRotationConstant, float angle, bool isTurn);
// Turns every particle system of the list, in list order.
void SetRotation(std::span<OrientableParticles* const> particleSystems, float angle, bool isTurn);

}  // namespace ParticlesOrientation
