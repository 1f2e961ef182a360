/*
 * Builds a push as a direction and a remaining distance, then spends that distance frame by frame.
 * The caller keeps the record between calls to Step and writes the moved position back itself.
 */
#include "game/units/flyers/floating_push.h"

#include <cmath>

namespace FloatingPush {

GotHitShiftInfo FromSource(const AttackableObject* source, engine::Vector3 at, float distance) {
  engine::Vector3 dir{0, 1, 0};
  if (source) {
    const engine::Vector3 d = at - source->position();
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len > 0) dir = d * (1 / len);
  }
  return {dir, distance};
}

GotHitShiftInfo FromBlast(engine::Vector3 explosionPoint, engine::Vector3 at, float distance) {
  // With both points on the same spot the angle is 0, so the push goes along +x.
  const float theta = std::atan2(at.y - explosionPoint.y, at.x - explosionPoint.x);
  return {{std::cos(theta), std::sin(theta), 0}, distance};
}

engine::Vector3 Step(GotHitShiftInfo& info, engine::Vector3 cameraVelocity, float dt, engine::Vector3& position) {
  const float s = kPushSpeed * dt;
  // The last frame moves only what is left: with dt 0.02 the limit is 2.4, so a push of 3 moves
  // 2.4, then 0.6, and ends at exactly 0.
  const float moved = info.magnitude <= s ? info.magnitude : s;
  info.magnitude = info.magnitude <= s ? 0 : info.magnitude - s;
  const engine::Vector3 step = cameraVelocity + info.direction * moved;
  position.x += step.x;
  position.y += step.y;
  return step;
}

}  // namespace FloatingPush
