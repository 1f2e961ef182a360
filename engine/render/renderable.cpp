#include "engine/render/renderable.h"

namespace engine {

Affine2 WorldMatrix(const Transform& t) {
  Vector3 p = t.position(), s = t.lossyScale();
  return Affine2::TRS({p.x, p.y}, t.eulerAngles().z, {s.x, s.y});
}

Renderable::Renderable(const Renderable& o)
    : Behaviour(o), sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder), ownMaterial_(o.ownMaterial_) {
  // A copy's own material is its own, not shared with the original.
  if (o.material_) material_ = o.ownMaterial_ ? std::make_shared<Material>(*o.material_) : o.material_;
}

Material* Renderable::material() {
  if (!ownMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownMaterial_ = true;
  }
  return material_.get();
}

}  // namespace engine
