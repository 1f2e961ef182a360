#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// A scale worked out from a bad ratio (0 / 0, x / 0) must not poison game time for the rest
// of the run: every timed wait would then never end.
TEST(TimeTest, ScaleThatIsNotANumberIsRefusedAndTheOldOneKept) {
  Time::Reset();
  Time::setTimeScale(0.5f);
  Log::Capture capture;
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Time::setTimeScale(bad);
    EXPECT_EQ(Time::timeScale(), 0.5f);
  }
  EXPECT_EQ(capture.Count("time scale"), 2u);
  Time::setTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.0f);  // below zero stands time still
  Time::setTimeScale(2);
  Time::BeginFrame(0.25f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.5);
  Time::Reset();
}

}  // namespace
