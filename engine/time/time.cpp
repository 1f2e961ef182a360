#include "engine/time/time.h"

namespace engine {

void Time::BeginFrame(float unscaledDt, double realNow) {
  if (unscaledDt < 0) unscaledDt = 0;
  unscaledDelta_ = unscaledDt;
  delta_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += delta_;
  realtime_ = realNow >= 0 ? realNow : realtime_ + unscaledDt;
  ++frameCount_;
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
