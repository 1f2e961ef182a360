// A unit's numbers: the character row, level effects through the growth table, basic training,
// agility scaling, the cooldown clock and the attack multiplier.
#include <cmath>

#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

class ActorStatsTest : public UnitFixture {};

TEST_F(ActorStatsTest, TheCharacterRowGivesTheBaseNumbersAndTheReactionTime) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  EXPECT_FLOAT_EQ(w->Hp(), 140);
  EXPECT_FLOAT_EQ(w->armor, 10);
  EXPECT_FLOAT_EQ(w->m_AtkValue, 5);
  EXPECT_FLOAT_EQ(w->m_ForceValue, 17);
  EXPECT_FLOAT_EQ(w->weight, 40);
  EXPECT_FLOAT_EQ(w->m_Speed, 12);
  EXPECT_FLOAT_EQ(w->m_MaxSpeed, 24);
  EXPECT_FLOAT_EQ(w->m_EngageRange, 130);
  EXPECT_FLOAT_EQ(w->m_AtkRadius, 5);
  EXPECT_FLOAT_EQ(w->mMinWaitTime, 0.1f);  // "100,300" milliseconds
  EXPECT_FLOAT_EQ(w->mMaxWaitTime, 0.3f);
  w->mMinWaitTime = w->mMaxWaitTime = 0;  // a "0" cell
  EXPECT_FLOAT_EQ(w->GetRangeWaitTime(), 0);

  engine::Log::Capture log;
  w->InitData(4242);
  EXPECT_TRUE(log.Contains("角色id错误, 配置表中找不到id = 4242 的角色"));
  EXPECT_FLOAT_EQ(w->Hp(), 140);  // keeps what it had
}

TEST_F(ActorStatsTest, AgilityScalesCooldownAndBothSpeeds) {
  struct Case {
    float agility, cooldown, speed, maxSpeed;
  };
  const Case cases[] = {{0, 2, 12, 24}, {50, 2 / 1.5f, 12 * 1.1f, 24 * 1.2f}, {-50, 3, 12 / 1.1f, 24 / 1.2f}};
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  for (const Case& c : cases) {
    w->m_AtkCD = 2;
    w->m_Agility = c.agility;
    EXPECT_NEAR(w->AtkCD(), c.cooldown, 1e-5) << c.agility;
    EXPECT_NEAR(w->Speed(), c.speed, 1e-4) << c.agility;
    EXPECT_NEAR(w->MaxSpeed(), c.maxSpeed, 1e-4) << c.agility;
  }
}

TEST_F(ActorStatsTest, EffectsAddUpExceptAgilityWhichIsSetAndOnlyTheirOwnCharacterTakesThem) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  w->Attribute(1011, 3);  // attack "lv*5" of growth multiplier 1 at level 3 (9)
  EXPECT_FLOAT_EQ(w->m_AtkValue, 5 + 45);
  w->Attribute(1011, 1);
  EXPECT_FLOAT_EQ(w->m_AtkValue, 5 + 45 + 5);
  w->Attribute(1015, 7);  // agility "lv*1" of the level itself
  w->Attribute(1015, 3);
  EXPECT_FLOAT_EQ(w->m_Agility, 3);
  w->Attribute(1021, 3);  // an archer's effect
  EXPECT_FLOAT_EQ(w->m_AtkValue, 55);

  w->SetAttribute(1013, -200);  // 140 of 140 -> max -60, current at least 1
  EXPECT_FLOAT_EQ(w->Hp(), -60);
  EXPECT_FLOAT_EQ(w->currentHp, 1);
  w->SetAttribute(1011, -1000);
  EXPECT_FLOAT_EQ(w->m_AtkValue, 0);
  w->SetAttribute(1014, -1000);
  EXPECT_FLOAT_EQ(w->m_ForceValue, 0);
  w->SetAttribute(1016, 0.25);  // the warrior's own digit: parry
  EXPECT_FLOAT_EQ(w->mParryTriggerRate, 0.25f);

  engine::Log::Capture log;
  w->Attribute(9999, 1);
  w->Attribute(1011, 500);  // a level the growth table does not hold (from a damaged save)
  EXPECT_TRUE(log.Contains("特效配置表里没有这个ID:9999"));
  EXPECT_EQ(log.Count("角色成长表里没有这个等级:500, 特效ID:1011"), 1u);
  EXPECT_FLOAT_EQ(w->m_AtkValue, 0);
}

TEST_F(ActorStatsTest, ASoldierTakesItsBasicTrainingAtItsLevelWhenItComesIntoPlay) {
  Warrior* lv0 = Soldier(10101, 0);
  Warrior* lv3 = Soldier(10101, 3);
  Step(1);
  ASSERT_TRUE(lv0->IsInit && lv3->IsInit);
  // 101013 hit points "lv*140" and 101011 attack "lv*5" of multiplier 1; 101015 agility "lv*1".
  EXPECT_FLOAT_EQ(lv0->Hp(), 140);
  EXPECT_FLOAT_EQ(lv3->Hp(), 140 + 9 * 140);
  EXPECT_FLOAT_EQ(lv3->m_AtkValue, 5 + 45);
  EXPECT_FLOAT_EQ(lv3->m_Agility, 3);
  EXPECT_EQ(lv3->side, Side::Justice);
}

TEST_F(ActorStatsTest, AnEnemyTakesALaneInTheDepthBandAndTheStageEffectsMeantForIt) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  Step(1);
  EXPECT_GE(w->PointZ(), sm->FrontLimitation());
  EXPECT_LE(w->PointZ(), sm->BackLimitation());
  EXPECT_FLOAT_EQ(w->position().z, w->PointZ());
  EXPECT_FLOAT_EQ(w->Hp(), 140);  // this battle's stage (0) lists no effect for it
}

TEST_F(ActorStatsTest, TheAttackMultiplierRoundsToHundredthsHalfToEven) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  w->PromoteAtkValue(0.15f);
  EXPECT_FLOAT_EQ(w->atkRate, 1.15f);
  w->PromoteAtkValue(0.15f);
  EXPECT_FLOAT_EQ(w->atkRate, 1.32f);
  w->DemoteAtkValue(0.15f);
  EXPECT_FLOAT_EQ(w->atkRate, 1.15f);
  w->DemoteAtkValue(0.15f);
  EXPECT_FLOAT_EQ(w->atkRate, 1);
  EXPECT_FLOAT_EQ(w->AtkValue(), 5);
  w->ResetAtkValue();
  w->PromoteAtkValue(-1);  // a divisor of 0 on the way back changes nothing
  w->DemoteAtkValue(-1);
  EXPECT_FLOAT_EQ(w->atkRate, 0);
}

TEST_F(ActorStatsTest, TheHalfCooldownWindowMakesTheNextAttackReadyHalfACooldownEarly) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
  w->m_AtkCD = 2;
  w->AtkTimeOut(engine::Time::time());  // window closed: 20 s after start-up
  Step(60);                             // 1 s
  EXPECT_FALSE(w->IsAttackTime());
  w->HaflCDTimeOut();
  w->AtkTimeOut(engine::Time::time());
  EXPECT_FALSE(w->IsAttackTime());
  Step(61);
  EXPECT_TRUE(w->IsAttackTime());
  w->ResetCoolDown();
  EXPECT_TRUE(w->IsAttackTime());
  EXPECT_TRUE(w->IsSkillTime());
}

}  // namespace
}  // namespace units_test
