// Helper: the fixed menu lookups of unit types and the short display of plain integers.
#include <charconv>

#include "game/core/helper.h"

std::string Helper::GetTrainningAnimationName(int actorId) {
  switch (actorId) {
    case 10101:
    case 10111:
    case 10112:
      return "attack";
    case 10102:
      return "Aim";
    case 10103:
      return "charge";
    case 10121:
      return "attack1";
    case 10122:
      return "throw";
    default:
      return "";
  }
}

std::string Helper::GetDeadAnimationName(int actorId) {
  return actorId == 10111 || actorId == 10123 ? "died" : "dead";
}

int Helper::GetEnemyHeadIndex(int configId) {
  switch (configId) {
    case 101: return 0;
    case 102: return 1;
    case 103: return 2;
    case 104: return 0;
    case 111: return 3;
    case 112: return 4;
    case 121: return 5;
    case 122: return 6;
    case 123: return 7;
    default: return 0;
  }
}

namespace {
// Two decimals with "." whatever the locale, then the suffix.
std::string TwoDecimals(float value, const char* suffix) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr) + suffix;
}
}  // namespace

std::string Helper::GetNumberToStr(int64_t _num) {
  // Divided in single precision, as the display always has been (1e12f is 999,999,995,904).
  if (_num >= 1000000000000LL) return TwoDecimals(static_cast<float>(_num) / 1e12f, "C");
  if (_num >= 1000000000LL) return TwoDecimals(static_cast<float>(_num) / 1e9f, "B");
  if (_num >= 1000000LL) return TwoDecimals(static_cast<float>(_num) / 1e6f, "A");
  return std::to_string(_num);
}
