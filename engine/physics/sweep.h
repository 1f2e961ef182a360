#pragma once
// Shape sweeps in the x-y plane shared by the casts and the character controller.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/physics.h"

namespace engine::sweep {

struct Contact {
  float t = 0;     // along the sweep, in units of the direction vector
  Vector2 normal;  // outward normal of the surface met
};

inline Bounds2D Expanded(const Bounds2D& b, Vector2 by) { return {b.min - by, b.max + by}; }

// A box holding every point that sweeps from `from` along `along` reach, and whatever lies
// within `grow` of them, widened well past the rounding of the sweeps' arithmetic: a box Apart
// from it cannot be met by them, and that test is much cheaper than the sweeps. An infinite or
// NaN extent makes it hold everything on that axis.
inline Bounds2D Reach(Vector2 from, Vector2 along, float grow) {
  Bounds2D r;
  const float ps[2] = {from.x, from.y}, as[2] = {along.x, along.y};
  float lo[2], hi[2];
  for (int a = 0; a < 2; ++a) {
    const float slack = grow + 1e-3f + 1e-4f * (std::fabs(ps[a]) + std::fabs(as[a]) + grow);
    lo[a] = std::min(ps[a], ps[a] + as[a]) - slack;
    hi[a] = std::max(ps[a], ps[a] + as[a]) + slack;
  }
  return {{lo[0], lo[1]}, {hi[0], hi[1]}};
}

// Whether two boxes are clear of each other; a NaN edge never counts as clear.
inline bool Apart(const Bounds2D& a, const Bounds2D& b) {
  return a.min.x > b.max.x || a.max.x < b.min.x || a.min.y > b.max.y || a.max.y < b.min.y;
}

inline bool StrictlyInside(Vector2 p, const Bounds2D& b) {
  return p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y;
}

// The ray p + d*t for t in [0, tMax] against a box. A ray starting inside the box, or running
// along a face, does not meet it; one starting on a face and moving in meets it at t = 0.
// With `lowFacesCount`, a ray running along a box's left or bottom face does meet it, so a ray
// on the edge two tiles share meets one of them (the bodies' sweeps keep faces open both ways).
inline std::optional<Contact> RayBox(Vector2 p, Vector2 d, float tMax, const Bounds2D& b, bool lowFacesCount = false) {
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  Vector2 normal;
  const float ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y};
  const float lo[2] = {b.min.x, b.min.y}, hi[2] = {b.max.x, b.max.y};
  for (int a = 0; a < 2; ++a) {
    if (std::fabs(ds[a]) < 1e-12f) {
      if ((lowFacesCount ? ps[a] < lo[a] : ps[a] <= lo[a]) || ps[a] >= hi[a]) return std::nullopt;
      continue;
    }
    float t1 = (lo[a] - ps[a]) / ds[a], t2 = (hi[a] - ps[a]) / ds[a];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tEnter) {
      tEnter = t1;
      const float outward = ds[a] > 0 ? -1.0f : 1.0f;
      normal = a == 0 ? Vector2(outward, 0) : Vector2(0, outward);
    }
    tExit = std::min(tExit, t2);
  }
  if (tEnter >= tExit || tEnter < 0 || tEnter > tMax) return std::nullopt;
  return Contact{tEnter, normal};
}

// A circle of radius r at p swept along the unit direction d for t in [0, tMax] against a box.
// A circle that already overlaps the box does not meet it.
inline std::optional<Contact> CircleBox(Vector2 p, Vector2 d, float tMax, float r, const Bounds2D& b) {
  if (r <= 0) return RayBox(p, d, tMax, b);
  const Vector2 nearest{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y)};
  if ((p - nearest).SqrMagnitude() < r * r) return std::nullopt;

  // First the box grown by r on every side; its corners are really quarter circles.
  const Bounds2D grown = Expanded(b, {r, r});
  float t = 0;
  Vector2 normal;
  if (!StrictlyInside(p, grown)) {
    auto c = RayBox(p, d, tMax, grown);
    if (!c) return std::nullopt;
    t = c->t;
    normal = c->normal;
  }
  const Vector2 at = p + d * t;
  const int u = at.x < b.min.x ? -1 : at.x > b.max.x ? 1 : 0;
  const int v = at.y < b.min.y ? -1 : at.y > b.max.y ? 1 : 0;
  if (u == 0 || v == 0) {
    if (StrictlyInside(p, grown)) return std::nullopt;  // overlapping after all (rounding)
    return Contact{t, normal};
  }
  // In a corner region: the circle around that corner decides.
  const Vector2 corner{u < 0 ? b.min.x : b.max.x, v < 0 ? b.min.y : b.max.y};
  const Vector2 m = p - corner;
  const float bq = Vector2::Dot(m, d), cq = m.SqrMagnitude() - r * r;
  if (cq > 0 && bq > 0) return std::nullopt;  // moving away from the corner
  const float disc = bq * bq - cq;
  if (disc < 0) return std::nullopt;
  const float hit = std::max(0.0f, -bq - std::sqrt(disc));
  if (hit > tMax) return std::nullopt;
  return Contact{hit, (p + d * hit - corner).Normalized()};
}

}  // namespace engine::sweep
