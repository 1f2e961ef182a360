// The warrior: parry, frenzy, war shout, shield, the blow, knock-back into its states, scripted
// events, and a seeded fight of both camps that repeats exactly.
#include <cmath>
#include <sstream>

#include "engine/core/random.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

using S = WarriorStatus::WarriorStates;

// Each test spawns its units through the fixture, sets the few fields its rule depends on, then
// calls the warrior's methods directly or steps frames and checks the state that results. Values
// are set after the spawn frame, so they replace whatever the unit started with. The second
// fixture below sets no fields and lets whole camps fight.
class WarriorTest : public UnitFixture {
 protected:
  Warrior* Goblin(float x) {
    Warrior* w = Enemy("Prefabs/Enemies/Enemy101", x);
    Step(1);
    return w;
  }
};

// A rate of 1 makes the parry certain, so only the subtraction is tested. The cases imply 100 for
// the soldier and 50 for the goblin: 150 becomes 50 or 100, while 100 and 30 would reach zero or
// less and are held at 1.
TEST_F(WarriorTest, AParryTakesOffItsCampsValueButLeavesAtLeastOneAndABlockStaysZero) {
  Warrior* evil = Goblin(50);
  Warrior* soldier = Soldier(10101);
  Step(1);
  struct Case {
    Warrior* w;
    uint32_t in, out;
  };
  for (const Case& c : {Case{soldier, 150, 50}, Case{soldier, 100, 1}, Case{soldier, 30, 1}, Case{evil, 150, 100}, Case{soldier, 0, 0}}) {
    c.w->mParryTriggerRate = 1;
    uint32_t d = c.in;
    c.w->Parry(d);
    EXPECT_EQ(d, c.out) << c.in;
  }
  evil->mParryTriggerRate = 0;
  // With a rate of 0 even the highest draw must not parry. The source is static, so it is taken
  // out again before the check.
  engine::Random::SetRawSource([] { return ~uint64_t{0}; });  // draws at the top of the range
  uint32_t d = 150;
  evil->Parry(d);
  engine::Random::SetRawSource(nullptr);
  EXPECT_EQ(d, 150u);
}

// The second call comes at frame 60 and must neither add the bonus again nor extend the time.
// Frame 590 is still inside the ten seconds counted from the first call, and frame 610 is past
// them, although only 550 frames have gone by since the second.
TEST_F(WarriorTest, TwoFrenziesOneSecondApartLastTenSecondsWithOneBonus) {
  Warrior* w = Goblin(50);
  w->mRageTriggerRate = 1;
  w->Rage();
  Step(60);
  w->Rage();
  EXPECT_FLOAT_EQ(w->m_Agility, 60);
  EXPECT_FLOAT_EQ(w->m_ForceValue, 17 + 5);
  Step(8 * 60 + 50);
  EXPECT_TRUE(w->mIsRage);
  Step(20);
  EXPECT_FALSE(w->mIsRage);
  EXPECT_FLOAT_EQ(w->m_Agility, 0);
  EXPECT_FLOAT_EQ(w->m_ForceValue, 17);
}

TEST_F(WarriorTest, TheWarShoutComesOnTheFirstChargeAndThenAtMostEveryTenSeconds) {
  Warrior* w = Goblin(50);
  EXPECT_EQ(w->GetAddSpeedValue(), 0);  // no bonus: never a shout
  w->mPreviousTime = 0;
  w->mAddSpeedValue = 8;
  EXPECT_FLOAT_EQ(w->GetAddSpeedValue(), 8);
  // Five seconds after the first shout the call still yields 0; six more make eleven, past the
  // ten-second wait.
  Step(60 * 5);
  EXPECT_FLOAT_EQ(w->GetAddSpeedValue(), 0);
  Step(60 * 6);
  EXPECT_FLOAT_EQ(w->GetAddSpeedValue(), 8);
}

TEST_F(WarriorTest, TheBlowDealsAttackTimesForceWithinTheSpreadAndPushesAway) {
  SetCameraX(0);
  Warrior* soldier = SoldierAt(10101, 0);
  Warrior* target = Goblin(3);
  Step(1);
  soldier->gameObject()->transform().setPosition({0, kGroundY, 0});
  target->gameObject()->transform().setPosition({3, kGroundY, 0});
  soldier->m_AtkValue = 10;
  soldier->m_ForceValue = 2;
  target->armor = 0;
  // Twenty blows of at most 24 take 480, so the target outlives the loop.
  target->maxHp = target->currentHp = 1000;
  for (int i = 0; i < 20; ++i) {
    // Clearing the slot makes every round depend on a new search.
    soldier->SetTarget(0, nullptr);
    soldier->FindTargets(true, 0, 1, false);
    ASSERT_EQ(soldier->GetTarget(0), target);
    const float before = target->currentHp;
    soldier->CurrStatus();  // the blow comes with the attack animation's event
    static_cast<WarriorStatus::AttackStatus*>(soldier->StatusOf<WarriorStatus::AttackStatus>(S::Attack))->Attacking();
    const float loss = before - target->currentHp;
    // Attack 10 times force 2 is 20 with no armor to reduce it, and the spread allows a fifth
    // either way: 16 to 24.
    EXPECT_GE(loss, 16);
    EXPECT_LE(loss, 24);
  }
}

