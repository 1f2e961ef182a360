/*
 * Dragging, the wheel, the glide and setNormalizedPosition all end in MoveContentTo, which applies
 * the axis locks and the clamp before it writes the content's anchored position. Bounds measures
 * the content in the viewport's space, for both the clamp and the normalized position. The drag
 * handlers record where the drag began and set dragging_; LateUpdate gathers velocity from the
 * content's movement while that flag is set and spends it as a glide afterwards.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/time/time.h"

namespace engine {

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// On false, c and v are left as they were, so callers must not read them.
bool ScrollRect::Bounds(Rect& c, Rect& v) const {
  RectTransform* ct = content.Get();
  RectTransform* vt = view();
  if (!ct || !vt) return false;
  Vector3 corners[4];
  ct->GetWorldCorners(corners);
  Vector2 lo = vt->WorldToLocal({corners[0].x, corners[0].y}), hi = lo;
  for (auto& k : corners) {
    Vector2 p = vt->WorldToLocal({k.x, k.y});
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
  }
  c = Rect::FromMinMax(lo, hi);
  v = vt->rect();
  return true;
}

// Tests a move e that has not been made yet and returns the correction to add to it. Content from
// -50 to 350 in a view from 0 to 200, moved by 80, would start at 30, so the correction is -30.
Vector2 ScrollRect::Overshoot(Vector2 e) const {
  Rect c, v;
  if (movementType != ScrollMovement::Clamped || !Bounds(c, v)) return {};
  Vector2 off;
  float x0 = c.x + e.x, x1 = c.xMax() + e.x, y0 = c.y + e.y, y1 = c.yMax() + e.y;
  // Content smaller than the view keeps to its left and top edges.
  if (c.w <= v.w) off.x = v.x - x0;
  else if (x0 > v.x) off.x = v.x - x0;
  else if (x1 < v.xMax()) off.x = v.xMax() - x1;
  if (c.h <= v.h) off.y = v.yMax() - y1;
  else if (y0 > v.y) off.y = v.y - y0;
  else if (y1 < v.yMax()) off.y = v.yMax() - y1;
  return off;
}

void ScrollRect::MoveContentTo(Vector2 anchored) {
  RectTransform* ct = content.Get();
  if (!ct) return;
  Vector2 now = ct->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  // Locked axes were reset to the current position above, so their part of the tested move is
  // zero.
  Vector2 fix = Overshoot(anchored - now);
  if (horizontal) anchored.x += fix.x;
  if (vertical) anchored.y += fix.y;
  ct->setAnchoredPosition(anchored);
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect c, v;
  if (!Bounds(c, v)) return {};
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    // Content 500 wide in a view of 200 has 300 to scroll; with its left edge 150 before the
    // view's, the result is 0.5. Content that fits gives 0, which also avoids dividing by zero.
    return cSize <= vSize ? 0.0f : (vMin - cMin) / (cSize - vSize);
  };
  return {axis(c.x, c.w, v.x, v.w), axis(c.y, c.h, v.y, v.h)};
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
  Rect c, v;
  RectTransform* ct = content.Get();
  if (!ct || !Bounds(c, v)) return;
  Vector2 move;
  if (c.w > v.w) move.x = (v.x - Mathf::Clamp01(p.x) * (c.w - v.w)) - c.x;
  if (c.h > v.h) move.y = (v.y - Mathf::Clamp01(p.y) * (c.h - v.h)) - c.y;
  MoveContentTo(ct->anchoredPosition() + move);
  // Otherwise a glide still running would carry the content away from the position just set.
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* vt = view();
  RectTransform* ct = content.Get();
  if (e.button != 0 || !vt || !ct) return;
  // From where the press was, so the content keeps under the finger past the drag threshold.
  pointerStart_ = vt->WorldToLocal(e.pressPosition);
  contentStart_ = ct->anchoredPosition();
  lastPosition_ = contentStart_;
  dragging_ = true;
  velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* vt = view();
  if (!dragging_ || e.button != 0 || !vt) return;
  // Measured from the start of the drag, not from the last frame, so corrections at an edge do not
  // add up and the content meets the pointer again on the way back.
  Vector2 delta = vt->WorldToLocal(e.position) - pointerStart_;
  MoveContentTo(contentStart_ + delta);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData&, Vector2 delta) {
  RectTransform* ct = content.Get();
  if (!ct) return;
  Vector2 d = delta;
  if (!vertical && horizontal && d.x == 0) d.x = -d.y;  // the wheel scrolls a row view sideways
  MoveContentTo(ct->anchoredPosition() + Vector2{-d.x * scrollSensitivity, -d.y * scrollSensitivity});
  velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* ct = content.Get();
  if (!ct) return;
  float dt = Time::unscaledDeltaTime();
  // The drag velocity below divides by dt.
  if (dt <= 0) return;
  Vector2 pos = ct->anchoredPosition();
  if (dragging_) {
    if (inertia) {
      Vector2 v = (pos - lastPosition_) / dt;
      // Smooths uneven pointer movement: a frame of 0.02 s takes 20% of the difference, one of 0.1
      // s or longer takes all of it.
      velocity = velocity + (v - velocity) * std::fmin(1.0f, dt * 10);
    }
  } else if (inertia && velocity.SqrMagnitude() > 1) {
    MoveContentTo(pos + velocity * dt);
    Vector2 moved = ct->anchoredPosition() - pos;
    // Stopped by an edge: no more glide on that axis.
    if (std::fabs(moved.x - velocity.x * dt) > 1e-3f) velocity.x = 0;
    if (std::fabs(moved.y - velocity.y * dt) > 1e-3f) velocity.y = 0;
    // Raising to dt makes the decay independent of frame rate: at 0.135, 13.5% of the speed is
    // left after one second, however many frames that took.
    velocity *= std::pow(decelerationRate, dt);
  } else {
    velocity = {};
  }
  lastPosition_ = ct->anchoredPosition();
}

}  // namespace engine
