/*
 * Advances the frame clocks and guards the time scale they share.
 */
#include "engine/time/time.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

void Time::BeginFrame(float unscaledDt, double realNow) {
  if (unscaledDt < 0) unscaledDt = 0;
  unscaledDelta_ = unscaledDt;
  // The scale in force now counts for the whole frame: 0.02 s at scale 0.5 moves time_ by 0.01.
  delta_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += delta_;
  realtime_ = realNow >= 0 ? realNow : realtime_ + unscaledDt;
  ++frameCount_;
}

void Time::setTimeScale(float scale) {
  // NaN is not below 0, so it would get past the clamp and spoil time_.
  if (!std::isfinite(scale)) {
    Log::Error("Time: time scale " + std::to_string(scale) + " refused; it stays " + std::to_string(timeScale_));
    return;
  }
  timeScale_ = scale < 0 ? 0 : scale;
}

void Time::Reset(double startTime) {
  delta_ = unscaledDelta_ = 0;
  timeScale_ = 1;
  time_ = startTime;
  unscaledTime_ = startTime;
  realtime_ = startTime;
  frameCount_ = 0;
}

}  // namespace engine
