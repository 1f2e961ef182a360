/*
 * Turns interface graphics into draw items and answers which screen points they cover. Drawing
 * enters through AppendDrawItems, which settles colour and clip and then calls the subclass's
 * Populate; pointer tests enter through HitTest, and both paths share ClipRect. An Image first
 * picks its sprite, then fits its box, then draws a plain, sliced or filled shape, with radial
 * fills cut by RadialFillPolygon.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_renderer.h"

namespace engine {

// ---- Graphic ---------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const {
  return rect_.Get([this] { return GetComponent<RectTransform>(); });
}
Canvas* Graphic::canvas() const {
  return canvas_.Get([this] { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; });
}

// Copies the canvas's order every frame so a change to it reaches the draw order; without a canvas
// the last value stays.
void Graphic::LateUpdate() {
  if (Canvas* c = canvas()) sortingOrder = c->EffectiveSortingOrder();
}

// The walk starts at the graphic's own object, so a mask there clips it too. `out` is written only
// when the result is true.
bool Graphic::ClipRect(Rect& out) const {
  bool clipped = false;
  for (Transform* t = &transform(); t; t = t->parent()) {
    GameObject* o = t->gameObject();
    if (!o->GetComponent<RectMask2D>()) continue;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    Rect r = rt->WorldRect();
    // The first mask replaces whatever the caller passed in; later ones narrow it, so x spans
    // 0..100 and 50..200 leave 50..100.
    out = clipped ? out.Intersect(r) : r;
    clipped = true;
  }
  return clipped;
}

bool Graphic::HitTest(Vector2 p) const {
  RectTransform* rt = rectTransform();
  if (!rt || !rt->ContainsWorldPoint(p)) return false;
  Rect clip;
  return !ClipRect(clip) || clip.Contains(p);
}

void Graphic::AppendDrawItems(DrawList& out) {
  RectTransform* rt = rectTransform();
  if (!rt || !canvas()) return;
  GroupState groups = GroupStateOf(gameObject());
  // Alphas multiply: 0.8 with a tint of 0.5 under groups at 0.5 gives 0.2.
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groups.alpha};
  if (c.a <= 0) return;
  Rect clip;
  if (ClipRect(clip)) out.SetClip(clip);
  Populate(out, WorldMatrix(transform()), rt->rect(), c);
  // The clip is state on the list, so it must be dropped before the next graphic appends.
  out.ClearClip();
}

// ---- Image -----------------------------------------------------------------------------

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("m_Sprite", spritePath);
  v.Field("m_Type", type);
  v.Field("m_FillMethod", fillMethod);
  v.Field("m_FillOrigin", fillOrigin);
  v.Field("m_FillAmount", fillAmount);
  v.Field("m_FillClockwise", fillClockwise);
  v.Field("m_PreserveAspect", preserveAspect);
}

// The returned pointer is borrowed from the shared pointers held here, and is null when there is
// no picture.
const Sprite* Image::activeSprite() {
  if (overrideSprite) return overrideSprite.get();
  // A cleared sprite loads again from its path (another picture given by path); a missing one is
  // tried once.
  if (!sprite && !spritePath.empty() && spritePath != missingPath_) {
    sprite = Sprite::Load(spritePath);
    if (!sprite) missingPath_ = spritePath;
  }
  return sprite.get();
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // A 200x100 sprite at 50 pixels per unit gives k = 2 and a 400x200 rectangle.
  float k = 100 / s->pixelsPerUnit();
  rt->setSize({s->pixelWidth() * k, s->pixelHeight() * k});
}

void Image::Populate(DrawList& out, const Affine2& xf, const Rect& rect, Color c) {
  c = Tinted(c);
  const Sprite* s = activeSprite();
  Rect box = rect;
  if (s && preserveAspect && type != ImageType::Sliced && s->pixelWidth() > 0 && s->pixelHeight() > 0) {
    float aspect = static_cast<float>(s->pixelWidth()) / s->pixelHeight();
    // A 200x100 sprite (aspect 2) in a 300x100 box becomes 200 wide, moved right by 50; in a
    // 100x100 box it becomes 50 high, moved up by 25.
    if (box.w / box.h > aspect) {
      float w = box.h * aspect;
      box = {box.x + (box.w - w) * 0.5f, box.y, w, box.h};
    } else {
      float h = box.w / aspect;
      box = {box.x, box.y + (box.h - h) * 0.5f, box.w, h};
    }
  }
  if (type == ImageType::Filled) {
    PopulateFilled(out, xf, box, c, s);
    return;
  }
  if (!s) {
    out.AddRect(xf, box, c);
  } else if (type == ImageType::Sliced) {
    float k = 100 / s->pixelsPerUnit();  // sprite pixels to canvas units
    // One border above zero switches all four to the image's own values, zeros included.
    bool own = border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    const float* b = own ? border : s->border();
    AddSlicedSprite(out, xf, s, box, c, b[0] * k, b[1] * k, b[2] * k, b[3] * k);
  } else {
    out.AddSprite(xf, s, box, c);
  }
}

void Image::PopulateFilled(DrawList& out, const Affine2& xf, const Rect& r, Color c, const Sprite* s) {
  float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    bool horizontal = fillMethod == FillMethod::Horizontal;
    bool fromFar = fillOrigin == 1;  // right, or top
    Rect part = r;
    Rect uv{0, 0, 1, 1};
    // Rectangle and texture window shrink together, so the picture is uncovered, not squeezed. A
    // quarter fill from the right of a 200 wide box at x = 0 draws x 150..200 with uv.x 0.75 and
    // uv.w 0.25.
    if (horizontal) {
      part.w = r.w * amount;
      uv.w = amount;
      if (fromFar) { part.x = r.xMax() - part.w; uv.x = 1 - amount; }
    } else {
      part.h = r.h * amount;
      uv.h = amount;
      if (fromFar) part.y = r.yMax() - part.h;
      else uv.y = 1 - amount;  // texture rows run top-down
    }
    if (s) out.AddSprite(xf, s, part, c, uv);
    else out.AddRect(xf, part, c);
    return;
  }
  Vector2 center;
  float start = 0, full = 360;
  // Wraps any origin into 0..3, negatives too: -1 becomes 3, 5 becomes 1.
  int o = ((fillOrigin % 4) + 4) % 4;
  switch (fillMethod) {
    case FillMethod::Radial90: {
      const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
      center = corners[o];
      full = 90;
      // Clockwise fills start from the corner's vertical edge, counter-clockwise from its horizontal one.
      const float cw[4] = {90, 0, 270, 180}, ccw[4] = {0, 270, 180, 90};
      start = fillClockwise ? cw[o] : ccw[o];
      break;
    }
    case FillMethod::Radial180: {
      const Vector2 edges[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
      center = edges[o];
      full = 180;
      const float cw[4] = {180, 90, 0, 270}, ccw[4] = {0, 270, 180, 90};
      start = fillClockwise ? cw[o] : ccw[o];
      break;
    }
    default: {
      center = r.center();
      const float from[4] = {270, 0, 90, 180};
      start = from[o];
      break;
    }
  }
  if (amount >= 1 && fillMethod == FillMethod::Radial360) {
    if (s) out.AddSprite(xf, s, r, c);
    else out.AddRect(xf, r, c);
    return;
  }
  // Angles grow counter-clockwise from the right, hence the negative clockwise sweep. Radial90
  // from the bottom-left of a 100x100 box at 0.75 starts at 90 and sweeps -67.5, giving (0,0),
  // (0,100), (100,100) and about (100,41.4).
  std::vector<Vector2> poly = RadialFillPolygon(r, center, start, (fillClockwise ? -1 : 1) * full * amount);
  out.AddPolygon(xf, poly, c, s, r);
}

// An empty rectangle or zero sweep returns the centre alone.
std::vector<Vector2> RadialFillPolygon(const Rect& rect, Vector2 center, float startDeg, float sweepDeg) {
  std::vector<Vector2> out{center};
  if (rect.w <= 0 || rect.h <= 0 || sweepDeg == 0) return out;
  // Where a ray from the centre at angle a leaves the rectangle.
  auto edgePoint = [&](float a) {
    float dx = std::cos(a * kDeg2Rad), dy = std::sin(a * kDeg2Rad);
    float t = 1e30f;
    // The nearest side ahead wins. The 1e-6 margin matters beyond division by zero: the cosine of
    // 90 degrees comes out as a tiny negative float, and from a left corner that would give t = 0
    // and collapse the point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (rect.xMax() - center.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (rect.x - center.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (rect.yMax() - center.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (rect.y - center.y) / dy);
    if (t > 1e29f) t = 0;
    return Vector2{center.x + dx * t, center.y + dy * t};
  };
  std::vector<float> angles{startDeg, startDeg + sweepDeg};
  // Corners inside the sweep keep the outline exact.
  const Vector2 corners[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
  for (Vector2 k : corners) {
    Vector2 d = k - center;
    // A corner that is itself the centre, as in Radial90, has no direction.
    if (d.SqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    float rel = sweepDeg > 0 ? a - startDeg : startDeg - a;
    // Brings the distance along the sweep into 0..360: start 270 and a corner at 45 give -225,
    // then 135.
    rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
    // Stored relative to the start (270 + 135 = 405, not 45) so that sorting follows the sweep
    // across the 0 degree line.
    if (rel > 0 && rel < std::fabs(sweepDeg)) angles.push_back(sweepDeg > 0 ? startDeg + rel : startDeg - rel);
  }
  std::sort(angles.begin(), angles.end());
  // The outline must run from the start angle in sweep order, which descends for clockwise fills.
  if (sweepDeg < 0) std::reverse(angles.begin(), angles.end());
  for (float a : angles) out.push_back(edgePoint(a));
  return out;
}

// ---- Text ------------------------------------------------------------------------------

void Text::VisitFields(FieldVisitor& v) {
  // The base call covers the colour and raycastTarget, which the constructor turns off for text.
  Graphic::VisitFields(v);
  v.Field("m_Text", text);
  v.Field("m_FontSize", fontSize);
  v.Field("m_Alignment", alignment);
  v.Field("m_RichText", richText);
  v.Field("m_Wrap", wrap);
}

}  // namespace engine
