#pragma once
// The one uniform random source of the game. Unseeded in play (seeded from the OS);
// tests and --seed make it repeatable.
#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static void SeedFromEntropy();
  // A float in [min, max], both ends included (min > max is allowed: the range runs downwards).
  static float Range(float min, float max);
  // An integer in [min, max): the top is excluded; returns min when max <= min.
  static int Range(int min, int max);
  // A float in [0, 1], both ends included.
  static float Value();
  static std::mt19937_64& Engine();

  // Tests: every draw takes its raw 64-bit words from `source` until it is cleared (nullptr).
  static void SetRawSource(std::function<uint64_t()> source);
};

}  // namespace engine
