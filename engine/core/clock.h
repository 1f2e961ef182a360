#pragma once
// The local wall clock in 100-ns ticks since 0001-01-01 00:00 local time. Timed rewards and idle
// income are saved in these ticks. Tests replace the source: a fixed time, or the real clock
// shifted by an offset.
#include <cstdint>
#include <functional>

namespace engine {

// A calendar date and time of day, as the local clock shows it.
struct LocalDate {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDate&) const = default;
};

class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  // Ticks at 1970-01-01 00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // Now, in local time (the injected source if one is set).
  static int64_t NowTicks();
  // The machine's own local clock, whatever is injected.
  static int64_t SystemTicks();

  // Injection for tests: a fixed time, the real clock shifted by an offset, or any source.
  static void SetFixed(int64_t ticks);
  static void SetOffset(int64_t offsetTicks);
  static void SetSource(std::function<int64_t()> source);
  // Moves the injected time on (a fixed time, or the offset); on the real clock it starts an offset.
  static void AdvanceSeconds(double seconds);
  static void UseSystemClock();

  // Conversions. FromSeconds rounds to the nearest tick.
  static int64_t FromSeconds(double seconds);
  static double ToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
  static int64_t AddSeconds(int64_t ticks, double seconds) { return ticks + FromSeconds(seconds); }
  // Seconds from `from` to `to` (negative when `to` is earlier).
  static double SecondsBetween(int64_t from, int64_t to) { return ToSeconds(to - from); }

  // Calendar helpers: whole days since 0001-01-01 (the local date), and date <-> ticks.
  static int64_t DayNumber(int64_t ticks);
  static int64_t FromDate(const LocalDate& date);
  static LocalDate ToDate(int64_t ticks);
};

}  // namespace engine
