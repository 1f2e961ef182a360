// Weighted random choice: the first item wins one value more than its weight.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/random.h"
#include "game/core/random_weight.h"

namespace {

// The id each draw r = 0 .. TotalWeight - 1 gives.
std::vector<int> Draws(const RandomWeight& picker) {
  std::vector<int> ids;
  for (int r = 0; r < picker.TotalWeight(); ++r) ids.push_back(picker.IdForDraw(r));
  return ids;
}

TEST(RandomWeightTest, DrawsFollowTheSharedBoundaries) {
  RandomWeight ab;
  ab.AddItem(1, 3);
  ab.AddItem(2, 2);
  // Neighbours share their boundary: id 1 covers [0, 3] and id 2 covers [3, 5]. The draw r = 3
  // lies in both and the first item takes it, so 1 wins four draws and 2 only r = 4.
  EXPECT_EQ(Draws(ab), (std::vector<int>{1, 1, 1, 1, 2}));

  RandomWeight abc;
  abc.AddItem(1, 3);
  abc.AddItem(2, 2);
  abc.AddItem(3, 5);
  // Id 2 loses r = 3 but takes r = 5 from the interval [5, 10], which leaves 6 to 9 for id 3.
  EXPECT_EQ(Draws(abc), (std::vector<int>{1, 1, 1, 1, 2, 2, 3, 3, 3, 3}));

  RandomWeight zeroFirst;
  zeroFirst.AddItem(7, 0);
  zeroFirst.AddItem(8, 5);
  // A weight of 0 still gives the interval [0, 0], so as the first item id 7 wins r = 0.
  EXPECT_EQ(Draws(zeroFirst), (std::vector<int>{7, 8, 8, 8, 8}));
}

TEST(RandomWeightTest, IntervalsAndTotal) {
  RandomWeight picker;
  picker.AddItem(10, 3);
  picker.AddItem(20, 2);
  picker.AddItem(10, 9);  // an id already there keeps its first weight
  ASSERT_EQ(picker.Items().size(), 2u);
  EXPECT_EQ(picker.TotalWeight(), 5);
  EXPECT_EQ(picker.Items()[0].Weight, 3);
  EXPECT_EQ(picker.Items()[1].Min, 3);
  EXPECT_EQ(picker.Items()[1].Max, 5);

  picker.RemoveItem(10);
  ASSERT_EQ(picker.Items().size(), 1u);
  // Removal closes the gap: id 20 moves from [3, 5] down to [0, 2].
  EXPECT_EQ(picker.Items()[0].Min, 0);
  EXPECT_EQ(picker.TotalWeight(), 2);
  picker.RemoveItem(99);  // absent: nothing happens
  EXPECT_EQ(picker.TotalWeight(), 2);
}

TEST(RandomWeightTest, EmptyPickersGiveZero) {
  RandomWeight empty;
  EXPECT_EQ(empty.GetRandomId(), 0);

  RandomWeight emptied;
  emptied.AddItem(5, 4);
  emptied.RemoveItem(5);
  EXPECT_EQ(emptied.GetRandomId(), 0);
  EXPECT_EQ(emptied.TotalWeight(), 0);
}

TEST(RandomWeightTest, ANonPositiveTotalDrawsZero) {
  RandomWeight negative;
  negative.AddItem(1, -3);
  negative.AddItem(2, 1);
  EXPECT_EQ(negative.TotalWeight(), -2);
  EXPECT_EQ(negative.GetRandomId(), 0);  // r = 0 lies in no interval [0, -3] or [-3, -2]
}

TEST(RandomWeightTest, SeededDrawsMatchTheWeightedRule) {
  // The seed fixes the sequence of draws, so the margin of 0.02 (400 of 20000 draws) gives the
  // same result on each run.
  engine::Random::Seed(1234);
  RandomWeight picker;
  picker.AddItem(1, 3);
  picker.AddItem(2, 2);
  picker.AddItem(3, 5);
  std::map<int, int> wins;
  const int n = 20000;
  for (int i = 0; i < n; ++i) ++wins[picker.GetRandomId()];
  // Expected shares 4/10, 2/10 and 4/10.
  EXPECT_NEAR(wins[1] / double(n), 0.4, 0.02);
  EXPECT_NEAR(wins[2] / double(n), 0.2, 0.02);
  EXPECT_NEAR(wins[3] / double(n), 0.4, 0.02);

  RandomWeight single;
  // With a total of 1 the only draw is r = 0, which lies in [0, 1].
  single.AddItem(42, 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(single.GetRandomId(), 42);
}

}  // namespace
