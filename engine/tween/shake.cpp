/*
 * Builds a random path of offsets once, at construction, and plays it back around the start value
 * read in Capture. Because the path is fixed, later loops repeat the same shake.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/tween/drivers.h"

namespace engine::tween_detail {

ShakeDriver::ShakeDriver(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                         Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
    : get_(std::move(get)), set_(std::move(set)), snapping_(snapping) {
  for (int i = 0; i < 3; ++i) axes_[i] = Axis(strength, i) != 0;
  // The number of path segments. Vibrato 10 over 0.5 s gives 5: a zero, four random points and a
  // closing zero. The minimum of 2 leaves at least one random point and keeps the fade's divisor
  // above 0.
  const int points = std::max(2, static_cast<int>(std::lround(vibrato * std::max(duration, 0.0f))));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  offsets_.reserve(points + 1);
  offsets_.push_back({});
  // Each point turns roughly back against the one before, straying by up to `randomness`.
  float angle = Random::Range(0.0f, 360.0f);
  float depthAngle = Random::Range(0.0f, 360.0f);
  for (int k = 1; k < points; ++k) {
    if (k > 1) {
      angle += 180 + Random::Range(-randomness, randomness);
      depthAngle += 180 + Random::Range(-randomness, randomness);
    }
    // With 5 segments and fadeOut, the four points get 1, 0.75, 0.5 and 0.25 of the strength.
    const float magnitude = fadeOut ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(points - 1) : 1.0f;
    const float a = angle * kDeg2Rad, b = depthAngle * kDeg2Rad;
    offsets_.push_back(Vector3{std::cos(a) * strength.x, std::sin(a) * strength.y, std::sin(b) * strength.z} *
                       magnitude);
  }
  offsets_.push_back({});
}

// The relative flag has no effect, since the offsets are already added to the start.
void ShakeDriver::Capture(bool) { start_ = get_ ? get_() : Vector3{}; }

void ShakeDriver::Apply(float eased, int64_t) {
  if (!get_ || !set_) return;
  const float segments = static_cast<float>(offsets_.size() - 1);
  const float p = std::clamp(eased, 0.0f, 1.0f) * segments;
  // With 5 segments, progress 0.5 gives p 2.5, halfway between points 2 and 3. Progress 1 gives p
  // 5, and the cap keeps k + 1 inside the path.
  const size_t k = std::min(static_cast<size_t>(p), offsets_.size() - 2);
  const Vector3 offset = Vector3::Lerp(offsets_[k], offsets_[k + 1], p - static_cast<float>(k));
  Vector3 v = get_();
  for (int i = 0; i < 3; ++i) {
    if (!axes_[i]) continue;
    float value = Axis(start_, i) + Axis(offset, i);
    Axis(v, i) = snapping_ ? std::round(value) : value;
  }
  // The last point is the start itself, unsnapped, so the shake ends exactly where it began.
  if (eased >= 1)
    for (int i = 0; i < 3; ++i)
      if (axes_[i]) Axis(v, i) = Axis(start_, i);
  set_(v);
}

}  // namespace engine::tween_detail
