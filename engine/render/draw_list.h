#pragma once
// What renderers hand to the frame's draw code: a list of simple shapes, each with the transform
// that places it (local units to world units, or to screen pixels for interface items), a colour,
// and the box, points, sprite or text it draws. Items of one renderer draw in the order appended.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

class Sprite;

enum class DrawKind : uint8_t { Rect, Ellipse, Polygon, Line, Sprite, Text };

// Where a text sits in its box.
enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct DrawItem {
  DrawKind kind = DrawKind::Rect;
  TextAnchor align = TextAnchor::MiddleCenter;  // Text
  bool richText = true;                         // Text: parse <color=#rrggbb> and <size=N>
  bool wrap = false;                            // Text: break lines at the box's width
  bool closed = false;                          // Line: join the last point to the first
  bool clipped = false;                         // clipRect applies
  Affine2 xf;                 // local -> space
  Color color;
  Rect rect;                  // Rect, Ellipse, Sprite, Text: the local box; Polygon: the box its UVs span
  Rect uv{0, 0, 1, 1};        // Sprite and textured Polygon: source area in texture units (w < 0 flips)
  const Sprite* sprite = nullptr;  // Sprite; a Polygon with a sprite is textured
  uint32_t first = 0, count = 0;   // Polygon and Line: a run of DrawList::points; Text: index into strings
  float size = 0;             // Line: width; Text: font size (local units)
  Rect clipRect;              // in the item's space, when clipped
};

class DrawList {
 public:
  // Items whose bounds miss this rectangle (in the list's space) are dropped as they are added.
  void SetCullRect(const Rect& r) { cull_ = r; culling_ = true; }
  void ClearCullRect() { culling_ = false; }
  // Clips the items added after this call (interface masks); ClearClip stops it.
  void SetClip(const Rect& r) { clip_ = r; clipping_ = true; }
  void ClearClip() { clipping_ = false; }

  void AddRect(const Affine2& xf, const Rect& local, Color color);
  void AddEllipse(const Affine2& xf, const Rect& local, Color color);
  // A convex or simple polygon in local units; with a sprite, its texture is mapped over uvBox.
  void AddPolygon(const Affine2& xf, std::span<const Vector2> points, Color color,
                  const Sprite* sprite = nullptr, const Rect& uvBox = {}, const Rect& uv = {0, 0, 1, 1});
  // A polyline `width` local units wide.
  void AddLine(const Affine2& xf, std::span<const Vector2> points, float width, Color color, bool closed = false);
  void AddLine(const Affine2& xf, Vector2 a, Vector2 b, float width, Color color) {
    Vector2 p[2] = {a, b};
    AddLine(xf, p, width, color);
  }
  // A sprite drawn over `local` (its source area uv, w or h negative to flip).
  void AddSprite(const Affine2& xf, const Sprite* sprite, const Rect& local, Color color,
                 const Rect& uv = {0, 0, 1, 1});
  // A text laid out in `box` with `fontSize` local units per line.
  void AddText(const Affine2& xf, std::string_view text, float fontSize, const Rect& box, Color color,
               TextAnchor align = TextAnchor::MiddleCenter, bool richText = true, bool wrap = false);

  const std::vector<DrawItem>& items() const { return items_; }
  std::vector<DrawItem>& items() { return items_; }
  const std::vector<Vector2>& points() const { return points_; }
  const std::vector<std::string>& strings() const { return strings_; }
  size_t size() const { return items_.size(); }
  void Clear();
  void Reserve(size_t items, size_t points);

 private:
  DrawItem& Push(DrawKind kind, const Affine2& xf, const Rect& rect, Color color);
  bool Culled(const Affine2& xf, const Rect& local) const;
  bool CulledPoints(const Affine2& xf, std::span<const Vector2> points, float pad) const;

  std::vector<DrawItem> items_;
  std::vector<Vector2> points_;
  std::vector<std::string> strings_;
  Rect cull_, clip_;
  bool culling_ = false, clipping_ = false;
};

}  // namespace engine
