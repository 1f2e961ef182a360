/*
 * Collects draw items in one flat array, with polygon and line points and text strings in side
 * arrays that items refer to by index. Each Add method first drops what is invisible or outside
 * the cull rectangle, then calls Push and fills in the fields its kind needs. Cull and clip
 * settings affect only later additions, so they must be set beforehand.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace engine {

void DrawList::Clear() {
  items_.clear();
  points_.clear();
  strings_.clear();
  // The rectangles keep their old values, which are not read while these flags are off.
  culling_ = clipping_ = false;
}

void DrawList::Reserve(size_t items, size_t points) {
  items_.reserve(items);
  points_.reserve(points);
}

bool DrawList::Culled(const Affine2& xf, const Rect& local) const {
  // The local box is taken through the transform first, since the cull rectangle is in the list's
  // space.
  return culling_ && !xf.Bounds(local).Overlaps(cull_);
}

bool DrawList::CulledPoints(const Affine2& xf, std::span<const Vector2> points, float pad) const {
  if (!culling_ || points.empty()) return false;
  Vector2 lo = points[0], hi = points[0];
  for (Vector2 p : points) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  // Grows the box by pad on every side: points (0,0) and (10,0) with pad 2 give a box at (-2,-2),
  // 14 wide and 4 high.
  Rect box{lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
  return Culled(xf, box);
}

// The returned reference is valid only until the next Push, which may reallocate items_. The clip
// rectangle is copied into the item, so a later SetClip leaves it unchanged.
DrawItem& DrawList::Push(DrawKind kind, const Affine2& xf, const Rect& rect, Color color) {
  DrawItem& it = items_.emplace_back();
  it.kind = kind;
  it.xf = xf;
  it.rect = rect;
  it.color = color;
  if (clipping_) {
    it.clipped = true;
    it.clipRect = clip_;
  }
  return it;
}

void DrawList::AddRect(const Affine2& xf, const Rect& local, Color color) {
  if (color.a <= 0 || Culled(xf, local)) return;
  Push(DrawKind::Rect, xf, local, color);
}

void DrawList::AddEllipse(const Affine2& xf, const Rect& local, Color color) {
  if (color.a <= 0 || Culled(xf, local)) return;
  Push(DrawKind::Ellipse, xf, local, color);
}

void DrawList::AddPolygon(const Affine2& xf, std::span<const Vector2> points, Color color, const Sprite* sprite,
                          const Rect& uvBox, const Rect& uv) {
  if (color.a <= 0 || points.size() < 3 || CulledPoints(xf, points, 0)) return;
  DrawItem& it = Push(DrawKind::Polygon, xf, uvBox, color);
  it.sprite = sprite;
  it.uv = uv;
  // Must be read before the insert below: with 4 points stored, a triangle gets first 4 and count
  // 3.
  it.first = static_cast<uint32_t>(points_.size());
  it.count = static_cast<uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
}

void DrawList::AddLine(const Affine2& xf, std::span<const Vector2> points, float width, Color color, bool closed) {
  if (color.a <= 0 || points.size() < 2 || width <= 0 || CulledPoints(xf, points, width)) return;
  DrawItem& it = Push(DrawKind::Line, xf, {}, color);
  it.size = width;
  it.closed = closed;
  it.first = static_cast<uint32_t>(points_.size());
  it.count = static_cast<uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
}

void DrawList::AddSprite(const Affine2& xf, const Sprite* sprite, const Rect& local, Color color, const Rect& uv) {
  if (color.a <= 0 || Culled(xf, local)) return;
  DrawItem& it = Push(DrawKind::Sprite, xf, local, color);
  it.sprite = sprite;
  it.uv = uv;
}

void DrawList::AddText(const Affine2& xf, std::string_view text, float fontSize, const Rect& box, Color color,
                       TextAnchor align, bool richText, bool wrap) {
  if (text.empty() || fontSize <= 0 || color.a <= 0) return;
  // Text may overflow its box: cull against a box grown by a line on each side.
  Rect grown{box.x - fontSize * 4, box.y - fontSize * 2, box.w + fontSize * 8, box.h + fontSize * 4};
  // With fontSize 10, a 100 x 20 box is tested as 180 x 60; the item itself keeps the original box
  // for layout.
  if (Culled(xf, grown)) return;
  DrawItem& it = Push(DrawKind::Text, xf, box, color);
  it.size = fontSize;
  it.align = align;
  it.richText = richText;
  it.wrap = wrap;
  it.first = static_cast<uint32_t>(strings_.size());
  it.count = 1;
  // The list keeps its own copy, so the caller's text may go away after the call.
  strings_.emplace_back(text);
}

}  // namespace engine
