/*
 * Checks pairs of input and expected output for static functions of the battle and fault panels;
 * no scene or battle is set up.
 */
#include <gtest/gtest.h>

#include "game/ui/battle/battle_panel.h"
#include "game/ui/battle/fault_panel.h"

namespace {

// Digits are cut, not rounded: 59.99 reads 59 and 9.57 reads 9.5. Tenths show only below ten, and
// 3.0 drops its zero.
TEST(BattlePanelTimerTest, FormatsMinutesWholeSecondsAndTenths) {
  const struct {
    float counter;
    const char* text;
  } cases[] = {{65, "1:05"},  {760, "12:40"}, {60.0f, "1:00"}, {59.99f, "59"}, {37.8f, "37"}, {10, "10"},
               {9.99f, "9.9"}, {9.57f, "9.5"}, {3.0f, "3"},     {0, "0"},       {-0.5f, "0"}};
  for (const auto& c : cases) EXPECT_EQ(BattlePanel::TimerTextFor(c.counter), c.text) << c.counter;
}

// The interval is twice the health, but at least 0.1 s.
TEST(BattlePanelBloodTest, LowerHealthBlinksFasterDownToATenthOfASecond) {
  EXPECT_FLOAT_EQ(BattlePanel::BlinkInterval(0.3f), 0.6f);
  EXPECT_FLOAT_EQ(BattlePanel::BlinkInterval(0.1f), 0.2f);
  EXPECT_FLOAT_EQ(BattlePanel::BlinkInterval(0.0f), 0.1f);
}

// Normal is no fault and gives -1, which is no valid index.
TEST(FaultPanelTest, EveryFaultKindHasItsIcon) {
  EXPECT_EQ(FaultPanel::IconIndex(Plane::WingSmoke), 1);
  EXPECT_EQ(FaultPanel::IconIndex(Plane::WeaponSmoke), 2);
  EXPECT_EQ(FaultPanel::IconIndex(Plane::Broken), 4);
  EXPECT_EQ(FaultPanel::IconIndex(Plane::Fire), 5);
  EXPECT_EQ(FaultPanel::IconIndex(Plane::LoseControl), 0);
  EXPECT_EQ(FaultPanel::IconIndex(Plane::Normal), -1);
}

}  // namespace
