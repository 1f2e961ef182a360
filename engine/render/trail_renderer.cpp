/*
 * Ages, extends and caps a queue of timestamped positions, oldest first, in LateUpdate, and turns
 * neighbouring pairs of them into quads in AppendDrawItems, which only reads the queue.
 */
#include "engine/render/trail_renderer.h"

#include "engine/time/time.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  // Expiry comes before the emitting check, so points still age away after emitting is turned off.
  double now = Time::time();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  Vector3 p = transform().position();
  Vector2 here{p.x, p.y};
  if (points_.empty() || Vector2::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
  else
    points_.back().position = here;  // the head follows the object
  if (points_.size() > 512) points_.pop_front();
}

void TrailRenderer::AppendDrawItems(DrawList& out) {
  if (points_.size() < 2 || time <= 0) return;
  double now = Time::time();
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const Point& a = points_[i];
    const Point& b = points_[i + 1];
    float ta = Mathf::Clamp01(static_cast<float>((now - a.born) / time));
    float tb = Mathf::Clamp01(static_cast<float>((now - b.born) / time));
    Vector2 d = (b.position - a.position).Normalized();
    // Coinciding points give no direction to build a normal from.
    if (d.x == 0 && d.y == 0) continue;
    Vector2 n{-d.y, d.x};
    // With the default widths and time, a point 0.15 s old has ta 0.5: width 0.3, so 0.15 to each
    // side.
    float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * 0.5f;
    float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * 0.5f;
    Vector2 quad[4] = {a.position + n * wa, b.position + n * wb, b.position - n * wb, a.position - n * wa};
    out.AddPolygon({}, quad, Tinted(Color::Lerp(startColor, endColor, (ta + tb) * 0.5f)));
  }
}

}  // namespace engine
