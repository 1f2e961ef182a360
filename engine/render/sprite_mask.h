#pragma once
// A shape that renderers marked "visible outside mask" are not drawn in (and those marked
// "visible inside mask" are drawn only in). The mask itself is never drawn. Its shape is the
// opaque part of its sprite, placed by its object's transform; a mask without a sprite takes the
// shape of what the renderers of its own object draw, so a figure made of bone shapes, the
// aircraft or a ground block is its own mask:
//
//   {"type": "SpriteMask"}                                      // the silhouette of this object
//   {"type": "SpriteMask", "m_Sprite": "Sprites/Hole", "m_AlphaCutoff": 0.5}
//
// By default a mask acts on every masked renderer. With a custom range it acts only on those
// sorted after back and up to front (sorting layer, then order): (back, front].
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteMask final : public ComponentOf<SpriteMask, Component> {
 public:
  static constexpr const char* kTypeName = "SpriteMask";

  std::shared_ptr<Sprite> sprite;
  std::string spritePath;  // loaded on first use when `sprite` is unset
  float alphaCutoff = 0.2f;
  bool isCustomRangeActive = false;
  int frontSortingLayer = 0, frontSortingOrder = 0;
  int backSortingLayer = 0, backSortingOrder = 0;

  // The mask's own sprite, or nullptr when it takes its object's silhouette.
  const Sprite* Resolve();
  // Whether this mask acts on a renderer sorted at (layer, order).
  bool Affects(int layer, int order) const;
  void VisitFields(FieldVisitor& v) override;

 private:
  bool triedPath_ = false;
};

}  // namespace engine
