#pragma once
// A kinematic body for walkers: Move(motion) goes as far as the boxes on its collision mask let it,
// sliding along what it meets, and reports what it touched. The body is an upright box, as wide as
// twice the radius and as tall as the height (at least the width), around `center`; both are
// scaled by the object's lossy scale. Motion along z (the depth lanes) is applied unchecked.
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) {
  return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}

class CharacterController final : public ComponentOf<CharacterController, Component> {
 public:
  static constexpr const char* kTypeName = "CharacterController";
  // The gap kept between the body and the surfaces it rests on or slides along.
  static constexpr float kContactOffset = 0.01f;

  float radius = 0.5f;
  float height = 2.0f;
  Vector3 center{};
  // The layers the body collides with: the static ground and ceiling unless the template says otherwise.
  int collisionMask = Layers::MaskOf(Layers::kGround) | Layers::MaskOf(Layers::kCeil);

  // Moves the object by `motion` (x-y blocked and slid by boxes, z free). A disabled controller
  // or one on an inactive object does not move and reports None.
  CollisionFlags Move(Vector3 motion);
  // Whether the body touched the ground (a surface below it) in the last Move.
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The body's box in world x-y, where it stands now.
  Bounds2D bounds() const;

  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Radius", radius);
    v.Field("m_Height", height);
    v.Field("m_Center", center);
    v.Field("m_CollisionMask", collisionMask);
  }

 private:
  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
