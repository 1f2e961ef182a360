#include "game/core/wall_clock.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/clock.h"

int64_t WallClock::Now() { return engine::Clock::NowTicks(); }

bool WallClock::IsToday(int64_t ticks) {
  return engine::Clock::DayNumber(ticks) >= engine::Clock::DayNumber(Now());
}

// A damaged saved start far in the past would overflow the subtraction: it counts as the longest
// wait there is.
int64_t WallClock::Elapsed(int64_t startTicks) {
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(Now(), startTicks, &elapsed)) return startTicks < 0 ? INT64_MAX : 0;
  return elapsed > 0 ? elapsed : 0;
}

int64_t WallClock::Remaining(int64_t startTicks, int64_t waitSeconds) {
  return waitSeconds * TimeValue - Elapsed(startTicks);
}

std::string WallClock::CountdownText(int64_t remainingTicks) {
  const int64_t r = remainingTicks > 0 ? remainingTicks / TimeValue : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(r / 60), static_cast<long long>(r % 60));
  return text;
}
