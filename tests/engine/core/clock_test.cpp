/*
 * Tests the clock's tick arithmetic and its replaceable time source. Ticks count from the first
 * day of year 1, ten million to the second, and dates convert to them and back. The source is
 * shared by the whole process, so a test may fix, replace or shift it, and the fixture puts the
 * system clock back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/clock.h"

using engine::Clock;
using engine::LocalDate;

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::UseSystemClock(); }
};

TEST_F(ClockTest, DatesAndTicksRoundTrip) {
  EXPECT_EQ(Clock::FromDate({1, 1, 1}), 0);
  EXPECT_EQ(Clock::FromDate({1970, 1, 1}), Clock::kUnixEpochTicks);
  const LocalDate cases[] = {
      {1, 1, 1, 0, 0, 0}, {2000, 2, 29, 23, 59, 59}, {2024, 12, 31, 12, 0, 1}, {1900, 3, 1, 6, 7, 8},
      {9999, 12, 31, 23, 59, 59}};
  for (const LocalDate& d : cases) EXPECT_EQ(Clock::ToDate(Clock::FromDate(d)), d) << d.year;
  // 2000 was a leap year: the day after 28 February is 29 February.
  EXPECT_EQ(Clock::FromDate({2000, 2, 29}) - Clock::FromDate({2000, 2, 28}), Clock::kTicksPerDay);
  // 2001 has no 29 February, so these two dates are one day apart.
  EXPECT_EQ(Clock::FromDate({2001, 3, 1}) - Clock::FromDate({2001, 2, 28}), Clock::kTicksPerDay);
}

TEST_F(ClockTest, SecondsConversions) {
  EXPECT_EQ(Clock::FromSeconds(1.5), 15'000'000);
  EXPECT_DOUBLE_EQ(Clock::ToSeconds(25'000'000), 2.5);
  int64_t t = Clock::FromDate({2023, 6, 1, 10, 0, 0});
  EXPECT_EQ(Clock::AddSeconds(t, 3600), Clock::FromDate({2023, 6, 1, 11, 0, 0}));
  EXPECT_DOUBLE_EQ(Clock::SecondsBetween(t, Clock::AddSeconds(t, -90)), -90.0);
  // A day starts at local midnight: 23:59:59 and 00:00:00 are different days.
  EXPECT_EQ(Clock::DayNumber(Clock::FromDate({2023, 6, 2})) - Clock::DayNumber(Clock::FromDate({2023, 6, 1, 23, 59, 59})), 1);
}

TEST_F(ClockTest, FixedTimeIsInjectedAndAdvances) {
  const int64_t start = Clock::FromDate({2022, 5, 6, 7, 8, 9});
  Clock::SetFixed(start);
  EXPECT_EQ(Clock::NowTicks(), start);
  EXPECT_EQ(Clock::NowTicks(), start);
  // 61 seconds carry into the minutes: 07:08:09 becomes 07:09:10.
  Clock::AdvanceSeconds(61);
  EXPECT_EQ(Clock::ToDate(Clock::NowTicks()), (LocalDate{2022, 5, 6, 7, 9, 10}));
  Clock::SetSource([] { return int64_t{42}; });
  EXPECT_EQ(Clock::NowTicks(), 42);
}

TEST_F(ClockTest, OffsetShiftsTheRealClock) {
  Clock::SetOffset(Clock::kTicksPerDay);
  const int64_t shifted = Clock::NowTicks();
  const int64_t real = Clock::SystemTicks();
  // The two clocks are read one after the other, so a few seconds of slack allow for a slow
  // machine.
  EXPECT_NEAR(Clock::SecondsBetween(real, shifted), 86400.0, 5.0);
  Clock::UseSystemClock();
  EXPECT_NEAR(Clock::SecondsBetween(Clock::SystemTicks(), Clock::NowTicks()), 0.0, 5.0);
}

TEST_F(ClockTest, SystemClockIsLocalTime) {
  // With TZ set, the clock's date is the local one, not UTC.
  const char* saved = std::getenv("TZ");
  // Copied, because the pointer from getenv may no longer hold the old value once setenv has run.
  std::string old = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const int64_t utc = Clock::SystemTicks();
  // In a POSIX TZ string the sign is what must be added to local time to get UTC, so -3 lies east.
  // The tzset call makes the C library read the new value.
  setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
  tzset();
  const int64_t east = Clock::SystemTicks();
  if (saved) setenv("TZ", old.c_str(), 1); else unsetenv("TZ");
  tzset();
  EXPECT_NEAR(Clock::SecondsBetween(utc, east), 3 * 3600.0, 5.0);
  // And it is this century, counted from year 1.
  EXPECT_GE(Clock::ToDate(utc).year, 2020);
}

}  // namespace
