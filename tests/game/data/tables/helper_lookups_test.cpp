// Helper's lookups in the design tables: prices, unlock stages, the training-cost bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/helper.h"

// The answer is the stage that introduces the character: 10122 comes at stage 10, before 10111 at
// 14. Characters no stage introduces, enemy types and unknown ids all give -1.
TEST(HelperLookups, UnlockStages) {
  EXPECT_EQ(Helper::GetUnlockLevel(10122), 10);
  EXPECT_EQ(Helper::GetUnlockLevel(10123), 24);
  EXPECT_EQ(Helper::GetUnlockLevel(10101), 1);
  EXPECT_EQ(Helper::GetUnlockLevel(10111), 14);
  EXPECT_EQ(Helper::GetUnlockLevel(10104), -1);
  EXPECT_EQ(Helper::GetUnlockLevel(101), -1);
  EXPECT_EQ(Helper::GetUnlockLevel(999), -1);
}

// A price is the character's base price times the level's multiplier, written backwards: 4 x
// 1024000 = 4096000 becomes "0006904".
TEST(HelperLookups, BuyAndSellPrices) {
  struct Price {
    int cfgId;
    int level;
    const char* buy;   // least significant digit first
    const char* sell;
  };
  for (const Price& p : std::vector<Price>{
           {10101, 0, "0001", "008"},        // a level-0 goblin: 1000 to buy, 800 back
           {10111, 0, "00001", "0008"},      // a level-0 ogre: 10000 and 8000
           {10121, 10, "0006904", "0086723"},  // a level-10 troll: 4 x 1024000, 4 x 819200
           {10103, 1, "0002", "0061"}}) {
    EXPECT_EQ(Helper::GetActorBuyPrice(p.cfgId, p.level), p.buy) << p.cfgId << " at " << p.level;
    EXPECT_EQ(Helper::GetActorSellPrice(p.cfgId, p.level), p.sell) << p.cfgId << " at " << p.level;
  }
  // The level-120 multiplier times ten has 41 digits, more than even a 128-bit integer holds, so
  // prices must stay digit strings.
  EXPECT_EQ(Helper::ReverseNumber(Helper::GetActorBuyPrice(10112, 120)),
            "13292279957849200000000000000000000000000");
  EXPECT_EQ(Helper::ReverseNumber(Helper::GetActorSellPrice(10122, 47)), "450359962737048000");
  EXPECT_EQ(Helper::GetActorBuyPrice(101, 0), "0") << "enemy types are not for sale";
}

TEST(HelperLookups, SellPriceOfAnOwnedUnitReadsItsTypeAndLevel) {
  // A local type with just the named members will do: the call reads CfgId and Level and does not
  // need the saved unit type.
  struct OwnedUnit {
    uint32_t UID, CfgId, Level;
  };
  EXPECT_EQ(Helper::GetActorSellPrice(OwnedUnit{3, 10111, 0}), "0008");
  EXPECT_EQ(Helper::GetActorSellPrice(OwnedUnit{3, 10101, 10}), "002918");
}

TEST(HelperLookups, PricesOfAMissingLevelOrCharacterLogAndGiveZero) {
  engine::Log::Capture capture;
  // The last growth row is level 120, so 121 is the first level past the end.
  EXPECT_EQ(Helper::GetActorBuyPrice(10101, 121), "0");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "角色成长配置表中找不到id = 121"));
  EXPECT_EQ(Helper::GetActorSellPrice(10101, -1), "0");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "角色成长配置表中找不到id = -1"));
  EXPECT_EQ(Helper::GetActorBuyPrice(999, 0), "0");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "角色id错误, 配置表中找不到id = 999 的角色"));
  struct OwnedUnit {
    uint32_t CfgId, Level;
  };
  // This level does not fit a signed 32-bit integer; it must still end as a missing row and not
  // wrap onto a real one.
  EXPECT_EQ(Helper::GetActorSellPrice(OwnedUnit{10101, 4000000000u}), "0");
}

// Rows 0 to 150 give 0 and 151 onwards gives -1. The second argument varies here without changing
// the result, so the 0 is not a price.
TEST(HelperLookups, EffectUpgradeCostOnlyTellsWhetherARowIsLeft) {
  EXPECT_EQ(Helper::GetEffectUpgradeCost(0, 1), 0);
  EXPECT_EQ(Helper::GetEffectUpgradeCost(150, 2), 0);
  EXPECT_EQ(Helper::GetEffectUpgradeCost(151, 3), -1);
  EXPECT_EQ(Helper::GetEffectUpgradeCost(1000, 0), -1);
}
