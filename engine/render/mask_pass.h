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
  // Items [first, last) were drawn by a renderer (frame entry `entry`, sorted at layer and order)
  // of `mask`'s object.
  void AddSilhouette(const SpriteMask& mask, uint32_t first, uint32_t last, int entry, int layer, int order);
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
    int layer, order;             // that entry's sorting
    uint32_t first, last;         // the silhouette's items
    bool built;                   // shapes made
    int8_t paintsItsShape;        // its items paint all of its shape (plain opaque shapes); -1 not known yet
    bool hasBounds;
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
  // The masks that may cut the items sorted at a key (layer, order, interaction): those acting on
  // it, less those drawn after it that paint over what they cover.
  struct Candidates {
    int layer, order;
    SpriteMaskInteraction mode;
    std::vector<uint32_t> masks;
  };
  const std::vector<uint32_t>& CandidatesFor(const Masked& masked, const DrawList& list);
  bool PaintsItsShape(Mask& m, const DrawList& list);
  // A masked item to cut, and the masks over it (a run of applying_).
  struct Pending {
    uint32_t item;
    const Masked* masked;
    uint32_t first, count;
  };
  void AddShape(std::span<const Vector2> canvasPoints);
  void AddSpriteShapes(const Affine2& xf, const Sprite& sprite, const Rect& local, const Rect& uv, float cutoff);
  void BuildSilhouette(Mask& m, const DrawList& list);
  // Whether mask `m` is to cut masked item `index` (seen at `box`); its lazy facts are filled in.
  bool Applies(Mask& m, const Masked& masked, uint32_t index, const Rect& box, const DrawList& list);
  void Cut(const DrawItem& it, const Pending& pending, DrawList& list);

  size_t viewStart_ = 0;
  std::vector<Mask> masks_;
  std::vector<Shape> shapes_;
  std::vector<Vector2> points_;
  std::vector<Masked> masked_;
  // Scratch kept between items and frames.
  std::vector<Candidates> candidates_;
  std::vector<Pending> pending_;
  std::vector<uint32_t> applying_;
  std::vector<DrawItem> tail_;
  std::vector<Convex> local_, pieces_, next_, inside_;
  Convex subject_, cut_, outline_;
};

}  // namespace engine
