#pragma once
// Flat geometry for drawing: axis-aligned rectangles and 2D affine transforms.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle: its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // A rectangle of `size` placed so that `pivot` (0..1 on each axis) sits at the origin.
  static constexpr Rect AroundPivot(Vector2 size, Vector2 pivot) {
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  }
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + w, y + h}; }
  constexpr Vector2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr Vector2 size() const { return {w, h}; }
  // Edges count as inside.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool Overlaps(const Rect& o) const { return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax(); }
  Rect Intersect(const Rect& o) const {
    float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
    float x1 = std::fmin(xMax(), o.xMax()), y1 = std::fmin(yMax(), o.yMax());
    return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty): scale, rotation, shear and translation in the plane.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (this * o) applies o first, then this.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  // How much the transform stretches lengths along y (used for text sizes).
  float ScaleY() const { return std::sqrt(c * c + d * d); }
  float ScaleX() const { return std::sqrt(a * a + b * b); }

  static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Scale, then rotate by `degrees` about z, then translate: how a scene Transform places its children.
  static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The axis-aligned bounds of `r` after this transform.
  Rect Bounds(const Rect& r) const {
    Vector2 p[4] = {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.x, r.yMax()}), Apply({r.xMax(), r.yMax()})};
    Vector2 lo = p[0], hi = p[0];
    for (auto& q : p) {
      lo = {std::fmin(lo.x, q.x), std::fmin(lo.y, q.y)};
      hi = {std::fmax(hi.x, q.x), std::fmax(hi.y, q.y)};
    }
    return Rect::FromMinMax(lo, hi);
  }
};

// How many sides an ellipse over `local` is drawn with under `xf`: more the larger it shows.
inline int EllipseSegments(const Affine2& xf, const Rect& local) {
  float pixels = std::fmax(xf.ScaleX() * local.w * 0.5f, xf.ScaleY() * local.h * 0.5f);
  int n = static_cast<int>(pixels * 0.8f);
  return n < 12 ? 12 : n > 72 ? 72 : n;
}
// Corner i of that many-sided ellipse, counter-clockwise from the right.
inline Vector2 EllipsePoint(const Rect& local, int i, int segments) {
  float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
  Vector2 c = local.center();
  return {c.x + local.w * 0.5f * std::cos(a), c.y + local.h * 0.5f * std::sin(a)};
}

}  // namespace engine
