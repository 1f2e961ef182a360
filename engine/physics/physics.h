#pragma once
// Kinematic physics: nothing is simulated. Box colliders sit on named layers (engine/core/layers.h)
// and answer ray and sphere casts; a character controller moves by a vector and slides along them.
// Everything happens in the x-y plane: z is carried along but never tested.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class BoxCollider;
class Transform;

// An extent in world x-y.
struct Bounds2D {
  Vector2 min, max;
  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
};

struct RaycastHit {
  Vector3 point;   // where the ray (or the sphere's surface) touches the box; z is the origin's
  Vector3 normal;  // the box's outward normal there (z 0)
  float distance = 0;  // along the cast, in the x-y plane
  BoxCollider* collider = nullptr;
  Transform* transform() const;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest box on `layerMask` that a ray meets within maxDistance. A box the origin lies
  // inside is not hit; a zero direction hits nothing. Trigger boxes are never hit. A ray exactly
  // on the edge two boxes share meets one of them.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                           int layerMask = Layers::kAllLayers);
  // A ray from start towards end, as long as their distance.
  static std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end, int layerMask = Layers::kAllLayers);
  // A circle of `radius` swept along the ray. Boxes it already overlaps at the origin are not hit.
  static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance = kInfinity, int layerMask = Layers::kAllLayers);

  // The active box colliders, in the order they became active.
  static const std::vector<BoxCollider*>& colliders();

 private:
  friend class BoxCollider;
  friend class CharacterController;
  static void Register(BoxCollider* c);
  static void Unregister(BoxCollider* c);
  // The solid boxes on `mask` other than the body's own, grown by `half`, in registry order;
  // with `reach`, only those not clear of it.
  static void Obstacles(const Transform& body, int mask, Vector2 half, const Bounds2D* reach,
                        std::vector<Bounds2D>& out);
};

}  // namespace engine
