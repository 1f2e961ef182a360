#pragma once
// Rounding half to even ("banker's rounding"), the one rule the game uses for damage and
// amounts: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2. Independent of the FPU mode.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline double RoundHalfToEven(double v) {
  if (!std::isfinite(v)) return v;
  const double down = std::floor(v);
  const double rest = v - down;
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// To an integer, clamped into the type's range (NaN gives 0): out-of-range casts are undefined.
template <class Int = int>
Int RoundHalfToEvenTo(double v) {
  if (std::isnan(v)) return 0;
  const double r = RoundHalfToEven(v);
  if (r <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (r >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

inline int RoundHalfToEvenToInt(double v) { return RoundHalfToEvenTo<int>(v); }
inline uint32_t RoundHalfToEvenToUInt(double v) { return RoundHalfToEvenTo<uint32_t>(v); }

}  // namespace engine
