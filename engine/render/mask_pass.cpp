#include "engine/render/mask_pass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"

namespace engine {

namespace {

// A masked shape cut into more pieces than this is drawn as it stands: a safety net against a
// pile of masks over one sprite, never reached by the shapes the game draws.
constexpr size_t kMostPieces = 256;

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The part of the convex `in` on the kept side of the line a->b: left of it for keep = 1, right
// for keep = -1 (points on the line stay on both sides).
void ClipToSide(std::span<const Vector2> in, Vector2 a, Vector2 b, float keep, Convex& out) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = in[i], q = in[(i + 1) % n];
    const float dp = keep * Cross(a, b, p), dq = keep * Cross(a, b, q);
    if (dp >= 0) out.push_back(p);
    if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
      const float t = dp / (dp - dq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
}

Rect BoundsOf(std::span<const Vector2> points) {
  Vector2 lo = points[0], hi = points[0];
  for (Vector2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

// The item's outline in its local units, for the shapes that have one.
bool LocalOutline(const DrawItem& it, const DrawList& list, Convex& out) {
  out.clear();
  const Rect& r = it.rect;
  switch (it.kind) {
    case DrawKind::Rect:
    case DrawKind::Sprite:
      out = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
      return true;
    case DrawKind::Ellipse: {
      const int n = EllipseSegments(it.xf, r);
      for (int i = 0; i < n; ++i) out.push_back(EllipsePoint(r, i, n));
      return true;
    }
    case DrawKind::Polygon:
      out.assign(list.points().begin() + it.first, list.points().begin() + it.first + it.count);
      return out.size() >= 3;
    case DrawKind::Line:
    case DrawKind::Text:
      return false;
  }
  return false;
}

Rect ItemBounds(const DrawItem& it, const DrawList& list) {
  if (it.kind != DrawKind::Polygon && it.kind != DrawKind::Line) return it.xf.Bounds(it.rect);
  Rect local = BoundsOf(std::span(list.points()).subspan(it.first, it.count));
  if (it.kind == DrawKind::Line) local = {local.x - it.size, local.y - it.size, local.w + 2 * it.size, local.h + 2 * it.size};
  return it.xf.Bounds(local);
}

// Whether the items paint all of the shape a mask takes from them: plain shapes at full opacity
// (a sprite's shape is traced from its pixels, so it is never taken as painted all over).
bool ItemsPaintTheirShape(std::span<const DrawItem> items) {
  for (const DrawItem& it : items) {
    if (it.kind == DrawKind::Text) continue;
    if (it.kind == DrawKind::Sprite || it.sprite || it.color.a < 1) return false;
  }
  return true;
}

}  // namespace

float SignedArea(std::span<const Vector2> poly) {
  float twice = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vector2 p = poly[i], q = poly[(i + 1) % n];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice * 0.5f;
}

void CutByConvex(std::span<const Vector2> subject, std::span<const Vector2> mask, std::vector<Convex>& outside,
                 Convex& inside) {
  inside.assign(subject.begin(), subject.end());
  const float maskArea = SignedArea(mask);
  if (mask.size() < 3 || maskArea == 0) {
    outside.push_back(inside);
    inside.clear();
    return;
  }
  // Slivers thinner than rounding are dropped rather than drawn.
  const float tiny = std::fabs(SignedArea(subject)) * 1e-5f;
  const float in = maskArea > 0 ? 1.0f : -1.0f;  // the mask's inner side of each edge
  thread_local Convex part, rest;
  for (size_t i = 0, n = mask.size(); i < n && inside.size() >= 3; ++i) {
    const Vector2 a = mask[i], b = mask[(i + 1) % n];
    ClipToSide(inside, a, b, -in, part);
    if (part.size() >= 3 && std::fabs(SignedArea(part)) > tiny) outside.push_back(part);
    ClipToSide(inside, a, b, in, rest);
    inside.swap(rest);
  }
  if (inside.size() < 3 || std::fabs(SignedArea(inside)) <= tiny) inside.clear();
}

void MaskPass::Begin(size_t viewStart) {
  viewStart_ = viewStart;
  candidates_.clear();
  masks_.clear();
  shapes_.clear();
  points_.clear();
  masked_.clear();
}

void MaskPass::AddSilhouette(const SpriteMask& mask, uint32_t first, uint32_t last, int entry, int layer, int order) {
  if (first < last) masks_.push_back({&mask, entry, layer, order, first, last, false, -1, false, {}, 0, 0});
}

void MaskPass::AddSpriteMask(const SpriteMask& mask, const Sprite& sprite, const Affine2& toCanvas) {
  Mask m{&mask, -1, 0, 0, 0, 0, true, 0, true, {}, static_cast<uint32_t>(shapes_.size()), 0};
  AddSpriteShapes(toCanvas, sprite, sprite.LocalRect(), {0, 0, 1, 1}, mask.alphaCutoff);
  m.shapeCount = static_cast<uint32_t>(shapes_.size()) - m.shapeFirst;
  if (m.shapeCount == 0) return;
  m.bounds = shapes_[m.shapeFirst].bounds;
  for (uint32_t s = m.shapeFirst; s < m.shapeFirst + m.shapeCount; ++s) m.bounds = Union(m.bounds, shapes_[s].bounds);
  masks_.push_back(m);
}

void MaskPass::AddMasked(uint32_t first, uint32_t last, int layer, int order, SpriteMaskInteraction mode, int entry) {
  if (first < last && mode != SpriteMaskInteraction::None) masked_.push_back({first, last, layer, order, mode, entry});
}

void MaskPass::AddShape(std::span<const Vector2> canvasPoints) {
  if (canvasPoints.size() < 3) return;
  shapes_.push_back({static_cast<uint32_t>(points_.size()), static_cast<uint32_t>(canvasPoints.size()), BoundsOf(canvasPoints)});
  points_.insert(points_.end(), canvasPoints.begin(), canvasPoints.end());
}

// The opaque cells of the part `uv` of `sprite`, drawn over `local` and placed by `xf`.
void MaskPass::AddSpriteShapes(const Affine2& xf, const Sprite& sprite, const Rect& local, const Rect& uv, float cutoff) {
  if (uv.w == 0 || uv.h == 0) return;
  const float u0 = std::min(uv.x, uv.x + uv.w), u1 = std::max(uv.x, uv.x + uv.w);
  const float v0 = std::min(uv.y, uv.y + uv.h), v1 = std::max(uv.y, uv.y + uv.h);
  auto place = [&](float u, float v) {
    return xf.Apply({local.x + (u - uv.x) / uv.w * local.w, local.y + (1 - (v - uv.y) / uv.h) * local.h});
  };
  for (const Rect& cell : sprite.AlphaShape(cutoff)) {
    const float a0 = std::max(cell.x, u0), a1 = std::min(cell.xMax(), u1);
    const float b0 = std::max(cell.y, v0), b1 = std::min(cell.yMax(), v1);
    if (a0 >= a1 || b0 >= b1) continue;
    const Vector2 corners[4] = {place(a0, b0), place(a1, b0), place(a1, b1), place(a0, b1)};
    AddShape(corners);
  }
}

void MaskPass::BuildSilhouette(Mask& m, const DrawList& list) {
  m.built = true;
  m.shapeFirst = static_cast<uint32_t>(shapes_.size());
  for (uint32_t i = m.first; i < m.last; ++i) {
    const DrawItem& it = list.items()[i];
    if (it.kind == DrawKind::Sprite) {
      if (it.sprite) AddSpriteShapes(it.xf, *it.sprite, it.rect, it.uv, m.mask->alphaCutoff);
    } else if (it.kind == DrawKind::Line) {
      const Vector2* p = list.points().data() + it.first;
      const uint32_t segments = it.closed ? it.count : it.count - 1;
      for (uint32_t k = 0; k < segments; ++k) {
        const Vector2 a = p[k], b = p[(k + 1) % it.count], d = (b - a).Normalized();
        const Vector2 n{-d.y * it.size * 0.5f, d.x * it.size * 0.5f};
        const Vector2 quad[4] = {it.xf.Apply(a - n), it.xf.Apply(b - n), it.xf.Apply(b + n), it.xf.Apply(a + n)};
        AddShape(quad);
      }
    } else if (LocalOutline(it, list, outline_)) {
      for (Vector2& q : outline_) q = it.xf.Apply(q);
      AddShape(outline_);
    }
  }
  m.shapeCount = static_cast<uint32_t>(shapes_.size()) - m.shapeFirst;
}

bool MaskPass::PaintsItsShape(Mask& m, const DrawList& list) {
  if (m.entry < 0) return false;  // a mask of its own sprite is not drawn
  if (m.paintsItsShape < 0) m.paintsItsShape = ItemsPaintTheirShape(std::span(list.items()).subspan(m.first, m.last - m.first));
  return m.paintsItsShape != 0;
}

const std::vector<uint32_t>& MaskPass::CandidatesFor(const Masked& masked, const DrawList& list) {
  for (const Candidates& c : candidates_)
    if (c.layer == masked.layer && c.order == masked.order && c.mode == masked.mode) return c.masks;
  Candidates& c = candidates_.emplace_back(Candidates{masked.layer, masked.order, masked.mode, {}});
  const std::pair key{masked.layer, masked.order};
  for (size_t k = 0; k < masks_.size(); ++k) {
    Mask& m = masks_[k];
    if (!m.mask->Affects(masked.layer, masked.order)) continue;
    // A mask sorted after the key, in plain opaque shapes, paints over the item wherever it
    // covers it: the cut would change no pixel (an arrow stuck in a body, sorted behind it).
    if (masked.mode == SpriteMaskInteraction::VisibleOutsideMask && m.entry >= 0 && std::pair{m.layer, m.order} > key &&
        PaintsItsShape(m, list))
      continue;
    c.masks.push_back(static_cast<uint32_t>(k));
  }
  return c.masks;
}

bool MaskPass::Applies(Mask& m, const Masked& masked, uint32_t index, const Rect& box, const DrawList& list) {
  if (m.entry == masked.entry) return false;
  // Sorted alike, the one drawn later paints over the other just the same.
  if (masked.mode == SpriteMaskInteraction::VisibleOutsideMask && m.first > index && PaintsItsShape(m, list)) return false;
  if (!m.hasBounds) {
    m.hasBounds = true;
    const auto& items = list.items();
    m.bounds = ItemBounds(items[m.first], list);
    for (uint32_t i = m.first + 1; i < m.last; ++i) m.bounds = Union(m.bounds, ItemBounds(items[i], list));
  }
  return m.bounds.Overlaps(box);
}

void MaskPass::Apply(DrawList& list) {
  // First the items to cut and the masks over each (their silhouettes traced now, from the list
  // as it stands); a view where no cut is needed is left as it is.
  pending_.clear();
  applying_.clear();
  for (const Masked& masked : masked_)
    for (uint32_t i = masked.first; i < masked.last; ++i) {
      const Rect box = ItemBounds(list.items()[i], list);
      const auto first = static_cast<uint32_t>(applying_.size());
      for (uint32_t k : CandidatesFor(masked, list)) {
        Mask& m = masks_[k];
        if (!Applies(m, masked, i, box, list)) continue;
        if (!m.built) BuildSilhouette(m, list);
        applying_.push_back(k);
      }
      const auto count = static_cast<uint32_t>(applying_.size()) - first;
      // Under no mask, an item shown outside masks stays whole, one shown inside goes.
      if (count > 0 || masked.mode == SpriteMaskInteraction::VisibleInsideMask) pending_.push_back({i, &masked, first, count});
    }
  if (pending_.empty()) return;

  // Then the list from the first cut item on, with each such item replaced by its pieces.
  std::vector<DrawItem>& items = list.items();
  const size_t start = pending_.front().item;
  tail_.assign(items.begin() + static_cast<std::ptrdiff_t>(start), items.end());
  items.resize(start);
  list.ClearCullRect();
  list.ClearClip();
  size_t next = 0;
  for (size_t k = 0; k < tail_.size(); ++k) {
    if (next < pending_.size() && pending_[next].item == start + k) Cut(tail_[k], pending_[next++], list);
    else items.push_back(tail_[k]);
  }
}

void MaskPass::Cut(const DrawItem& it, const Pending& pending, DrawList& list) {
  const bool outsideOnly = pending.masked->mode == SpriteMaskInteraction::VisibleOutsideMask;
  if (!LocalOutline(it, list, subject_) || std::fabs(it.xf.Determinant()) < 1e-12f) {
    list.items().push_back(it);  // a line or a text is not cut
    return;
  }
  // The masks' shapes over this item, brought into its local units, where the texture mapping holds.
  const Rect box = ItemBounds(it, list);
  const Affine2 toLocal = it.xf.Inverse();
  local_.clear();
  for (uint32_t a = pending.first; a < pending.first + pending.count; ++a) {
    const Mask& m = masks_[applying_[a]];
    for (uint32_t s = m.shapeFirst; s < m.shapeFirst + m.shapeCount; ++s) {
      const Shape& shape = shapes_[s];
      if (!shape.bounds.Overlaps(box)) continue;
      Convex& c = local_.emplace_back();
      for (uint32_t p = shape.first; p < shape.first + shape.count; ++p) c.push_back(toLocal.Apply(points_[p]));
    }
  }
  if (local_.empty()) {
    if (outsideOnly) list.items().push_back(it);
    return;
  }
  pieces_.assign(1, subject_);
  inside_.clear();
  for (const Convex& mask : local_) {
    if (pieces_.empty() || pieces_.size() > kMostPieces) break;
    const Rect reach = BoundsOf(mask);
    next_.clear();
    for (Convex& piece : pieces_) {
      if (!BoundsOf(piece).Overlaps(reach)) {
        next_.push_back(std::move(piece));  // apart: not cut
        continue;
      }
      CutByConvex(piece, mask, next_, cut_);
      if (!outsideOnly && !cut_.empty()) inside_.push_back(cut_);
    }
    pieces_.swap(next_);
  }
  const std::vector<Convex>& drawn = outsideOnly ? pieces_ : inside_;
  const Sprite* sprite = it.kind == DrawKind::Sprite || it.kind == DrawKind::Polygon ? it.sprite : nullptr;
  for (const Convex& piece : drawn) {
    const size_t before = list.size();
    list.AddPolygon(it.xf, piece, it.color, sprite, it.rect, it.uv);
    if (list.size() == before) continue;
    DrawItem& out = list.items().back();
    out.clipped = it.clipped;
    out.clipRect = it.clipRect;
  }
}

}  // namespace engine
