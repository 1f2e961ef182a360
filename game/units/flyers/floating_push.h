#pragma once
// The shove of a floating enemy (balloon, bird) when it is hit: a push record away from the
// hitter or the blast, worked off at 120 units/s on top of the camera's scroll.
#include "engine/core/math.h"
#include "game/units/base/attackable_object.h"

namespace FloatingPush {

inline constexpr float kPushSpeed = 120;
// The push distance per unit of force: direct hits and blasts on a balloon and blasts on a bird
// (|force| x 10 x 0.15), and direct hits on a bird, ten times less.
inline constexpr float kFar = 1.5f, kNear = 0.15f;

// Away from the source, or straight up without one (or when both stand on the same spot).
GotHitShiftInfo FromSource(const AttackableObject* source, engine::Vector3 at, float distance);
// Along the line from the blast point, in x and y.
GotHitShiftInfo FromBlast(engine::Vector3 explosionPoint, engine::Vector3 at, float distance);
// One frame of the push; moves the position and answers the frame's step. The push has ended
// when info.magnitude is 0.
engine::Vector3 Step(GotHitShiftInfo& info, engine::Vector3 cameraVelocity, float dt, engine::Vector3& position);

}  // namespace FloatingPush
