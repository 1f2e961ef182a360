#pragma once
// The local wall clock as the timed offers and idle income read it: 100-ns ticks of local time
// (10,000,000 a second), saved with the progress. Every rule about days and waits goes through
// here, so a test sets one clock (engine::Clock::SetFixed / AdvanceSeconds) and every screen
// follows it.
//
// - A saved time belongs to today when its local calendar date is not earlier than today's: a
//   later date starts a new day, also a month later on a lower day of the month.
// - Elapsed time never counts backwards: a clock set back gives 0, not a negative wait.
#include <cstdint>
#include <string>

class WallClock {
 public:
  static constexpr int64_t TimeValue = 10'000'000;  // ticks per second

  WallClock() = delete;

  static int64_t Now();
  // The local calendar date of `ticks` is not earlier than today's.
  static bool IsToday(int64_t ticks);
  // Now - start in ticks, 0 when the clock stands before `start`.
  static int64_t Elapsed(int64_t startTicks);
  // Ticks still to wait of a `waitSeconds` wait begun at `startTicks` (<= 0: the wait is over).
  static int64_t Remaining(int64_t startTicks, int64_t waitSeconds);
  // "MM:SS" of the whole seconds left (truncated): 119.9 s reads 01:59, the last second 00:00.
  static std::string CountdownText(int64_t remainingTicks);
};
