#pragma once
// Tweens: values that change over time, stepped once a frame by Tweens::Step.
//
// A Tween is a small handle (slot and generation): once its tween is killed every call on it is
// a no-op, so a component may keep a handle for as long as it likes.
//
// Timing rules the game relies on:
// - A tween made during a step (also inside a callback) first moves on the next step. It reads
//   its start value on its first playing step, so a tween of duration 0 completes on the next
//   step, never inside the call that made it, and a tween made paused reads its start when it is
//   first played and stepped.
// - Each tween runs on scaled game time unless SetUnscaled(true).
// - Callbacks run after the values are written; killing and making tweens inside them is safe.
// - A tween bound to a target (SetTarget, and every transform helper) is dropped silently, with no
//   callback, once its target is destroyed. A sequence is dropped when any target inside it is.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class Transform;

enum class LoopType {
  Restart,      // every loop runs from the start value to the end value
  Yoyo,         // every second loop runs back from the end to the start
  Incremental,  // every loop continues from where the last ended, adding (end - start) again
};

// How a value tween reads and writes its value. Custom drivers may be passed to Tweens::Custom.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value (called once, on the first playing step). With `relative` the end
  // value given at creation is an offset from the start value.
  virtual void Capture(bool relative) = 0;
  // Writes the value for the eased progress (0 at the start value, 1 at the end; back and elastic
  // curves overshoot). `loop` counts the loops done before this one for incremental loops, else 0.
  virtual void Apply(float eased, int64_t loop) = 0;
};

class Tween {
 public:
  Tween() = default;

  // Alive: made and not killed yet (a completed tween with auto-kill off is still alive).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

  Tween& SetEase(Ease ease);
  // loops < 0 repeats for ever. Inside a sequence an endless tween counts as one loop.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // On (the default) a tween is killed when it completes; off, it stays and can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // Binds the tween to an object's life: once the object is destroyed the tween is dropped.
  Tween& SetTarget(const Object* target);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& SetDelay(float seconds);
  // The end value is an offset added to the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetTimeScale(float scale);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  // After each loop (also the last).
  Tween& OnStepComplete(std::function<void()> callback);

  void Play();
  void Pause();
  // Back to the start (the start value is written again) and playing.
  void Restart();
  // Jumps to the end and completes (callbacks run); an endless tween ends its current loop.
  void Complete();
  // With `complete` the tween first jumps to its end and runs its completion callbacks.
  void Kill(bool complete = false);

  // One loop, or every loop with includeLoops (negative for an endless tween); delay excluded.
  float Duration(bool includeLoops = true) const;
  // Time played in the current loop.
  float Elapsed() const;
  int CompletedLoops() const;

 protected:
  friend class Tweens;
  friend class Sequence;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. Items may be added after it started (they go to
// the current end); a completed sequence that is still alive resumes to play what was appended.
// Nested tweens read their start values when the timeline first reaches them. Incremental loops
// of a whole sequence restart it.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start of the item added last (a tween, a join, an insert or an interval).
  Sequence& Join(Tween tween);
  // At a given time from the sequence's start.
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  friend class Tweens;
  Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Vector2> ||
                     std::same_as<T, Vector3> || std::same_as<T, Color>;

class Tweens {
 public:
  // Moves every playing tween by its frame time. The loop calls it once a frame after the
  // scene's Update and before its LateUpdate.
  static void Step(float scaledDt, float unscaledDt);
  // The same, with this frame's engine::Time clocks.
  static void Step();
  // Kills every tween (on scene unload). With `complete` each first jumps to its end.
  static void KillAll(bool complete = false);
  // Makes every unload of the active scene kill every tween (the runtime calls it once at start;
  // calling it again replaces the earlier hook, so tests may call it after resetting scenes).
  static void KillAllOnSceneUnload();
  // Kills the tweens bound to `target`; returns how many.
  static int Kill(const Object* target, bool complete = false);
  // Tweens that are alive and not inside a sequence.
  static int ActiveCount();
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();

  // A tween of any float, double, Vector2, Vector3 or Color reached through a getter and a setter.
  template <class Getter, class Setter>
    requires TweenValue<std::decay_t<std::invoke_result_t<Getter>>>
  static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter>> end,
                  float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter>>;
    return ToValue<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), end,
                      duration);
  }
  // A tween through a driver of one's own.
  static Tween Custom(std::unique_ptr<TweenDriver> driver, float duration);

  // An alpha (of an opacity group, an image, a text...) through its getter and setter.
  static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float alpha,
                    float duration);
  // Only the alpha of a colour reached through its getter and setter.
  static Tween FadeColor(std::function<Color()> getColor, std::function<void(Color)> setColor, float alpha,
                         float duration);
  // A material's float property through its getter and setter.
  static Tween MaterialFloat(std::function<float()> get, std::function<void(float)> set, float end,
                             float duration);
  // A plain number counted from `from` to `to`; onValue receives it each step.
  static Tween Number(double from, double to, float duration, std::function<void(double)> onValue);

  // Transform helpers; each is bound to the transform's object.
  static Tween Move(Transform& t, Vector3 to, float duration);
  static Tween MoveX(Transform& t, float x, float duration);
  static Tween MoveY(Transform& t, float y, float duration);
  static Tween LocalMove(Transform& t, Vector3 to, float duration);
  static Tween LocalMoveX(Transform& t, float x, float duration);
  static Tween LocalMoveY(Transform& t, float y, float duration);
  static Tween Scale(Transform& t, Vector3 to, float duration);
  static Tween Scale(Transform& t, float uniform, float duration);
  static Tween Rotate(Transform& t, Vector3 euler, float duration);
  static Tween LocalRotate(Transform& t, Vector3 euler, float duration);

  // Shakes: about vibrato x duration random offsets, each within +-strength on each axis, every
  // one turned back roughly against the last (randomness: how far, in degrees, it may stray),
  // fading to nothing when fadeOut. Only the axes with a strength are written, and the path
  // ends exactly at the start value. Offsets come from engine::Random when the shake is made.
  static Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                     Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                     bool fadeOut = true);
  // The local position of a transform.
  static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
  // The local Euler angles of a transform.
  static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  static Sequence NewSequence();

 private:
  template <class T>
  static Tween ToValue(std::function<T()> get, std::function<void(T)> set, T end, float duration);
};

}  // namespace engine
