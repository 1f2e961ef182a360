// The summon gauge: soldiers arrive in board-slot order as the points fill each threshold, the
// surplus carries over, and the gauge goes once the queue is used up.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/battle/summon_actor_manager.h"
#include "tests/game/ui/battle/battle_ui_fixture.h"

namespace {

// The gauge is added to the fixture's battle scene with its fill image attached by hand. The actor
// group manager is initialised too, since its count shows how many soldiers have come.
class SummonTest : public battle_ui_test::BattleUiFixture {
 protected:
  void Build() override {
    BattleUiFixture::Build();
    sm->GetActorGroupManager().InitActorGroupManager(sm);
    engine::GameObject* o = engine::GameObject::Create("SummonGauge");
    gauge = o->AddComponent<SummonActorManager>();
    bar = engine::GameObject::Create("Fill", o)->AddComponent<engine::Image>();
    gauge->m_ValueBar = bar;
  }
  // Replaces the player's soldiers, each given as a board slot, and initialises the gauge again.
  // Init starts from soldier 0 with no points, so one test can call this more than once.
  void Roster(std::initializer_list<int> slots) {
    PlayerData::Actors.Items.Clear();
    for (int slot : slots) PlayerData::NewActorItem(10101, slot);
    gauge->Init(sm);
  }
  SummonActorManager* gauge = nullptr;
  engine::Image* bar = nullptr;
};

TEST_F(SummonTest, SoldiersComeInBoardSlotOrder) {
  Roster({4, 0, 7});
  ASSERT_EQ(gauge->Queue().size(), 3u);
  EXPECT_EQ(gauge->Queue()[0].Index, 0);
  EXPECT_EQ(gauge->Queue()[1].Index, 4);
  EXPECT_EQ(gauge->Queue()[2].Index, 7);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.2f);
}

TEST_F(SummonTest, PointsCarryOverAndOneLargeValueSummonsSeveral) {
  Roster({0, 1, 2});
  ASSERT_EQ(SummonActorManager::Threshold(0), 15);
  ASSERT_EQ(SummonActorManager::Threshold(1), 20);
  gauge->AddSummonValue(10);
  EXPECT_EQ(gauge->ActorIndex(), 0);
  // The second 10 makes 20 points: soldier 0 takes 15, which leaves 5 towards the next threshold
  // of 20. The bar then reads 5 / 20 * 0.6 + 0.2 = 0.35, since an empty gauge already shows 0.2.
  gauge->AddSummonValue(10);
  EXPECT_EQ(gauge->ActorIndex(), 1);
  EXPECT_EQ(gauge->SummonValue(), 5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 5.0f / 20 * 0.6f + 0.2f);
  EXPECT_EQ(sm->GetActorGroupManager().GetMaxActorCount(), 1);

  Roster({0, 1, 2});
  // Counting from zero again, 40 - 15 - 20 leaves 5: two soldiers come from one call and the third
  // still waits.
  gauge->AddSummonValue(40);
  EXPECT_EQ(gauge->ActorIndex(), 2);
  EXPECT_EQ(gauge->SummonValue(), 5);
}

TEST_F(SummonTest, TheGaugeGoesAfterTheLastSoldierAndAnEmptyRosterHidesIt) {
  Roster({0});
  gauge->AddSummonValue(15);
  EXPECT_FALSE(gauge->gameObject()->activeSelf());
  // With the queue used up, further points must not move the index past its end.
  gauge->AddSummonValue(100);
  EXPECT_EQ(gauge->ActorIndex(), 1);
  Roster({});
  EXPECT_FALSE(gauge->gameObject()->activeSelf());
}

TEST_F(SummonTest, PastTheTablesLastRowTheLastThresholdHolds) {
  const int rows = static_cast<int>(ConfigTables::召唤值::Items.Count());
  EXPECT_EQ(SummonActorManager::Threshold(rows), SummonActorManager::Threshold(rows - 1));
  EXPECT_EQ(SummonActorManager::Threshold(rows + 10), 100);
}

}  // namespace
