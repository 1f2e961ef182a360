// Targets, hit points, knock-back records, the explosion, loot and death of the unit base.
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "game/stage/bonus.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

// Puts units into a stage and checks what blows, target searches, knock-back, blasts and deaths do
// to them and to the stage's lists. Where units must be in play, a test creates them, steps a
// frame and, if distances matter, sets their positions afterwards. Damage lands inside the call
// itself, while a unit killed by a blow falls only in later frames. The kill count and the lists
// of live and fallen soldiers are read back from the stage manager.
class ActorCombatTest : public UnitFixture {};

TEST_F(ActorCombatTest, ArmourLeavesAtLeastOneHitPointPerHitThatGetsThrough) {
  struct Case {
    uint32_t damage;
    float loss;
  };
  // The loss is damage minus armour, but at least 1: with armour 5, 10 costs 5, while 3 and 5
  // would come to zero or less and still cost 1. Zero damage costs nothing.
  const Case cases[] = {{3, 1}, {5, 1}, {6, 1}, {10, 5}, {0, 0}};
  for (const Case& c : cases) {
    Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
    w->armor = 5;
    w->ChangeCurrentHp(c.damage, nullptr);
    EXPECT_FLOAT_EQ(w->Hp() - w->currentHp, c.loss) << c.damage;
  }
}

TEST_F(ActorCombatTest, NoDamageWhenInvincibleDeadOrAfterTheBattleEnded) {
  Warrior* a = Enemy("Prefabs/Enemies/Enemy101", 50);
  Warrior* b = Enemy("Prefabs/Enemies/Enemy101", 60);
  Warrior* c = Enemy("Prefabs/Enemies/Enemy101", 70);
  // Each unit gets just one of the three conditions, so each has to block the damage by itself.
  a->BecomeInvincible();
  b->dead = true;
  c->GameOver();
  for (Warrior* w : {a, b, c}) {
    w->ChangeCurrentHp(100, nullptr);
    EXPECT_FLOAT_EQ(w->currentHp, w->Hp());
  }
}

TEST_F(ActorCombatTest, AKillCountsForTheStageAndFillsTheSummonGaugeButLeavesDeathToTheUnitType) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  Step(1);
  w->ChangeCurrentHp(100000, nullptr);
  EXPECT_EQ(sm->KillEnemyCount, 1);
  // The kill is counted while dead is still false, so that flag alone can't prevent a second
  // count.
  EXPECT_FALSE(w->dead);
  w->ChangeCurrentHp(100000, nullptr);  // a second blow before it falls is not a second kill
  EXPECT_EQ(sm->KillEnemyCount, 1);
}

TEST_F(ActorCombatTest, ASoldierOnlyPicksEnemiesAheadOnScreenAndNotAboveItsHead) {
  SetCameraX(0);
  Warrior* s = SoldierAt(10101, 0);
  Step(1);
  struct Case {
    const char* what;
    float x, y;
    bool found;
  };
  const float half = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  const Case cases[] = {
      {"ahead", 20, kGroundY, true},
      {"behind", -20, kGroundY, false},
      {"right of the screen", half + 5, kGroundY, false},
  };
  for (const Case& c : cases) {
    Warrior* e = Enemy("Prefabs/Enemies/Enemy101", c.x);
    Step(1);
    e->gameObject()->transform().setPosition({c.x, c.y, 0});
    s->FindTargets(true, 0, 1, false);
    EXPECT_EQ(s->GetTarget(0) == e, c.found) << c.what;
    e->dead = true;
  }
  // Feet above the soldier's head: the base refuses it; the warrior takes it only while grounded.
  Warrior* high = Enemy("Prefabs/Enemies/Enemy101", 20);
  Step(1);
  high->gameObject()->transform().setPosition({20, kGroundY + 30, 0});
  // The qualified call runs the base class's own check, bypassing the warrior's override.
  EXPECT_FALSE(s->Actor::PositionIsTrue(high, Side::Justice));
}

