#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/box_collider.h"
#include "engine/physics/sweep.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// What the queries keep of a registered box: its world extent, good while nothing that places
// it changed. Casts and moves ask for every box many times a frame, and most boxes never move.
struct Kept {
  uint64_t at = 0;  // WatchedTransformChanges when taken; 0 while the object cannot be watched
  Vector3 size, center;  // the box's own fields then
  Bounds2D bounds;
  const Transform* root = nullptr;  // the top of the box's hierarchy then
};

// The active boxes in the order they became active, and beside each what is kept of it.
struct Store {
  std::vector<BoxCollider*> colliders;
  std::vector<Kept> kept;
};

// Never freed: colliders of static objects may unregister during shutdown.
Store& Registry() {
  static auto* store = new Store();
  return *store;
}

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Takes what is kept of box i anew: its extent, its fields, its hierarchy's top, and the count
// from which a change would show.
void Retake(Store& s, size_t i) {
  Kept& k = s.kept[i];
  const BoxCollider* c = s.colliders[i];
  k.bounds = c->bounds();  // reads the transform's values, which leaves it clean for Watch
  k.size = c->size;
  k.center = c->center;
  k.at = 0;
  k.root = nullptr;
  if (c->gameObject()) {
    const Transform* t = &c->transform();
    if (t->Watch()) k.at = WatchedTransformChanges();
    while (t->parent()) t = t->parent();
    k.root = t;
  }
}

// Exactly what bounds() gives now: taken anew whenever the box's fields or anything that places
// its object (its transform, an ancestor's, its parent) changed since.
inline const Kept& Current(Store& s, size_t i) {
  const Kept& k = s.kept[i];
  const BoxCollider* c = s.colliders[i];
  if (k.at == 0 || k.at != WatchedTransformChanges() || !SameBits(k.size, c->size) || !SameBits(k.center, c->center))
    Retake(s, i);
  return k;
}

// The boxes lie all over memory and each query looks at every one: asking for them all at once
// spares waiting for each in turn.
void Prefetch(const Store& s) {
  for (const BoxCollider* c : s.colliders) {
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) + sizeof(BoxCollider) - 1);
  }
}

// The boxes that queries see are the live solid ones enabled on active objects on the layers
// asked for. Split in two so that the cheap test on a kept extent can come between: it spares
// most boxes the look at their object.
bool LiveSolid(const BoxCollider* c) { return c->IsAlive() && !c->isTrigger; }
bool ActiveOn(const BoxCollider* c, int layerMask) {
  return c->isActiveAndEnabled() && Layers::InMask(c->layer(), layerMask);
}

// Sweeps a circle (radius 0: a ray) against every queryable box; the nearest contact wins, and
// of equal ones the box that became active first.
std::optional<RaycastHit> Cast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask) {
  const Vector2 d = direction.XY().Normalized();
  if (d.SqrMagnitude() == 0 || !(maxDistance >= 0) || !(radius >= 0)) return std::nullopt;
  const Vector2 p = origin.XY();
  // An axis the ray does not move along stays bounded even when the ray is endless.
  const Vector2 along{d.x == 0 ? 0 : d.x * maxDistance, d.y == 0 ? 0 : d.y * maxDistance};
  const Bounds2D reach = sweep::Reach(p, along, radius);
  // The nearest contact so far and its box; the hit is made up once, for the winner.
  std::optional<sweep::Contact> nearest;
  BoxCollider* nearestBox = nullptr;
  Store& s = Registry();
  Prefetch(s);
  const std::vector<BoxCollider*>& colliders = s.colliders;
  for (size_t i = 0; i < colliders.size(); ++i) {
    BoxCollider* c = colliders[i];
    if (!LiveSolid(c)) continue;
    const Bounds2D& b = Current(s, i).bounds;
    if (sweep::Apart(b, reach) || !ActiveOn(c, layerMask)) continue;
    auto contact = radius > 0 ? sweep::CircleBox(p, d, maxDistance, radius, b) : sweep::RayBox(p, d, maxDistance, b, true);
    if (!contact || (nearest && contact->t >= nearest->t)) continue;
    nearest = contact;
    nearestBox = c;
  }
  if (!nearest) return std::nullopt;
  const Vector2 centre = p + d * nearest->t;
  const Vector2 point = centre - nearest->normal * radius;
  return RaycastHit{{point.x, point.y, origin.z}, {nearest->normal.x, nearest->normal.y, 0}, nearest->t, nearestBox};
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

const std::vector<BoxCollider*>& Physics::colliders() { return Registry().colliders; }

void Physics::Register(BoxCollider* c) {
  Store& s = Registry();
  if (std::find(s.colliders.begin(), s.colliders.end(), c) != s.colliders.end()) return;
  s.colliders.push_back(c);
  s.kept.emplace_back();
}

void Physics::Unregister(BoxCollider* c) {
  Store& s = Registry();
  auto it = std::find(s.colliders.begin(), s.colliders.end(), c);
  if (it == s.colliders.end()) return;
  s.kept.erase(s.kept.begin() + (it - s.colliders.begin()));
  s.colliders.erase(it);
}

void Physics::Obstacles(const Transform& body, int mask, Vector2 half, const Bounds2D* reach,
                        std::vector<Bounds2D>& out) {
  out.clear();
  const Transform* bodyRoot = &body;
  while (bodyRoot->parent()) bodyRoot = bodyRoot->parent();
  Store& s = Registry();
  Prefetch(s);
  const std::vector<BoxCollider*>& colliders = s.colliders;
  for (size_t i = 0; i < colliders.size(); ++i) {
    const BoxCollider* c = colliders[i];
    if (!LiveSolid(c)) continue;
    const Kept& k = Current(s, i);
    const Bounds2D grown = sweep::Expanded(k.bounds, half);
    if ((reach && sweep::Apart(grown, *reach)) || !ActiveOn(c, mask)) continue;
    // Its own boxes do not block it; a box in another hierarchy cannot be one of them.
    if (k.root == bodyRoot && c->transform().IsChildOf(&body)) continue;
    out.push_back(grown);
  }
}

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
