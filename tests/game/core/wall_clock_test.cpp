// The wall clock of the timed offers: countdown texts, the calendar day and elapsed time on a
// clock that may be set back.
#include "game/core/wall_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/clock.h"

namespace {

using engine::Clock;

class WallClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::SetFixed(Clock::FromDate({2026, 1, 31, 23, 59, 0})); }
  void TearDown() override { Clock::UseSystemClock(); }
};

TEST_F(WallClockTest, CountdownShowsWholeMinutesAndSecondsTwoDigitsEach) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{1499.5, "24:59"}, {9.2, "00:09"}, {119, "01:59"}, {119.99, "01:59"}, {600, "10:00"},
               {0.5, "00:00"},   {0, "00:00"},   {-3, "00:00"},   {6000, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(WallClock::CountdownText(Clock::FromSeconds(c.seconds)), c.text) << c.seconds;
}

TEST_F(WallClockTest, ADayEndsAtLocalMidnightAndALaterDateIsANewDay) {
  const int64_t start = WallClock::Now();
  EXPECT_TRUE(WallClock::IsToday(start));
  Clock::AdvanceSeconds(59);  // 23:59:59, the same day
  EXPECT_TRUE(WallClock::IsToday(start));
  Clock::AdvanceSeconds(1);  // midnight
  EXPECT_FALSE(WallClock::IsToday(start));
  Clock::SetFixed(Clock::FromDate({2026, 3, 1, 8, 0, 0}));  // a month later, a lower day of the month
  EXPECT_FALSE(WallClock::IsToday(start));
  EXPECT_TRUE(WallClock::IsToday(Clock::FromDate({2026, 3, 2, 1, 0, 0})));  // a later date counts as today
}

TEST_F(WallClockTest, AClockSetBackNeverCountsBackwards) {
  const int64_t start = WallClock::Now();
  Clock::AdvanceSeconds(90);
  EXPECT_EQ(WallClock::Elapsed(start), Clock::FromSeconds(90));
  EXPECT_EQ(WallClock::Remaining(start, 120), Clock::FromSeconds(30));
  Clock::AdvanceSeconds(-3600);
  EXPECT_EQ(WallClock::Elapsed(start), 0);
  EXPECT_EQ(WallClock::Remaining(start, 120), Clock::FromSeconds(120));
  // Damaged saved starts at either end of the range neither overflow nor count backwards.
  EXPECT_EQ(WallClock::Elapsed(INT64_MIN), INT64_MAX);
  EXPECT_EQ(WallClock::Elapsed(INT64_MAX), 0);
  EXPECT_LE(WallClock::Remaining(INT64_MIN, 120), 0);
}

}  // namespace