TEST_F(WarriorTest, AShieldBlocksArrowsFromTheFrontOnlyAndTheBlockStillKnocksBack) {
  Warrior* w = Goblin(50);  // an enemy faces left (-x)
  engine::GameObject* up = scene.CreateObject("Up", w->gameObject());
  engine::GameObject* down = scene.CreateObject("Down", w->gameObject());
  // The two points span a shield about 2 in front of the goblin, from 3 to 10 above its origin. An
  // arrow at height 6 flying from 46 to 49 crosses it near 48; one flying from 54 to 50.5 stops
  // short of it.
  up->transform().setLocalPosition({-2, 10, 0});
  down->transform().setLocalPosition({-2, 3, 0});
  w->m_UpPoint = up;
  w->m_DownPoint = down;
  const float y = kGroundY + 6;
  bool shield = false;
  EXPECT_TRUE(w->IsCollided(engine::Vector2{46, y}, engine::Vector2{49, y}, shield));  // coming at its face
  EXPECT_TRUE(shield);
  EXPECT_TRUE(w->IsCollided(engine::Vector2{54, y}, engine::Vector2{50.5f, y}, shield));  // from behind
  // The flag is still true from the first arrow, so the call has to write false itself.
  EXPECT_FALSE(shield);
  const float hp = w->currentHp;
  w->ApplyArrowDamage(80, 20, {46, y, 0}, {49, y, 0}, nullptr, true, nullptr);
  EXPECT_FLOAT_EQ(w->currentHp, hp);
  EXPECT_EQ(w->GetStatesValue(), S::GotHit);
}

TEST_F(WarriorTest, KnockBackByForceAgainstWeight) {
  struct Case {
    float force;
    S state;
    bool thrown;
  };
  // weight 40: below 8 nothing, up to 40 a plain knock, above 40 the heavy one that ends standing.
  for (const Case& c : {Case{7, S::Walk, false}, Case{8, S::GotHit, true}, Case{40, S::GotHit, true}, Case{41, S::GotHit, true}}) {
    Warrior* w = Goblin(50);
    Step(10);
    const S before = w->GetStatesValue();
    w->ApplyDamage(11, nullptr, c.force);
    // A force of 7 must leave the state as it was, so that case is compared with the state read
    // before the blow and its listed state is not used.
    EXPECT_EQ(w->GetStatesValue(), c.force < 8 ? before : c.state) << c.force;
    auto* hit = w->StatusOf<WarriorStatus::GotHitStatus>(S::GotHit);
    if (c.thrown) {
      EXPECT_EQ(hit->isStand, c.force > 40) << c.force;
    }
    Step(120);
    if (c.force > 40) {
      EXPECT_NE(w->GetStatesValue(), S::GotHit);  // landed: standing up, or on its way again
    }
    w->dead = true;
  }
}

TEST_F(WarriorTest, ALethalLightBlowStillLaysTheUnitDownAndItsBodySinksAway) {
  Warrior* w = Goblin(50);
  // Zero force would not knock a living unit back, so the state change here comes from the death
  // alone.
  w->ApplyDamage(100000, nullptr, 0);
  EXPECT_TRUE(w->dead);
  EXPECT_EQ(w->GetStatesValue(), S::Dead);
  Step(30);
  const float y = w->position().y;
  Step(60);
  EXPECT_LT(w->position().y, y - 0.9f);
  w->ChangeStatus(S::Walk);  // dead is final
  EXPECT_EQ(w->GetStatesValue(), S::Dead);
}

TEST_F(WarriorTest, AfterTheBattleEndsWalkAndRunBecomeIdle) {
  Warrior* w = Goblin(50);
  w->GameOver();
  w->ChangeStatus(S::Walk);
  EXPECT_EQ(w->GetStatesValue(), S::Idle);
  w->ChangeStatus(S::Run);
  EXPECT_EQ(w->GetStatesValue(), S::Idle);
}

