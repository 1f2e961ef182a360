/*
 * Makes random GUID text from a generator seeded once per process, and checks the shape of such
 * text.
 */
#include "engine/core/guid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

std::string NewGuidText() {
  static std::mutex mutex;
  static std::mt19937_64 source = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  uint64_t hi, lo;
  {
    // The generator is shared between threads and does no locking itself.
    std::lock_guard lock(mutex);
    hi = source();
    lo = source();
  }
  hi = (hi & ~0xF000ull) | 0x4000ull;                        // version 4
  // The top two bits become 10, so the first digit of this half is 8, 9, a or b.
  lo = (lo & ~(0xC0ull << 56)) | (0x80ull << 56);            // RFC 4122 variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 32; ++i) {
    // Dashes before digits 8, 12, 16 and 20 land at text positions 8, 13, 18 and 23, where
    // IsGuidText expects them.
    if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
    uint64_t word = i < 16 ? hi : lo;
    int shift = 60 - 4 * (i % 16);
    text.push_back(kDigits[(word >> shift) & 0xF]);
  }
  return text;
}

bool IsGuidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
