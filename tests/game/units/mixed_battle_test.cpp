// All eight fighter types of both camps in one seeded melee: it reaches a result, with every kind
// of projectile in the air on the way, and the same seed plays the same battle.
#include <gtest/gtest.h>

#include "game/units/projectiles/projectiles.h"
#include "tests/game/units/mixed_battle.h"

namespace {

TEST(MixedBattleTest, AllEightTypesOfBothCampsFightToAResultAndTheSameSeedRepeatsIt) {
  std::string first, second, other;
  bool arrows = false, spears = false, stones = false, waves = false, bolts = false;
  {
    units_mixed::MixedBattle battle(2, 7);
    while (!battle.Ended(60 * 240)) {
      battle.Step();
      arrows = arrows || !battle.scene().FindObjectsOfType<Arrow>(true).empty();
      spears = spears || !battle.scene().FindObjectsOfType<TrollJavelinSpear>(true).empty();
      stones = stones || !battle.scene().FindObjectsOfType<Stone>(true).empty();
      waves = waves || !battle.scene().FindObjectsOfType<SeismicWave>(true).empty();
      bolts = bolts || !battle.scene().FindObjectsOfType<TrollWizardBullet>(true).empty();
    }
    first = battle.Run(60 * 240);
    EXPECT_TRUE(units_mixed::MixedBattle::Alive(battle.Soldiers()) == 0 || units_mixed::MixedBattle::Alive(battle.Enemies()) == 0)
        << first;
  }
  {
    units_mixed::MixedBattle battle(2, 7);
    second = battle.Run(60 * 240);
  }
  {
    units_mixed::MixedBattle battle(2, 8);
    other = battle.Run(60 * 240);
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  EXPECT_TRUE(arrows);
  EXPECT_TRUE(spears);
  EXPECT_TRUE(stones);
  EXPECT_TRUE(waves);
  EXPECT_TRUE(bolts);
  std::printf("mixed battle, seed 7: %s; seed 8: %s\n", first.c_str(), other.c_str());
}

}  // namespace
