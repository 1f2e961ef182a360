#pragma once
// Interface renderers: drawn in screen space under a canvas, in canvas order then scene order,
// faded by the canvas groups above them and clipped by the RectMask2D rectangles above them.
// A Graphic with raycastTarget takes pointer events over its rectangle.
//
// Other rooms draw interface pictures of their own (the menu's skeleton figures) by deriving
// from Graphic and overriding Populate, which receives the transform to screen pixels, the
// object's rectangle and the colour with the groups' alpha applied.
#include <memory>
#include <string>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic : public Renderable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RenderSpace space() const final { return RenderSpace::Screen; }
  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // A colour multiplied into this graphic's colour (buttons tint their target graphic with it).
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  // Whether a screen point lies inside the rectangle and inside every mask above it.
  bool HitTest(Vector2 screenPoint) const;
  // The screen rectangle the masks above it leave visible; false when nothing clips it.
  bool ClipRect(Rect& out) const;

  void AppendDrawItems(DrawList& out) final;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Color", color);
    v.Field("m_RaycastTarget", raycastTarget);
  }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  // Appends the graphic's shapes: `xf` maps its local space to screen pixels, `rect` is its
  // rectangle, `color` its colour with the tint and the groups' alpha; pass the colours through
  // Tinted (the material) as they are appended.
  virtual void Populate(DrawList& out, const Affine2& xf, const Rect& rect, Color color) = 0;

 private:
  Color tint_ = Color::White();
  // The interface asks for these many times a frame; they change only with the hierarchy.
  mutable KeptLookup<Canvas> canvas_;
  mutable KeptLookup<RectTransform> rect_;
};

// Clips the interface under it to its rectangle (drawing and pointer hits alike).
class RectMask2D final : public ComponentOf<RectMask2D, Component> {
 public:
  static constexpr const char* kTypeName = "RectMask2D";
};

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.

class Image final : public ComponentOf<Image, Graphic> {
 public:
  static constexpr const char* kTypeName = "Image";

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;  // shown instead of `sprite` while set
  std::string spritePath;                  // loaded on first draw when `sprite` is unset
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Sliced images: border widths in sprite pixels (left, bottom, right, top); all zero takes the
  // sprite's own borders.
  float border[4] = {0, 0, 0, 0};

  const Sprite* activeSprite();
  // Sizes the rectangle to the sprite's pixels (100 pixels per unit counting as 1 canvas unit each).
  void SetNativeSize();
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Populate(DrawList& out, const Affine2& xf, const Rect& rect, Color color) override;

 private:
  void PopulateFilled(DrawList& out, const Affine2& xf, const Rect& rect, Color color, const Sprite* s);
  std::string missingPath_;  // a path that did not load, not tried again
};

class Text final : public ComponentOf<Text, Graphic> {
 public:
  static constexpr const char* kTypeName = "Text";

  std::string text;
  float fontSize = 32;  // canvas units per line
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  // Lines longer than the rectangle's width break between words.
  bool wrap = false;

  Text() { raycastTarget = false; }
  void VisitFields(FieldVisitor& v) override;

 protected:
  void Populate(DrawList& out, const Affine2& xf, const Rect& rect, Color color) override {
    out.AddText(xf, text, fontSize, rect, Tinted(color), alignment, richText, wrap);
  }
};

// Points where the fill of a radial image is cut: a fan from `center`, starting at `startDegrees`
// and sweeping `sweepDegrees` (negative: clockwise), clipped to `rect`. The first point is the centre.
std::vector<Vector2> RadialFillPolygon(const Rect& rect, Vector2 center, float startDegrees, float sweepDegrees);

}  // namespace engine
