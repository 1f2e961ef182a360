// What the campaign buys between battles, decided from what the menus show.
#include <gtest/gtest.h>

#include "game/autopilot/campaign_planner.h"
#include "game/core/helper.h"

namespace {

using Kind = Purchase::Kind;

// A board of goblins (10101) and archers (10102); gold in plain digits.
MenuSnapshot Menus(const std::string& gold) {
  MenuSnapshot m;
  m.gold = m.visitGold = Helper::Reverse(gold);
  m.planeCost = Helper::Reverse("500");
  m.freeSlots = 4;
  m.shop = {{0, 10101, 0, Helper::Reverse("100"), false, true},
            {1, 10102, 0, Helper::Reverse("300"), false, true},
            {2, 10103, 0, Helper::Reverse("900"), true, true}};
  return m;
}

TEST(CampaignPlanner, ChoosesOffersThenMergesThenTheAircraftThenTheShop) {
  struct Case {
    const char* name;
    void (*set)(MenuSnapshot&);
    Purchase expected;
  };
  const Case cases[] = {
      {"nothing on the board, gold for the aircraft", [](MenuSnapshot&) {}, {Kind::UpgradePlane}},
      {"a ready gold offer comes first", [](MenuSnapshot& m) { m.goldOfferReady = m.soldierOfferReady = true; },
       {Kind::GoldOffer}},
      {"the trainer after the free soldier", [](MenuSnapshot& m) { m.trainerOfferReady = m.soldierOfferReady = true; },
       {Kind::SoldierOffer}},
      {"the trainer before a merge",
       [](MenuSnapshot& m) {
         m.trainerOfferReady = true;
         m.tokens = {{0, 10101, 1}, {1, 10101, 1}};
       },
       {Kind::TrainerOffer}},
      {"a free soldier needs a free slot",
       [](MenuSnapshot& m) {
         m.soldierOfferReady = true;
         m.freeSlots = 0;
       },
       {Kind::UpgradePlane}},
      {"two goblins of one level merge, the later onto the earlier",
       [](MenuSnapshot& m) { m.tokens = {{0, 10101, 1}, {3, 10102, 1}, {5, 10101, 1}}; },
       {Kind::Merge, 5, 0}},
      {"different levels or kinds do not merge",
       [](MenuSnapshot& m) {
         m.tokens = {{0, 10101, 1}, {1, 10101, 2}, {2, 10102, 1}};
         m.gold = m.visitGold = Helper::Reverse("400");
       },
       {Kind::BuySoldier, 0}},  // the archer would spend more than the squad's third of the visit's gold
      {"the aircraft at its last level: the dearest soldier the gold reaches",
       [](MenuSnapshot& m) { m.planeAtMax = true; }, {Kind::BuySoldier, 1}},
      {"a refused upgrade is not tried again", [](MenuSnapshot& m) { m.refused = {Kind::UpgradePlane}; },
       {Kind::BuySoldier, 1}},
      {"a locked or hidden row is passed over",
       [](MenuSnapshot& m) {
         m.planeAtMax = true;
         m.shop[1].reachable = false;
       },
       {Kind::BuySoldier, 0}},
      {"a full board buys nothing",
       [](MenuSnapshot& m) {
         m.planeAtMax = true;
         m.freeSlots = 0;
       },
       {}},
      {"no soldier to buy: training for the most common kind on the board",
       [](MenuSnapshot& m) {
         m.planeAtMax = true;
         m.freeSlots = 0;
         m.tokens = {{0, 10102, 0}, {1, 10101, 1}, {2, 10101, 2}};
       },
       {Kind::Train, 10101}},
      {"too little gold for anything", [](MenuSnapshot& m) { m.gold = Helper::Reverse("99"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuSnapshot m = Menus("1000");
    c.set(m);
    const Purchase p = CampaignPlanner::Choose(m);
    EXPECT_EQ(p.kind, c.expected.kind);
    EXPECT_EQ(p.from, c.expected.from);
    EXPECT_EQ(p.to, c.expected.to);
  }
}

// The aircraft's next level (5000 here) within four battles' income is saved for whole; beyond
// that, a third of the gold the visit began with goes to the squad.
TEST(CampaignPlanner, SavesForTheAircraftWithinReachElseSpendsAThirdOnTheSquad) {
  const struct {
    const char *gold, *income;
    Purchase expected;
  } cases[] = {
      {"3000", "1000", {}},                     // 3000 + 4 x 1000 reaches 5000: nothing spent
      {"3000", "100", {Kind::BuySoldier, 1}},   // out of reach: up to 1000 of 3000, the archer
      {"2100", "100", {Kind::BuySoldier, 0}},   // 900 spent already: 100 left of the third
      {"2000", "100", {}},                      // the third is spent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.gold) + " with income " + c.income);
    MenuSnapshot m = Menus("3000");
    m.planeCost = Helper::Reverse("5000");
    m.gold = Helper::Reverse(c.gold);
    m.income = Helper::Reverse(c.income);
    EXPECT_EQ(CampaignPlanner::Choose(m), c.expected);
  }
}

TEST(CampaignPlanner, PrefersTheSoldierThatMakesAMergePair) {
  MenuSnapshot m = Menus("1000");
  m.planeAtMax = true;
  m.tokens = {{0, 10101, 0}};
  EXPECT_EQ(CampaignPlanner::Choose(m), (Purchase{Kind::BuySoldier, 0, -1}));  // the goblin, not the dearer archer
  m.shop[0].level = 1;  // the shop sells goblins a level up now: no pair
  EXPECT_EQ(CampaignPlanner::Choose(m), (Purchase{Kind::BuySoldier, 1, -1}));
}

}  // namespace
