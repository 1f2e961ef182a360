/*
 * Keeps one process-wide, mutex-guarded choice of where the current time comes from, and converts
 * between ticks and calendar dates. The setters pick the mode and NowTicks acts on it at each
 * call: a stored value, the machine's clock plus an offset, a caller's function, or the machine's
 * clock alone. The date conversions use no shared state; they go through a day count from
 * 1970-01-01, with floor division so that earlier dates work too.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

enum class Mode { System, Fixed, Offset, Custom };

struct ClockState {
  std::mutex mutex;
  Mode mode = Mode::System;
  int64_t fixed = 0;
  int64_t offset = 0;
  std::function<int64_t()> custom;
};

ClockState& State() {
  static ClockState state;
  return state;
}

// Rounds down instead of toward zero: -1 / 4 gives -1 where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years run from March, so the leap day falls last. 1970-01-01 is in year 1969: era 4, year of
  // era 369, day 306, and 584388 + 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months count from March: 0 to 9 are March to December, 10 and 11 are January and February,
  // which belong to the next calendar year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

int64_t Clock::SystemTicks() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  // The offset from UTC includes daylight saving, so these ticks jump when local time changes.
  const int64_t localSeconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
  return kUnixEpochTicks + localSeconds * kTicksPerSecond + now.tv_nsec / 100;
}

int64_t Clock::NowTicks() {
  ClockState& s = State();
  std::unique_lock lock(s.mutex);
  switch (s.mode) {
    case Mode::Fixed: return s.fixed;
    case Mode::Offset: return SystemTicks() + s.offset;
    case Mode::Custom: {
      auto source = s.custom;  // call outside the lock: the source may read the clock itself
      lock.unlock();
      return source();
    }
    case Mode::System: break;
  }
  return SystemTicks();
}

void Clock::SetFixed(int64_t ticks) {
  std::lock_guard lock(State().mutex);
  State().mode = Mode::Fixed;
  State().fixed = ticks;
}

void Clock::SetOffset(int64_t offsetTicks) {
  std::lock_guard lock(State().mutex);
  State().mode = Mode::Offset;
  State().offset = offsetTicks;
}

void Clock::SetSource(std::function<int64_t()> source) {
  std::lock_guard lock(State().mutex);
  if (!source) {
    State().mode = Mode::System;
    return;
  }
  State().mode = Mode::Custom;
  State().custom = std::move(source);
}

void Clock::AdvanceSeconds(double seconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  const int64_t delta = FromSeconds(seconds);
  switch (s.mode) {
    case Mode::Fixed: s.fixed += delta; break;
    case Mode::Offset: s.offset += delta; break;
    // Replaces any offset left from an earlier mode, so time moves on from the real present.
    case Mode::System: s.mode = Mode::Offset; s.offset = delta; break;
    case Mode::Custom: break;  // a custom source keeps its own time
  }
}

void Clock::UseSystemClock() {
  std::lock_guard lock(State().mutex);
  State().mode = Mode::System;
  State().custom = nullptr;
}

int64_t Clock::FromSeconds(double seconds) {
  return static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

int64_t Clock::DayNumber(int64_t ticks) { return FloorDiv(ticks, kTicksPerDay); }

int64_t Clock::FromDate(const LocalDate& d) {
  const int64_t days = DaysFromCivil(d.year, d.month, d.day);
  const int64_t seconds = days * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
  return kUnixEpochTicks + seconds * kTicksPerSecond;
}

LocalDate Clock::ToDate(int64_t ticks) {
  const int64_t sinceEpoch = ticks - kUnixEpochTicks;
  const int64_t days = FloorDiv(sinceEpoch, kTicksPerDay);
  // One tick before 1970 gives day -1 and second 86399, so 1969-12-31 23:59:59; fractions of a
  // second are dropped.
  const int64_t secondOfDay = (sinceEpoch - days * kTicksPerDay) / kTicksPerSecond;
  LocalDate d;
  CivilFromDays(days, d.year, d.month, d.day);
  d.hour = static_cast<int>(secondOfDay / 3600);
  d.minute = static_cast<int>(secondOfDay / 60 % 60);
  d.second = static_cast<int>(secondOfDay % 60);
  return d;
}

}  // namespace engine
