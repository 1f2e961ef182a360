#pragma once
// Sprite masks at frame time. While the frame builder appends a view's items it tells this pass
// which items the renderers of a mask's object drew (the mask's silhouette), where the masks of
// their own sprite stand, and which items are masked. After the view, Apply cuts each masked item
// into the convex pieces that no mask covers (visible outside mask) or that a mask covers
// (visible inside mask). The cut is made on the frame's own shapes, so the window and the software
// rasterizer draw the same, and a frame without masked items pays nothing for it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderable.h"

namespace engine {

class Sprite;
class SpriteMask;

using Convex = std::vector<Vector2>;

// The signed area of a polygon, positive when it winds counter-clockwise.
float SignedArea(std::span<const Vector2> poly);
// Cuts the convex `subject` with the convex `mask` (either winding): the pieces of the subject
// outside the mask are appended to `outside` (convex, not overlapping each other), the part
// inside the mask is left in `inside` (empty when they do not meet).
void CutByConvex(std::span<const Vector2> subject, std::span<const Vector2> mask, std::vector<Convex>& outside,
                 Convex& inside);

class MaskPass {
 public:
  // Forgets the last view; the view's items start at `viewStart` of the frame's list.
  void Begin(size_t viewStart);
  // Items [first, last) were drawn by a renderer (frame entry `entry`) of `mask`'s object.
  void AddSilhouette(const SpriteMask& mask, uint32_t first, uint32_t last, int entry);
  // `mask` has a sprite of its own, placed on the canvas by `toCanvas`.
  void AddSpriteMask(const SpriteMask& mask, const Sprite& sprite, const Affine2& toCanvas);
  // Items [first, last) were drawn by a masked renderer sorted at (layer, order).
  void AddMasked(uint32_t first, uint32_t last, int layer, int order, SpriteMaskInteraction mode, int entry);
  bool HasMasked() const { return !masked_.empty(); }
  // Replaces the view's masked items in `list` by what the masks leave of them.
  void Apply(DrawList& list);

 private:
  struct Mask {
    const SpriteMask* mask;
    int entry;                    // the frame entry that drew the silhouette, -1 for a sprite mask
    uint32_t first, last;         // the silhouette's items
    bool built;                   // shapes made
    bool paintsItsShape;          // its items paint all of its shape (plain opaque shapes)
    Rect bounds;                  // canvas bounds
    uint32_t shapeFirst, shapeCount;
  };
  struct Shape {
    uint32_t first, count;        // a convex outline in points_, canvas space
    Rect bounds;
  };
  struct Masked {
    uint32_t first, last;
    int layer, order;
    SpriteMaskInteraction mode;
    int entry;
  };
  void AddShape(std::span<const Vector2> canvasPoints);
  void AddSpriteShapes(const Affine2& xf, const Sprite& sprite, const Rect& local, const Rect& uv, float cutoff);
  // Traces a silhouette from the view's items (kept in tail_ while Apply rewrites the list).
  void BuildSilhouette(Mask& m, const DrawList& list);
  // Cuts item `index` (its place in the view before the cut) of a masked range.
  void Cut(const DrawItem& it, uint32_t index, const Masked& masked, DrawList& list);

  size_t viewStart_ = 0;
  std::vector<Mask> masks_;
  std::vector<Shape> shapes_;
  std::vector<Vector2> points_;
  std::vector<Masked> masked_;
  // Scratch kept between items and frames.
  std::vector<DrawItem> tail_;
  std::vector<Convex> local_, pieces_, next_, inside_;
  Convex subject_, cut_, outline_;
};

}  // namespace engine
