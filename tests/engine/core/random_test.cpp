/*
 * Tests the random ranges at their limits and the repeatability of seeds. A raw source of all zero
 * or all one bits forces the lowest and highest result, while seeded runs check many ordinary
 * draws. Float ranges include both ends, int ranges leave out the top.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"

using engine::Random;

namespace {

class RandomTest : public ::testing::Test {
 protected:
  // The raw source is shared state; without this reset a constant source would reach the next
  // test.
  void TearDown() override { Random::SetRawSource(nullptr); }
};

TEST_F(RandomTest, FloatRangeReachesBothEnds) {
  Random::SetRawSource([] { return uint64_t{0}; });
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Range(0.8f, 1.2f), 0.8f);
  EXPECT_EQ(Random::Range(5.0f, -3.0f), 5.0f);  // a downward range starts at its first bound

  Random::SetRawSource([] { return ~uint64_t{0}; });
  EXPECT_EQ(Random::Value(), 1.0f);
  EXPECT_EQ(Random::Range(0.8f, 1.2f), 1.2f);
  // In float arithmetic min + (max - min) need not give max back exactly, so the upper end is
  // checked with several bounds.
  EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
  EXPECT_EQ(Random::Range(5.0f, -3.0f), -3.0f);
}

TEST_F(RandomTest, FloatRangeStaysInside) {
  Random::Seed(7);
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 4.0f);
  }
}

TEST_F(RandomTest, IntRangeExcludesTheTopAndCoversTheRest) {
  Random::Seed(11);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 4), 4);
  // An empty or reversed int range gives its first bound.
  EXPECT_EQ(Random::Range(9, 2), 9);
  Random::SetRawSource([] { return ~uint64_t{0}; });
  EXPECT_EQ(Random::Range(0, 10), 9);
}

TEST_F(RandomTest, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(Random::Range(0.0f, 100.0f));
      out.push_back(Random::Range(0, 1000));
    }
    return out;
  };
  Random::Seed(1234);
  auto first = draw();
  Random::Seed(1234);
  EXPECT_EQ(draw(), first);
  Random::Seed(1235);
  EXPECT_NE(draw(), first);
}

}  // namespace
