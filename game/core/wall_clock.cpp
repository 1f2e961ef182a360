#include "game/core/wall_clock.h"

#include <cstdio>

#include "engine/core/clock.h"

int64_t WallClock::Now() { return engine::Clock::NowTicks(); }

bool WallClock::IsToday(int64_t ticks) {
  return engine::Clock::DayNumber(ticks) >= engine::Clock::DayNumber(Now());
}

int64_t WallClock::Elapsed(int64_t startTicks) {
  const int64_t elapsed = Now() - startTicks;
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
