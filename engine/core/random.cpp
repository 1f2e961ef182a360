#include "engine/core/random.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
std::mt19937_64& Source() {
  static std::mt19937_64 source{std::random_device{}()};
  return source;
}

std::function<uint64_t()>& RawSource() {
  static std::function<uint64_t()> raw;
  return raw;
}

// The generator every draw goes through: the seeded engine, or the test's raw words.
struct Words {
  using result_type = uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<uint64_t>::max(); }
  result_type operator()() const { return RawSource() ? RawSource()() : Source()(); }
};
}  // namespace

void Random::Seed(uint64_t seed) { Source().seed(seed); }
void Random::SeedFromEntropy() { Source().seed(std::random_device{}()); }
std::mt19937_64& Random::Engine() { return Source(); }
void Random::SetRawSource(std::function<uint64_t()> source) { RawSource() = std::move(source); }

float Random::Value() {
  // 24 bits of mantissa, divided by 2^24 - 1 so both 0 and 1 are reachable.
  constexpr uint64_t kSteps = (1u << 24) - 1;
  return static_cast<float>(Words{}() >> 40 & kSteps) / static_cast<float>(kSteps);
}

// std::lerp is exact at both ends, so Range(a, b) can return a and b themselves.
float Random::Range(float min, float max) { return std::lerp(min, max, Value()); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
  Words words;
  return static_cast<int>(d(words));
}

}  // namespace engine
