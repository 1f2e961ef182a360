/*
 * Turns eased progress into written values. The tween service calls Capture once, when a tween
 * first runs, to fix the start and end, and then Apply with each new progress. Apply must not come
 * before Capture, because the end value is only worked out there. The loop argument is 0 except
 * for incremental loops, where adding it to the progress carries the value on by one full
 * start-to-end distance per loop.
 */
#pragma once
// The drivers behind the tween factories: plain values, transform channels, numbers and shakes.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

// Progress outside 0 to 1 extrapolates, which back and elastic curves and incremental loops rely
// on: from 2 to 5 at 1.5 gives 6.5.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline double LerpUnclamped(double a, double b, float t) { return a + (b - a) * t; }
inline Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color LerpUnclamped(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

inline float Add(float a, float b) { return a + b; }
inline double Add(double a, double b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Tweens a value through a getter and setter. The start is read in Capture, not at construction,
// so changes made during the tween's delay are taken into account.
template <class T>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), endArg_(end) {}
  void Capture(bool relative) override {
    // Without a getter the tween starts from a value-initialised T.
    start_ = get_ ? get_() : T{};
    // Relative turns the argument into a distance: start 2 and argument 3 end at 5, where an
    // absolute tween ends at 3.
    end_ = relative ? Add(start_, endArg_) : endArg_;
  }
  void Apply(float eased, int64_t loop) override {
    if (set_) set_(LerpUnclamped(start_, end_, eased + static_cast<float>(loop)));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T endArg_, start_{}, end_{};
};

// Only the alpha of a colour; the other channels are read fresh each step.
class ColorAlphaDriver final : public TweenDriver {
 public:
  ColorAlphaDriver(std::function<Color()> get, std::function<void(Color)> set, float alpha)
      : get_(std::move(get)), set_(std::move(set)), endArg_(alpha) {}
  void Capture(bool relative) override {
    start_ = get_ ? get_().a : 0;
    end_ = relative ? start_ + endArg_ : endArg_;
  }
  void Apply(float eased, int64_t loop) override {
    // The getter is needed as well as the setter, since each step rewrites a colour it has just
    // read.
    if (!get_ || !set_) return;
    Color c = get_();
    c.a = LerpUnclamped(start_, end_, eased + static_cast<float>(loop));
    set_(c);
  }

 private:
  std::function<Color()> get_;
  std::function<void(Color)> set_;
  float endArg_, start_ = 0, end_ = 0;
};

// Runs between two given numbers without reading a start from outside, so a relative end counts
// from from_. The sum is done in double to keep large numbers exact beyond float precision.
class NumberDriver final : public TweenDriver {
 public:
  NumberDriver(double from, double to, std::function<void(double)> onValue)
      : from_(from), toArg_(to), onValue_(std::move(onValue)) {}
  void Capture(bool relative) override { to_ = relative ? from_ + toArg_ : toArg_; }
  void Apply(float eased, int64_t loop) override {
    double v = from_ + (to_ - from_) * (static_cast<double>(eased) + static_cast<double>(loop));
    if (onValue_) onValue_(v);
  }

 private:
  double from_, toArg_, to_ = 0;
  std::function<void(double)> onValue_;
};

enum class TransformChannel { Position, LocalPosition, Euler, LocalEuler, LocalScale };

inline Vector3 ReadChannel(const Transform& t, TransformChannel c) {
  switch (c) {
    case TransformChannel::Position: return t.position();
    case TransformChannel::LocalPosition: return t.localPosition();
    case TransformChannel::Euler: return t.eulerAngles();
    case TransformChannel::LocalEuler: return t.localEulerAngles();
    case TransformChannel::LocalScale: return t.localScale();
  }
  // Reached only when the channel holds a value outside the enum.
  return {};
}

inline void WriteChannel(Transform& t, TransformChannel c, Vector3 v) {
  switch (c) {
    case TransformChannel::Position: t.setPosition(v); break;
    case TransformChannel::LocalPosition: t.setLocalPosition(v); break;
    case TransformChannel::Euler: t.setEulerAngles(v); break;
    case TransformChannel::LocalEuler: t.setLocalEulerAngles(v); break;
    case TransformChannel::LocalScale: t.setLocalScale(v); break;
  }
}

// An index other than 0 or 1 means z.
inline float& Axis(Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
inline float Axis(const Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// One channel of a transform; only the masked axes are written, so a tween of x alone leaves y
// free for anything else that moves the object.
class TransformDriver final : public TweenDriver {
 public:
  TransformDriver(Transform& t, TransformChannel channel, Vector3 end, std::array<bool, 3> axes)
      : t_(&t), channel_(channel), endArg_(end), axes_(axes) {}
  void Capture(bool relative) override {
    start_ = ReadChannel(*t_, channel_);
    end_ = relative ? start_ + endArg_ : endArg_;
  }
  void Apply(float eased, int64_t loop) override {
    const float p = eased + static_cast<float>(loop);
    // With a mask in use the channel is read again each step, so the unmasked axes go back as they
    // stand now and not as they stood at Capture. With all three axes masked in, the read is not
    // needed.
    Vector3 v = (axes_[0] && axes_[1] && axes_[2]) ? Vector3{} : ReadChannel(*t_, channel_);
    for (int i = 0; i < 3; ++i)
      if (axes_[i]) Axis(v, i) = LerpUnclamped(Axis(start_, i), Axis(end_, i), p);
    WriteChannel(*t_, channel_, v);
  }

 private:
  // Not owned. TransformTween makes the game object the tween's target, so Step kills the tween
  // once that object is no longer alive, before this pointer is used again.
  Transform* t_;
  TransformChannel channel_;
  Vector3 endArg_, start_{}, end_{};
  std::array<bool, 3> axes_;
};

// A shake: a path of offsets from the start value that begins and ends at 0.
class ShakeDriver final : public TweenDriver {
 public:
  ShakeDriver(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
              int vibrato, float randomness, bool snapping, bool fadeOut);
  void Capture(bool relative) override;
  void Apply(float eased, int64_t loop) override;
  const std::vector<Vector3>& Offsets() const { return offsets_; }

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  Vector3 start_{};
  // Axes with zero strength are false here and keep whatever value the getter returns.
  std::array<bool, 3> axes_{};
  bool snapping_;
  std::vector<Vector3> offsets_;  // offsets_.front() and offsets_.back() are zero
};

}  // namespace engine::tween_detail
