/*
 * Keeps a rectangle's anchored position and its Transform's local position in step, in both
 * directions. Place writes anchor point plus anchored position to the Transform and remembers the
 * result; Sync compares the Transform with that memory and turns an outside move into a new
 * anchored position. Setters therefore Sync before they change anything and Place afterwards.
 * Changes to anchors, pivot or size go through KeepChildren, which places the descendants again,
 * and bump the counter shared by all rectangles.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

void RectTransform::VisitFields(FieldVisitor& v) {
  ++changes_;  // a visitor may write them
  v.Field("m_AnchorMin", anchorMin_);
  v.Field("m_AnchorMax", anchorMax_);
  v.Field("m_Pivot", pivot_);
  v.Field("m_SizeDelta", sizeDelta_);
  v.Field("m_AnchoredPosition", anchored_);
}

RectTransform* RectTransform::parentRect() const {
  return parentRect_.Get([this]() -> RectTransform* {
    Transform* p = gameObject() ? transform().parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
  });
}

// Recurses up the chain of parent rectangles; without one the size is just sizeDelta. A parent 400
// wide, anchors 0 to 1 and a sizeDelta of -20 give 380.
Vector2 RectTransform::size() const {
  RectTransform* p = parentRect();
  return SizeIn(p ? p->size() : Vector2{});
}

// The anchor point lies between the two anchors at the pivot's fraction, in the parent's local
// space. For a parent 200 wide with its pivot at 0.5, anchors 0 to 1 and an own pivot of 0.25 give
// -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.w * a.x, pr.y + pr.h * a.y};
}

void RectTransform::Sync() const {
  if (!gameObject()) return;
  // Before the first Place there is no written position to compare with, so the stored anchored
  // position wins.
  if (!placed_) {
    const_cast<RectTransform*>(this)->Place();
    return;
  }
  Vector3 lp = transform().localPosition();
  const GameObject* parent = transform().parent() ? transform().parent()->gameObject() : nullptr;
  if (parent != writtenParent_) {
    // Re-parented: the position now counts from the new parent's anchor point.
    reference_ = AnchorReference();
    writtenParent_ = parent;
    anchored_ = {lp.x - reference_.x, lp.y - reference_.y};
    written_ = {lp.x, lp.y};
  } else if (lp.x != written_.x || lp.y != written_.y) {
    // Measured from the anchor point of the last Place: with reference 50, a move from 60 to 75
    // changes the anchored position from 10 to 25.
    anchored_ = {lp.x - reference_.x, lp.y - reference_.y};
    written_ = {lp.x, lp.y};
  }
}

void RectTransform::Place() {
  if (!gameObject()) return;
  reference_ = AnchorReference();
  // Read first so that z survives the write.
  Vector3 lp = transform().localPosition();
  lp.x = reference_.x + anchored_.x;
  lp.y = reference_.y + anchored_.y;
  transform().setLocalPosition(lp);
  written_ = {lp.x, lp.y};
  writtenParent_ = transform().parent() ? transform().parent()->gameObject() : nullptr;
  placed_ = true;
}

void RectTransform::KeepChildren(const std::function<void()>& fn) {
  if (!gameObject()) {
    fn();
    return;
  }
  std::vector<RectTransform*> kids;
  for (GameObject* c : transform().children())
    if (auto* rt = c->GetComponent<RectTransform>()) {
      // A child's outside move must be read before fn runs, since the Place that follows would
      // overwrite it.
      rt->Sync();
      kids.push_back(rt);
    }
  fn();
  // Children's sizes may follow this one (stretching anchors): place their children too.
  for (RectTransform* rt : kids) rt->KeepChildren([rt] { rt->Place(); });
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

// Neither the size nor the children's anchor points change here, so KeepChildren and the counter
// are not involved.
void RectTransform::setAnchoredPosition(Vector2 v) {
  Sync();
  anchored_ = v;
  Place();
}

void RectTransform::setAnchorMin(Vector2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  Sync();
  ++changes_;
  KeepChildren([&] {
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
  });
}

void RectTransform::setPivot(Vector2 v) {
  Sync();
  ++changes_;
  KeepChildren([&] {
    pivot_ = v;
    Place();
  });
}

void RectTransform::setSizeDelta(Vector2 v) {
  Sync();
  ++changes_;
  KeepChildren([&] {
    sizeDelta_ = v;
    Place();  // a stretched rectangle's anchor point moves with its size
  });
}

void RectTransform::setSize(Vector2 s) {
  RectTransform* p = parentRect();
  Vector2 ps = p ? p->size() : Vector2{};
  // The inverse of SizeIn: for 250 wide in a parent of 400 with anchors 0 to 0.5, sizeDelta
  // becomes 250 - 200 = 50.
  setSizeDelta({s.x - ps.x * (anchorMax_.x - anchorMin_.x), s.y - ps.y * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::Stretch() {
  Sync();
  ++changes_;
  KeepChildren([&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchored_ = {0, 0};
    Place();
  });
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Sync();
  Rect r = rect();
  const Transform& t = transform();
  out[0] = t.TransformPoint({r.x, r.y, 0});
  out[1] = t.TransformPoint({r.x, r.yMax(), 0});
  out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = t.TransformPoint({r.xMax(), r.y, 0});
}

Rect RectTransform::WorldRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  Vector2 lo{c[0].x, c[0].y}, hi = lo;
  // Under rotation any corner can be the extreme one, so all four are compared.
  for (auto& p : c) {
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  return Rect::FromMinMax(lo, hi);
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
  Sync();
  Vector3 l = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  return {l.x, l.y};
}

}  // namespace engine