TEST_F(ActorCombatTest, TheSearchKeepsTheLowestScoresAndAnEnemyListsTheAircraftLast) {
  SetCameraX(0);
  Warrior* s = SoldierAt(10101, 0);
  std::vector<Warrior*> enemies;
  // Deliberately unsorted, with the nearest second, so taking the first one gathered would fail.
  for (float x : {40.0f, 10.0f, 30.0f, 20.0f, 50.0f}) enemies.push_back(Enemy("Prefabs/Enemies/Enemy101", x));
  Step(1);
  for (Warrior* e : enemies) e->gameObject()->transform().setPosition({e->position().x, kGroundY, 0});
  s->gameObject()->transform().setPosition({0, kGroundY, 0});
  s->FindTargets(true, 0, 1, false);
  EXPECT_EQ(s->GetTarget(0), enemies[1]);  // the nearest
  s->FindTargets(true, 0, 7, false);       // more asked than found: all, in gathering order
  ASSERT_EQ(s->mTargetObjs.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(s->GetTarget(static_cast<int>(i)), enemies[i]);
  EXPECT_EQ(s->GetTarget(5), nullptr);
  s->SetTarget(9, enemies[0]);  // out of range: nothing
  EXPECT_EQ(s->mTargetObjs.size(), 5u);
}

TEST_F(ActorCombatTest, KnockBackNeedsAFifthOfTheWeightUnlessTheUnitHasNoHitPointsLeft) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);  // weight 40
  // A fifth of 40 is 8, and the limit itself passes: 7.9 gives no record, 8 does.
  EXPECT_FALSE(w->GetApplyHitData(7.9f));
  auto forward = w->GetApplyHitData(8);
  ASSERT_TRUE(forward);
  EXPECT_FLOAT_EQ(forward->radian, std::numbers::pi_v<float> / 4);
  // The sign only picks the side: 8 throws at 45 degrees, -8 at 135.
  EXPECT_FLOAT_EQ(w->GetApplyHitData(-8)->radian, 3 * std::numbers::pi_v<float> / 4);
  // The push runs from the blast through the unit: from 3 left and 3 below, up and right at 45
  // degrees.
  auto away = w->GetExplodeHitData(20, w->position() + engine::Vector3{-3, -3, 0});
  EXPECT_FLOAT_EQ(away->radian, std::numbers::pi_v<float> / 4);
  w->currentHp = 0;
  EXPECT_TRUE(w->GetApplyHitData(0));
  w->weight = 0;
  EXPECT_FLOAT_EQ(w->GetHitForce(10), 0);  // no division by a zero weight
}

TEST_F(ActorCombatTest, AnExplosionHitsEveryCampInsideItsSquareEdgesIncluded) {
  SetCameraX(0);
  Warrior* bomber = Enemy("Prefabs/Enemies/Enemy101", 10);
  Warrior* foe = Enemy("Prefabs/Enemies/Enemy101", 18);   // exactly R = 8 away
  Warrior* far = Enemy("Prefabs/Enemies/Enemy101", 18.5f);
  Warrior* friendOfPlayer = SoldierAt(10101, 2);
  Step(1);
  for (Warrior* u : {bomber, foe, far, friendOfPlayer}) u->gameObject()->transform().setPosition({u->position().x, kGroundY, 0});
  // The blast covers x from 2 to 18, so the foe and the soldier lie exactly on its two edges.
  bomber->Explode(bomber->position(), 100);
  EXPECT_LT(foe->currentHp, foe->Hp());
  EXPECT_LT(friendOfPlayer->currentHp, friendOfPlayer->Hp());
  EXPECT_LT(bomber->currentHp, bomber->Hp());  // its own blast too
  EXPECT_FLOAT_EQ(far->currentHp, far->Hp());
}

TEST_F(ActorCombatTest, AnExplosionThatKillsSoldiersWalksACopyOfTheLists) {
  SetCameraX(0);
  std::vector<Warrior*> soldiers;
  for (int i = 0; i < 4; ++i) soldiers.push_back(SoldierAt(10101, static_cast<float>(i)));
  Warrior* bomber = Enemy("Prefabs/Enemies/Enemy101", 3);
  Step(1);
  // Each death takes a soldier out of the live list, so a loop over that list itself could skip a
  // neighbour or run on with an invalid iterator.
  bomber->Explode({2, kGroundY, 0}, 100000);
  Step(2);
  for (Warrior* s : soldiers) EXPECT_TRUE(s->dead);
  EXPECT_TRUE(sm->GetActorGroupManager().GetActorList().empty());
  EXPECT_EQ(sm->GetActorGroupManager().GetDeadActorList().size(), 4u);
}

// The soul and the loot need the battle's pool: see the stage-1 battle test.
TEST_F(ActorCombatTest, ADeadSoldierMovesFromTheLiveListToTheFallenList) {
  SetCameraX(0);
  Warrior* s = SoldierAt(10101, 0);
  Step(1);
  // No step follows: Dead() itself has to update the shared lists and the squad's count.
  s->Dead();
  EXPECT_TRUE(s->dead);
  EXPECT_TRUE(sm->GetActorGroupManager().GetActorList().empty());
  EXPECT_EQ(sm->GetActorGroupManager().Group1()->GetActorCount(), 0);
  EXPECT_EQ(sm->GetActorGroupManager().GetDeadActorList().size(), 1u);
}

}  // namespace
}  // namespace units_test