TEST_F(WarriorTest, AScriptedMoveLocksTheUnitWalksWhileTimeIsFrozenAndReportsOnce) {
  Warrior* w = Goblin(50);
  Step(30);
  int reports = 0;
  engine::Time::setTimeScale(0);
  w->CustomEvents_Move(30, 0, [&] { ++reports; });
  EXPECT_TRUE(w->IsEventStates);
  EXPECT_LT(w->GetSkeletonScaleX(), 0);  // the goal is behind it: it turns first
  const float hp = w->currentHp;
  // During a scripted event a blow costs no health and does not break the state, even with a force
  // far above the knock-back limit.
  w->ApplyDamage(50, nullptr, 100);
  EXPECT_FLOAT_EQ(w->currentHp, hp);
  EXPECT_EQ(w->GetStatesValue(), S::CustomEvent);
  const float x0 = w->position().x;
  Step(1);
  // Scaled time stands still, so the walk advances by a fixed 0.017 seconds a frame.
  EXPECT_NEAR(x0 - w->position().x, 0.017f * w->MaxSpeed(), 1e-3);
  Step(200);
  EXPECT_EQ(reports, 1);
  EXPECT_LE(w->position().x, 30);
  engine::Time::setTimeScale(1);
  w->CustomEvents_End();
  EXPECT_EQ(w->GetStatesValue(), S::Idle);
  EXPECT_FALSE(w->IsEventStates);

  // A unit that cannot carry the order out reports at once, so the event list goes on.
  w->CustomEvents_Dead([&] { ++reports; });
  // The move gave the first report and the death order the second, within the call and with no
  // frame stepped.
  EXPECT_EQ(reports, 2);
  EXPECT_TRUE(w->dead);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  w->CustomEvents_Move(0, 0, [&] { ++reports; });
  w->CustomEvents_Dead([&] { ++reports; });
  EXPECT_EQ(reports, 4);
}

// Goblin warriors of both camps on flat ground until one side is gone; the outcome as text.
class GoblinFightTest : public UnitFixture {
 protected:
  // Seeding comes before any spawn, and the spawn order is fixed, so equal arguments replay the
  // same draws. The stream prints floats to six significant digits, which is the precision of the
  // comparison.
  std::string Fight(uint64_t seed, int perSide) {
    engine::Random::Seed(seed);
    SetCameraX(0);
    std::vector<Warrior*> soldiers, enemies;
    for (int i = 0; i < perSide; ++i) soldiers.push_back(Soldier(10101));
    for (int i = 0; i < perSide; ++i) enemies.push_back(Enemy("Prefabs/Enemies/Enemy101", 20 + 6.0f * static_cast<float>(i)));
    int frames = 0;
    auto alive = [](const std::vector<Warrior*>& side) {
      int n = 0;
      for (Warrior* w : side) n += !w->dead;
      return n;
    };
    // The limit is 7200 frames, two minutes at 60 a second, so a stalemate still ends.
    while (frames < 60 * 120 && alive(soldiers) > 0 && alive(enemies) > 0) {
      Step(1);
      ++frames;
    }
    std::ostringstream out;
    out << "soldiers " << alive(soldiers) << " enemies " << alive(enemies) << " frames " << frames << " kills " << sm->KillEnemyCount;
    for (Warrior* w : soldiers) out << " " << w->currentHp << "@" << w->position().x;
    for (Warrior* w : enemies) out << " " << w->currentHp << "@" << w->position().x;
    return out.str();
  }
  // Puts back what outlives a fight, so that the second starts like the first. The frame stepped
  // after the destroys lets them take effect before the lists are emptied, and the clock is set
  // last because that frame moves it.
  void Reset() {
    for (auto* a : scene.FindObjectsOfType<Actor>(true)) engine::Destroy(a->gameObject());
    Step(1);
    sm->Enemies.clear();
    sm->KillEnemyCount = 0;
    sm->GetActorGroupManager().InitActorGroupManager(sm);
    AttackableObject::seed = 0;
    engine::Time::Reset(20);
  }
};

TEST_F(GoblinFightTest, ASeededFightReachesAResultAndRepeatsExactly) {
  const std::string first = Fight(7, 6);
  Reset();
  const std::string second = Fight(7, 6);
  EXPECT_EQ(first, second);
  // One camp must be wiped out; equal texts alone would also pass for two identical stalemates.
  EXPECT_TRUE(first.rfind("soldiers 0", 0) == 0 || first.find("enemies 0") != std::string::npos) << first;
  EXPECT_EQ(first.find("frames 7200"), std::string::npos) << first;
  std::printf("fight: %s\n", first.c_str());
}

}  // namespace
}  // namespace units_test
