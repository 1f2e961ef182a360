// Helper's list removal and the fixed menu lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/helper.h"

namespace {

// Covers removal from a list by moving the last element into the gap, and the lookups that turn
// ids into animation names and icon indices or a plain integer into short text. The removal gives
// up the list's order to avoid shifting the rest, and its result tells whether an element moved,
// not whether one was removed.
TEST(SwapRemoveAtTest, MovesTheLastElementIntoTheGap) {
  struct Case {
    std::vector<char> list;
    int index;
    std::vector<char> after;
    bool moved;
  };
  // Removing the last element returns false just as an index outside the list does, so the size is
  // what tells the two apart.
  const std::vector<Case> cases = {
      {{'a', 'b', 'c', 'd'}, 1, {'a', 'd', 'c'}, true},
      {{'a', 'b', 'c', 'd'}, 0, {'d', 'b', 'c'}, true},
      {{'a', 'b', 'c', 'd'}, 3, {'a', 'b', 'c'}, false},
      {{'a'}, 0, {}, false},
      // Outside the list: nothing changes.
      {{'a', 'b'}, 2, {'a', 'b'}, false},
      {{'a', 'b'}, -1, {'a', 'b'}, false},
      {{}, 0, {}, false},
  };
  // Taken by copy because the removal changes the list, and the cases are const.
  for (auto c : cases) {
    EXPECT_EQ(Helper::SwapRemoveAt(c.list, c.index), c.moved) << "index " << c.index;
    EXPECT_EQ(c.list, c.after) << "index " << c.index;
  }
}

TEST(SwapRemoveAtTest, WorksForMoveOnlyElements) {
  std::vector<std::unique_ptr<int>> list;
  for (int i = 0; i < 3; ++i) list.push_back(std::make_unique<int>(i));
  // The pointers cannot be copied, so this compiles only if the removal moves them: 2 lands in
  // slot 0 and 1 stays.
  EXPECT_TRUE(Helper::SwapRemoveAt(list, 0));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(*list[0], 2);
  EXPECT_EQ(*list[1], 1);
}

TEST(SwapRemoveAtTest, RemovingWhileWalkingBackwardsVisitsEveryElement) {
  std::vector<int> list = {1, 2, 3, 4, 5, 6};
  std::vector<int> visited;
  // Going backwards, the element moved into slot i comes from behind i and was already visited. At
  // i = 3 the 4 is removed and the 5, seen one step before, takes its place; a forward walk would
  // step past it.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    visited.push_back(list[i]);
    if (list[i] % 2 == 0) Helper::SwapRemoveAt(list, i);
  }
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{1, 3, 5}));
}

TEST(MenuFigureTest, AnimationNamesAndHeadIcons) {
  const std::vector<std::pair<int, std::string>> training = {
      {10101, "attack"}, {10111, "attack"},  {10112, "attack"}, {10102, "Aim"},
      {10103, "charge"}, {10121, "attack1"}, {10122, "throw"},  {10123, ""}, {101, ""}};
  for (const auto& [id, name] : training) EXPECT_EQ(Helper::GetTrainningAnimationName(id), name) << id;

  EXPECT_EQ(Helper::GetDeadAnimationName(10111), "died");
  EXPECT_EQ(Helper::GetDeadAnimationName(10123), "died");
  EXPECT_EQ(Helper::GetDeadAnimationName(10101), "dead");
  EXPECT_EQ(Helper::GetDeadAnimationName(0), "dead");

  // Index 0 is the answer for 101 but also for 104 and 999, so it does not identify an enemy.
  const std::vector<std::pair<int, int>> heads = {{101, 0}, {102, 1}, {103, 2}, {104, 0}, {111, 3},
                                                  {112, 4}, {121, 5}, {122, 6}, {123, 7}, {999, 0}};
  for (const auto& [id, index] : heads) EXPECT_EQ(Helper::GetEnemyHeadIndex(id), index) << id;
}

TEST(MenuFigureTest, PlainIntegerShortText) {
  // Unlike the gold texts, this takes a real integer: A starts at 10^6, B at 10^9 and C at 10^12,
  // with two decimals kept even when zero. 999999 still shows in full.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "0"},
      {999999, "999999"},
      {1500000, "1.50A"},
      {2000000000, "2.00B"},
      {3250000000000, "3.25C"},
      {-5, "-5"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(Helper::GetNumberToStr(n), text) << n;
}

}  // namespace
