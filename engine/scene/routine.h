#pragma once
// Routines: behaviour methods written as C++20 coroutines that run across frames.
//
//   engine::Routine Fader::FadeOut() {
//     co_await engine::WaitForSeconds(0.5f);   // scaled game time
//     while (alpha > 0) { alpha -= 0.1f; co_await engine::NextFrame(); }
//   }
//   StartRoutine(FadeOut());
//
// StartRoutine runs the routine at once up to its first co_await; after that it resumes in the
// routine phase of a later frame (after every Update, before LateUpdate), never twice in a frame.
// A routine stops when it returns, when StopRoutine or StopAllRoutines is called, when its
// behaviour is destroyed, and when its object leaves the active hierarchy (a disabled behaviour
// keeps running its routines). Awaiting another Routine starts it and resumes once it has ended.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

// Shared between a running routine and the handles to it.
struct RoutineState {
  bool finished = false;  // returned, stopped or dropped
};

// A handle to a started routine, for StopRoutine and for asking whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->finished; }
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& State() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Frame, ScaledTime, RealTime, Until, Routine };
  Kind kind = Kind::Frame;
  double until = 0;                        // ScaledTime: Time::time(); RealTime: realtimeSinceStartup()
  std::function<bool()> condition;         // Until: resume once it returns true
  std::shared_ptr<RoutineState> awaited;   // Routine: resume once it has finished
  int64_t frame = 0;                       // the frame in which the routine suspended
};

// Resume in the next frame.
struct NextFrame {};
// Resume once `seconds` of scaled game time have passed (never while the time scale is 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
// Resume in the first later frame in which `condition` returns true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
// Resume in the first later frame in which `condition` returns false.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    // Starts the inner routine on the same behaviour and waits for its end.
    struct AwaitRoutine {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    AwaitRoutine await_transform(Routine inner);
    AwaitRoutine await_transform(RoutineHandle running);

    Behaviour* owner = nullptr;
    RoutineWait wait;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Drop(); handle_ = o.handle_; o.handle_ = {}; }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Drop(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over (to the behaviour that runs it).
  Handle Release() { Handle h = handle_; handle_ = {}; return h; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Drop() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

}  // namespace engine
