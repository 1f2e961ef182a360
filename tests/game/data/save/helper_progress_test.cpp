// Helper operations that change or count the saved progress.
#include <gtest/gtest.h>

#include "game/core/helper.h"
#include "save_fixture.h"

namespace save_test {
namespace {

// The cap is 150: 145 plus 10 stops there. A missing entry counts from zero, so 7 gives 7 and 3
// more give 10. The fallback of -1 keeps an absent entry apart from a stored zero.
TEST_F(SaveFixture, EffectLevelUpCapsAtTheTrainingMaximumAndAddsMissingEntries) {
  PlayerData::Init(false);
  auto& levels = PlayerData::Training.EffectLevels;
  levels.Set(101011, 145);
  Helper::EffectLvUp(101011, 10);
  EXPECT_EQ(levels.GetOr(101011, -1), 150);
  Helper::EffectLvUp(101012, 7);
  EXPECT_EQ(levels.GetOr(101012, -1), 7);
  Helper::EffectLvUp(101012, 3);
  EXPECT_EQ(levels.GetOr(101012, -1), 10);
}

// A new player starts with six units, so both flag values must give 6.
TEST_F(SaveFixture, TroopCountIsTheRosterSizeWhateverTheFlag) {
  PlayerData::Init(false);
  EXPECT_EQ(Helper::GetTotalTroopNum(true), 6);
  EXPECT_EQ(Helper::GetTotalTroopNum(false), 6);
}

}  // namespace
}  // namespace save_test
