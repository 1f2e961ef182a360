/*
 * Mirrors and rotates particle systems by setting absolute values rather than adding to the
 * current ones, so repeating a call changes nothing.
 */
#include "game/core/particles_orientation.h"

#include <cmath>

namespace ParticlesOrientation {

engine::Vector3 TurnedScale(engine::Vector3 scale, bool isTurn) {
  // Dropping the old sign first keeps a repeated turn from flipping back: x = -2 with isTurn stays
  // -2.
  const float size = std::fabs(scale.x);
  scale.x = isTurn ? -size : size;
  return scale;
}

// For example, 90 degrees gives about 1.5708.
float StartRotation(float angle) { return angle * engine::kPi / 180.0f; }

void Apply(engine::Vector3& localScale, float& startRotationConstant, float angle, bool isTurn) {
  localScale = TurnedScale(localScale, isTurn);
  startRotationConstant = StartRotation(angle);
}

void SetRotation(std::span<OrientableParticles* const> particleSystems, float angle, bool isTurn) {
  for (OrientableParticles* system : particleSystems) {
    if (system == nullptr) continue;  // a list entry whose system is gone
    system->SetLocalScale(TurnedScale(system->LocalScale(), isTurn));
    system->SetStartRotationConstant(StartRotation(angle));
  }
}

}  // namespace ParticlesOrientation
