#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/sweep.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Never freed: colliders of static objects may unregister during shutdown.
std::vector<BoxCollider*>& Registry() {
  static auto* colliders = new std::vector<BoxCollider*>();
  return *colliders;
}

bool Queryable(const BoxCollider* c, int layerMask) {
  return c->IsAlive() && !c->isTrigger && c->isActiveAndEnabled() && Layers::InMask(c->layer(), layerMask);
}

// Sweeps a circle (radius 0: a ray) against every queryable box; the nearest contact wins, and
// of equal ones the box that became active first.
std::optional<RaycastHit> Cast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask) {
  const Vector2 d = direction.XY().Normalized();
  if (d.SqrMagnitude() == 0 || !(maxDistance >= 0) || !(radius >= 0)) return std::nullopt;
  const Vector2 p = origin.XY();
  std::optional<RaycastHit> best;
  for (BoxCollider* c : Registry()) {
    if (!Queryable(c, layerMask)) continue;
    auto contact = radius > 0 ? sweep::CircleBox(p, d, maxDistance, radius, c->bounds())
                              : sweep::RayBox(p, d, maxDistance, c->bounds(), true);
    if (!contact || (best && contact->t >= best->distance)) continue;
    const Vector2 centre = p + d * contact->t;
    const Vector2 point = centre - contact->normal * radius;
    best = RaycastHit{{point.x, point.y, origin.z}, {contact->normal.x, contact->normal.y, 0}, contact->t, c};
  }
  return best;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  return Cast(origin, 0, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Linecast(Vector3 start, Vector3 end, int layerMask) {
  return Cast(start, 0, end - start, (end - start).XY().Magnitude(), layerMask);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              int layerMask) {
  return Cast(origin, radius, direction, maxDistance, layerMask);
}

const std::vector<BoxCollider*>& Physics::colliders() { return Registry(); }

void Physics::Register(BoxCollider* c) {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
}

void Physics::Unregister(BoxCollider* c) { std::erase(Registry(), c); }

int BoxCollider::layer() const { return gameObject() ? gameObject()->layer : Layers::kDefault; }

Bounds2D BoxCollider::bounds() const {
  if (!gameObject()) return {center.XY() - size.XY() * 0.5f, center.XY() + size.XY() * 0.5f};
  const Transform& t = transform();
  const Vector2 c = t.TransformPoint(center).XY();
  const Vector3 s = t.lossyScale();
  const Vector2 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
  return {c - half, c + half};
}

}  // namespace engine
