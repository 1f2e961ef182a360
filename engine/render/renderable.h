#pragma once
// The base of everything the frame draws. A renderer appends its shapes to the frame's DrawList
// when it is enabled on an active object; the draw code sorts renderers (sorting layer, then
// sorting order, then depth: larger z first, then scene order) and keeps each renderer's items
// together, in the order it appended them.
//
//   class Figure : public engine::ComponentOf<Figure, engine::Renderable> {
//     void AppendDrawItems(engine::DrawList& out) override {
//       engine::Affine2 xf = engine::WorldMatrix(transform());
//       out.AddEllipse(xf, {-1, -1, 2, 2}, {1, 0, 0, 1});
//     }
//   };
//
// Interface renderers (under a canvas) report RenderSpace::Screen: their transforms give screen
// pixels from the bottom-left, and they draw after the world, in canvas order then scene order.
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

enum class RenderSpace : uint8_t { World, Screen };
// How sprite masks (see sprite_mask.h) act on a renderer: not at all, showing it only where a mask
// covers it, or only where none does (an arrow stuck in a body hides its buried part).
enum class SpriteMaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

// The local-to-world transform of a scene Transform (position, z angle, lossy scale).
Affine2 WorldMatrix(const Transform& t);

class Renderable : public Behaviour {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  virtual RenderSpace space() const { return RenderSpace::World; }
  // Appends this frame's shapes. Called once a frame while enabled on an active object.
  virtual void AppendDrawItems(DrawList& out) = 0;
  // World-space bounds for culling; false means "always draw".
  virtual bool GetBounds(Rect&) const { return false; }
  virtual SpriteMaskInteraction MaskInteraction() const { return SpriteMaskInteraction::None; }

  // This renderer's own material (copied from the shared one on first use), as a renderer's
  // material is in the game: changing it changes this renderer only.
  Material* material();
  const Material* sharedMaterial() const { return material_.get(); }
  void setSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownMaterial_ = false; }
  // The colour a material turns `c` into (its tint, and the hit flash's fill colour and phase).
  // Each renderer passes its colours through it as it appends them.
  Color Tinted(Color c) const { return material_ ? material_->Apply(c) : c; }

  void VisitFields(FieldVisitor& v) override {
    v.Field("m_SortingLayer", sortingLayer);
    v.Field("m_SortingOrder", sortingOrder);
  }

 protected:
  Renderable() = default;
  Renderable(const Renderable& o);

 private:
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
};

}  // namespace engine
