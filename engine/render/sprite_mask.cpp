/*
 * Holds a sprite mask's settings, loads its sprite when first asked for, and decides which sorting
 * positions it acts on.
 */
#include "engine/render/sprite_mask.h"

#include <utility>

namespace engine {

void SpriteMask::VisitFields(FieldVisitor& v) {
  v.Field("m_Sprite", spritePath);
  v.Field("m_AlphaCutoff", alphaCutoff);
  v.Field("m_IsCustomRangeActive", isCustomRangeActive);
  v.Field("m_FrontSortingLayer", frontSortingLayer);
  v.Field("m_FrontSortingOrder", frontSortingOrder);
  v.Field("m_BackSortingLayer", backSortingLayer);
  v.Field("m_BackSortingOrder", backSortingOrder);
}

const Sprite* SpriteMask::Resolve() {
  if (!sprite && !spritePath.empty() && !triedPath_) {
    // Set before loading, so a failed path is not asked for again.
    triedPath_ = true;
    sprite = Sprite::Load(spritePath);
  }
  return sprite.get();
}

bool SpriteMask::Affects(int layer, int order) const {
  if (!isCustomRangeActive) return true;
  // Pairs compare layer first: back (0, 5) and front (1, 0) admit (0, 6) but not (0, 5).
  const std::pair at{layer, order};
  return std::pair{backSortingLayer, backSortingOrder} < at && at <= std::pair{frontSortingLayer, frontSortingOrder};
}

}  // namespace engine
