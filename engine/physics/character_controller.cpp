#include "engine/physics/character_controller.h"

#include <cmath>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/sweep.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr int kSlideSteps = 4;
constexpr int kDepenetrationSteps = 4;

CollisionFlags FlagFor(Vector2 normal) {
  if (normal.y > 0.5f) return CollisionFlags::Below;
  if (normal.y < -0.5f) return CollisionFlags::Above;
  return CollisionFlags::Sides;
}

struct Pushes {
  bool any = false;
  bool up = false;  // the body stands on what it was pushed out of
};

// Pushes the body out of boxes it overlaps, each time the shortest way.
Pushes Depenetrate(Vector2& pos, const std::vector<Bounds2D>& obstacles) {
  Pushes pushes;
  for (int step = 0; step < kDepenetrationSteps; ++step) {
    bool moved = false;
    for (const Bounds2D& e : obstacles) {
      if (!sweep::StrictlyInside(pos, e)) continue;
      const float left = pos.x - e.min.x, right = e.max.x - pos.x;
      const float down = pos.y - e.min.y, up = e.max.y - pos.y;
      const float least = std::min({left, right, down, up});
      const float push = least + CharacterController::kContactOffset;
      if (least == up) pos.y += push, pushes.up = true;
      else if (least == down) pos.y -= push;
      else if (least == left) pos.x -= push;
      else pos.x += push;
      moved = pushes.any = true;
    }
    if (!moved) break;
  }
  return pushes;
}

// Whether a surface lies right under the body (within the contact gap, with some slack).
bool GroundBelow(Vector2 pos, const std::vector<Bounds2D>& obstacles) {
  const Vector2 probe{0, -2 * CharacterController::kContactOffset};
  for (const Bounds2D& e : obstacles)
    if (auto c = sweep::RayBox(pos, probe, 1, e); c && c->normal.y > 0.5f) return true;
  return false;
}

}  // namespace

Bounds2D CharacterController::bounds() const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const float halfWidth = std::fabs(radius * s.x);
  const float halfHeight = std::max(std::fabs(height * s.y) * 0.5f, halfWidth);
  const Vector2 c = t.TransformPoint(center).XY();
  return {c - Vector2(halfWidth, halfHeight), c + Vector2(halfWidth, halfHeight)};
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  flags_ = CollisionFlags::None;
  const Bounds2D body = bounds();
  const Vector2 start = body.center();
  // Not reentrant: nothing a move calls moves another body.
  thread_local std::vector<Bounds2D> obstacles;
  // The boxes it collides with, grown by its half size: the body is then a point. Unless a push
  // moves it, the body goes no further than the motion, the contact gaps of the slide steps and
  // the ground probe: boxes clear of that can neither stop it nor carry it, and are left out.
  const Vector2 half = body.size() * 0.5f;
  constexpr float kGrow = (kSlideSteps + 2) * kContactOffset;
  Bounds2D reach = sweep::Reach(start, motion.XY(), kGrow);
  Physics::Obstacles(transform(), collisionMask, half, &reach, obstacles);

  Vector2 pos = start;
  Pushes pushes = Depenetrate(pos, obstacles);
  if (pushes.any) {
    // A push can carry it anywhere: push again from the start with every box, and set aside
    // only the boxes clear of where it goes on from.
    Physics::Obstacles(transform(), collisionMask, half, nullptr, obstacles);
    pos = start;
    pushes = Depenetrate(pos, obstacles);
    reach = sweep::Reach(pos, motion.XY(), kGrow);
    std::erase_if(obstacles, [&](const Bounds2D& e) { return sweep::Apart(e, reach); });
  }
  if (pushes.up) flags_ |= CollisionFlags::Below;

  Vector2 remaining = motion.XY();
  for (int step = 0; step < kSlideSteps && remaining.SqrMagnitude() > 1e-12f; ++step) {
    std::optional<sweep::Contact> first;
    for (const Bounds2D& e : obstacles)
      if (auto c = sweep::RayBox(pos, remaining, 1, e); c && (!first || c->t < first->t)) first = c;
    if (!first) {
      pos += remaining;
      break;
    }
    // Stop at the surface, keep the contact gap, and slide on with what is left along it.
    pos += remaining * first->t + first->normal * kContactOffset;
    flags_ |= FlagFor(first->normal);
    remaining = remaining * (1 - first->t);
    remaining -= first->normal * Vector2::Dot(remaining, first->normal);
  }

  if (!HasFlag(flags_, CollisionFlags::Below) && motion.y <= 0 && GroundBelow(pos, obstacles))
    flags_ |= CollisionFlags::Below;
  grounded_ = HasFlag(flags_, CollisionFlags::Below);

  Transform& t = transform();
  const Vector3 p = t.position();
  t.setPosition({p.x + (pos.x - start.x), p.y + (pos.y - start.y), p.z + motion.z});
  return flags_;
}

}  // namespace engine
