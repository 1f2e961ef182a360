#pragma once
// Frame clocks. The loop calls BeginFrame once a frame with the unscaled frame time;
// scaled clocks follow the one global time scale (the last writer wins). Real time keeps
// running while the scale is 0. Headless runs pass a fixed frame time and a real time
// that advances by it, so every run is repeatable.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static double realtimeSinceStartup() { return realtime_; }
  static float timeScale() { return timeScale_; }
  // Below 0 stands time still; not a finite number is refused with a log line (the scale stays).
  static void setTimeScale(float scale);
  static int64_t frameCount() { return frameCount_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Starts a frame: unscaled time advances by unscaledDt, real time is set to realNow
  // (seconds since start-up; pass a negative value to advance it by unscaledDt).
  static void BeginFrame(float unscaledDt, double realNow = -1);
  // Puts every clock back to zero and the scale to 1 (tests and process start).
  static void Reset(double startTime = 0);

 private:
  static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline int targetFrameRate_ = -1;
};

}  // namespace engine
