// Whether a moving thing touched a unit this frame: the segment and thick-segment tests of
// projectiles, the knight's charge, and the grounded test. All in the x-y plane.
#include <algorithm>

#include "game/core/math_helper.h"
#include "game/units/base/actor.h"

bool Actor::IsCollided(engine::Vector2 s, engine::Vector2 e) {
  if (dead || !IsInit) return false;
  const engine::Vector3 p = position();
  const float l = p.x - Radius, r = p.x + Radius, b = p.y, t = p.y + Height;
  if ((s.y < b && e.y < b) || (s.y > t && e.y > t) || (s.x < l && e.x < l) || (s.x > r && e.x > r)) return false;
  auto inside = [&](engine::Vector2 q) { return q.x >= l && q.x <= r && q.y >= b && q.y <= t; };
  if (inside(s) || inside(e)) return true;
  // Every side of the box counts: a step through the top (an arrow coming down) or the feet
  // is a hit as much as one through the left or right side.
  const engine::Vector2 lb{l, b}, lt{l, t}, rb{r, b}, rt{r, t};
  return MathHelper::SegmentsIntersect2(s, e, lb, lt) || MathHelper::SegmentsIntersect2(s, e, rb, rt) ||
         MathHelper::SegmentsIntersect2(s, e, lt, rt) || MathHelper::SegmentsIntersect2(s, e, lb, rb);
}

bool Actor::IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield) {
  shootShield = false;
  return Actor::IsCollided(startPoint, endPoint);
}

bool Actor::IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, float radius, float minx, float miny,
                       float maxx, float maxy) {
  if (dead || !IsInit) return false;
  const engine::Vector3 p = position();
  if (p.y > maxy || p.x - Radius > maxx || p.x + Radius < minx || p.y + Height < miny) return false;
  const engine::Vector2 middle{p.x, p.y + Height * 0.5f};
  const double R = (Height * 0.5f + Radius) * 0.5f + radius;
  return MathHelper::SqrMinDistanceFromPointToSegment(startPoint, endPoint, middle) <= R * R;
}

bool Actor::IsStrook(engine::Vector3 s, engine::Vector3 e, float riderRadius, float riderHeight) {
  if (dead) return false;
  const engine::Vector3 p = position();
  if ((e.x - s.x) * (p.x - s.x) < 0) return false;
  const float dy = (s.y + e.y) / 2 - p.y;
  if (riderHeight <= dy || riderHeight <= -dy) return false;
  const float reach = Radius + riderRadius;
  return p.x >= std::min(s.x, e.x) - reach && p.x <= std::max(s.x, e.x) + reach;
}

bool Actor::IsGrounded() { return IsInit && characterController && characterController->isGrounded(); }

bool Actor::IsCollided(Actor* actor1, Actor* actor2) {
  if (!actor1 || !actor2 || actor1->dead || actor2->dead) return false;
  const engine::Vector3 d = actor2->position() - actor1->position();
  if (d.y >= actor1->Height || -d.y >= actor2->Height) return false;
  const float reach = actor1->Radius + actor2->Radius;
  return d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
}
