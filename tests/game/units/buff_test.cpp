// Buffs: how a new buff meets a held one, what each kind does and undoes, and expiry.
#include "game/units/base/buff.h"

#include "game/aircraft/plane.h"

#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

using P = HandleRepetitionPatterns;

// Hands buffs to a unit through GetBuff and reads the unit's own numbers to see what is added,
// held and taken back. The first effect shows as soon as GetBuff returns, while expiry and
// repeated healing come with the frames run by Step, 60 to a second. Waits for an expiry therefore
// run past the nominal time before checking that the effect is gone.
class BuffTest : public UnitFixture {
 protected:
  Warrior* Unit() {
    Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 50);
    Step(1);
    return w;
  }
  static std::shared_ptr<Buff> Force(P p, float duration, float value) {
    return Buff::CreateBuff(BuffTypes::IncreaseForce, p, duration, value);
  }
};

TEST_F(BuffTest, EachRepetitionPatternMeetsAHeldBuffOfItsType) {
  struct Case {
    const char* what;
    P pattern;
    float duration, value;
    size_t held;
    float force, remaining;  // force above the base 17, remaining time of the first held buff
  };
  // Held: force +5 for 4 s, 2 s of it gone.
  const Case cases[] = {
      {"overlying adds beside", P::Overlying, 3, 5, 2, 10, 2},
      {"replace takes its place", P::Replace, 3, 1, 1, 1, 3},
      {"additive lengthens and is dropped", P::Additive, 5, 9, 1, 5, 7},
      {"refresh, same value, longer", P::Refresh, 3, 5, 1, 5, 3},
      {"refresh, same value, shorter", P::Refresh, 1, 5, 1, 5, 2},
      {"refresh, higher value replaces", P::Refresh, 1, 8, 1, 8, 1},
      {"refresh, lower value is dropped", P::Refresh, 9, 2, 1, 5, 2},
  };
  // The held buff has 2 s left when the second arrives. Additive makes that 2 + 5 = 7 and ignores
  // its value of 9. Refresh compares values first: 8 beats 5 although it lasts only 1 s, 2 loses
  // despite its 9 s, and equal values keep the longer time.
  for (const Case& c : cases) {
    Warrior* w = Unit();
    w->GetBuff(Force(P::Overlying, 4, 5));
    Step(120);
    w->GetBuff(Force(c.pattern, c.duration, c.value));
    EXPECT_EQ(w->buffs.size(), c.held) << c.what;
    EXPECT_FLOAT_EQ(w->m_ForceValue, 17 + c.force) << c.what;
    EXPECT_NEAR(w->buffs[0]->Remaining(), c.remaining, 1e-3) << c.what;
  }
}

TEST_F(BuffTest, BuffsExpireInTheSameFrameWithoutSkippingOthersAndUndoWhatTheyDid) {
  Warrior* w = Unit();
  w->GetBuff(Force(P::Overlying, 0.5f, 5));
  w->GetBuff(Buff::CreateBuff(BuffTypes::IncreaseAgility, P::Overlying, 2, 30));
  w->GetBuff(Force(P::Overlying, 0.5f, 5));
  w->GetBuff(Buff::CreateBuff(BuffTypes::DecreaseAgility, P::Overlying, 2, 10));
  EXPECT_FLOAT_EQ(w->m_ForceValue, 27);
  EXPECT_FLOAT_EQ(w->m_Agility, 20);
  // Half a second is 30 frames, so the first and third buffs end together here. The survivors'
  // times, 2 s less 31 frames, show that the removals made neither miss a tick.
  Step(31);
  ASSERT_EQ(w->buffs.size(), 2u);
  EXPECT_FLOAT_EQ(w->m_ForceValue, 17);
  EXPECT_NEAR(w->buffs[0]->Remaining(), 2 - 31 * kFrame, 1e-3);
  EXPECT_NEAR(w->buffs[1]->Remaining(), 2 - 31 * kFrame, 1e-3);
  Step(120);
  EXPECT_TRUE(w->buffs.empty());
  EXPECT_FLOAT_EQ(w->m_Agility, 0);
  w->AddForce(-100);  // force never drops below 1
  EXPECT_FLOAT_EQ(w->m_ForceValue, 1);
}

TEST_F(BuffTest, AHealIsNeverKeptAndAZeroValueHealsFully) {
  Warrior* w = Unit();
  w->currentHp = 10;
  // The 5 s duration has no effect: 50 is added at once, 10 to 60.
  w->GetBuff(Buff::CreateBuff(BuffTypes::Recure, P::Refresh, 5, 50));
  EXPECT_FLOAT_EQ(w->currentHp, 60);
  w->GetBuff(Buff::CreateBuff(BuffTypes::Recure, P::Refresh, 5, 0));
  EXPECT_FLOAT_EQ(w->currentHp, 140);
  EXPECT_TRUE(w->buffs.empty());
}

TEST_F(BuffTest, MoraleRaisesAUnitsAttackAndIsRefusedByAnythingElse) {
  Warrior* w = Unit();
  w->GetBuff(Buff::CreateBuff(BuffTypes::MoraleUp, P::Replace, 1, 0.2f));
  EXPECT_FLOAT_EQ(w->atkRate, 1.2f);
  Step(61);
  EXPECT_FLOAT_EQ(w->atkRate, 1);
  Plane* plane = scene.CreateObject("Plane")->AddComponent<Plane>();
  plane->GetBuff(Buff::CreateBuff(BuffTypes::MoraleUp, P::Replace, 1, 0.2f));
  EXPECT_TRUE(plane->buffs.empty());
}

TEST_F(BuffTest, HealingOverTimeStepsOnceASecondUpToItsTotal) {
  Warrior* w = Unit();
  w->maxHp = 100;
  w->currentHp = 10;
  // 30 over 3 s is 10 a step, the first at once: 20, then 30 after one second and 40 after two.
  // The maximum of 100 is never reached, so the total ends the healing.
  w->GetBuff(Buff::CreateBuff(BuffTypes::Recover, P::Replace, 3, 30));
  EXPECT_FLOAT_EQ(w->currentHp, 20);
  Step(59);
  EXPECT_FLOAT_EQ(w->currentHp, 20);
  Step(2);
  EXPECT_FLOAT_EQ(w->currentHp, 30);
  Step(120);
  EXPECT_FLOAT_EQ(w->currentHp, 40);
  EXPECT_TRUE(w->buffs.empty());
}

TEST_F(BuffTest, InvincibilityTintsTheFigureAndEndsWithItsTime) {
  Warrior* w = Unit();
  // A zero duration must not leave the unit invincible even for the current frame.
  w->GetBuff(Buff::CreateBuff(BuffTypes::Invincible, P::Replace, 0, 0));
  EXPECT_FALSE(w->IsInvincible());
  w->GetBuff(Buff::CreateBuff(BuffTypes::Invincible, P::Replace, 1, 0));
  EXPECT_TRUE(w->IsInvincible());
  w->ChangeCurrentHp(100, nullptr);
  EXPECT_FLOAT_EQ(w->currentHp, w->Hp());
  Step(61);
  EXPECT_FALSE(w->IsInvincible());
  // An unlisted type still yields a buff object, and the requested Overlying gives way to Replace.
  auto unknown = Buff::CreateBuff(static_cast<BuffTypes>(42), P::Overlying, 1, 1);
  EXPECT_EQ(unknown->Type(), BuffTypes::Unknown);
  EXPECT_EQ(unknown->HandleRepetitionPattern(), P::Replace);
}

}  // namespace
}  // namespace units_test
