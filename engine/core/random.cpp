#include "engine/core/random.h"

namespace engine {
namespace {
std::mt19937_64& Source() {
  static std::mt19937_64 source{std::random_device{}()};
  return source;
}
}  // namespace

void Random::Seed(uint64_t seed) { Source().seed(seed); }
void Random::SeedFromEntropy() { Source().seed(std::random_device{}()); }
std::mt19937_64& Random::Engine() { return Source(); }

float Random::Value() {
  // 24 bits of mantissa, divided by 2^24 - 1 so both 0 and 1 are reachable.
  constexpr uint64_t kSteps = (1u << 24) - 1;
  return static_cast<float>(Source()() >> 40 & kSteps) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
  return static_cast<int>(d(Source()));
}

}  // namespace engine
