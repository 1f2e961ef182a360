#pragma once
// An axis-aligned box in the x-y plane on its object's layer. Its size and centre are in the
// object's local units, scaled by the object's lossy scale (the object's rotation does not turn
// the box). It takes part in queries while it is enabled on an active object.
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {

class BoxCollider final : public ComponentOf<BoxCollider, Component> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";

  Vector3 size{1, 1, 1};
  Vector3 center{};
  // A trigger marks out a volume (spawner areas and the like): casts and controllers pass through.
  bool isTrigger = false;

  int layer() const;
  Bounds2D bounds() const;

  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Size", size);
    v.Field("m_Center", center);
    v.Field("m_IsTrigger", isTrigger);
  }
  void OnEnable() override { Physics::Register(this); }
  void OnDisable() override { Physics::Unregister(this); }
  void OnDestroy() override { Physics::Unregister(this); }
  ~BoxCollider() override { Physics::Unregister(this); }
};

}  // namespace engine
