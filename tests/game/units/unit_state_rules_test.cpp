// The rules the unit types' machines share or differ in: what a soldier running back lifts and
// when it stops, the jump out of a cage, completions that lead on in whatever state the unit is,
// the archer's aim and animation memo, the knight's first charge step, death sounds and loot.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "game/units/structures/enemy_cage.h"
#include "game/units/structures/enemy_grass.h"
#include "game/units/types/archer.h"
#include "game/units/types/knight.h"
#include "game/units/types/orge_warrior.h"
#include "game/units/types/orge_wizard.h"
#include "game/units/types/troll_warrior.h"
#include "game/units/types/troll_wizard.h"
#include "tests/game/units/mixed_battle.h"
#include "tests/game/units/structures_fixture.h"

namespace units_test {
namespace {

class UnitStateRulesTest : public structures_test::StructuresFixture {
 protected:
  void SetUp() override {
    StructuresFixture::SetUp();
    units_mixed::LoadPoolTemplates(*pool);
  }
  // A plain enemy body placed by hand.
  Actor* Body(float x) { return stage_test::StageFixture::Enemy(x); }
  // A barrel lying on the ground at x, listed for the soldiers to lift.
  Bonus* Barrel(float x) {
    engine::GameObject* go = scene.CreateObject("Barrel");
    go->transform().setPosition({x, kGroundY, 0});
    Bonus* b = go->AddComponent<Bonus>();
    b->m_BonusType = Bonus::BonusType::Barrel;
    b->m_Radius = 1.5f;
    b->m_Height = 3;
    b->m_Speed = 60;
    b->ChangeStatus(Bonus::BonusStates::Idle);
    sm->Bonuses.emplace_back(b);
    return b;
  }
};

// A player's warrior or archer running back to its squad lifts a barrel it runs over, with or
// without leave to re-engage and whatever its attack cooldown.
TEST_F(UnitStateRulesTest, ASoldierRunningBackLiftsWhatItRunsOver) {
  struct Case {
    uint32_t cfgId;
    bool mayReengage;
  };
  for (const Case c : {Case{10101, false}, Case{10102, false}, Case{10102, true}}) {
    SCOPED_TRACE(c.cfgId);
    SetCameraX(0);
    Actor* unit = c.cfgId == 10101 ? static_cast<Actor*>(SoldierAt<Warrior>(c.cfgId, 60)) : SoldierAt<Archer>(c.cfgId, 60);
    ASSERT_TRUE(unit);
    Step(2);
    unit->AtkTimeOut(engine::Time::time());  // the cooldown runs
    unit->ActorGoBack(c.mayReengage);
    Bonus* barrel = Barrel(unit->position().x - 6);
    bool lifted = false;
    for (int i = 0; i < 120 && !lifted; ++i) {
      Step();
      lifted = barrel->States() != Bonus::BonusStates::Idle;
    }
    EXPECT_TRUE(lifted);
    if (auto* a = dynamic_cast<Archer*>(unit)) EXPECT_EQ(a->GetStates(), Archer::States::PickUp);
    else EXPECT_EQ(static_cast<Warrior*>(unit)->GetStates(), Warrior::States::PickUp);
    unit->gameObject()->SetActive(false);
  }
}

// Arrival ends the return before a target can call the unit back into the fight.
TEST_F(UnitStateRulesTest, ASoldierThatReachesItsPlaceStopsThereEvenWithATargetInReach) {
  SetCameraX(0);
  auto* troll = SoldierAt<TrollWarrior>(10121, 30);
  ASSERT_TRUE(troll);
  Step(2);
  troll->ActorGoBack(true);
  ASSERT_EQ(troll->GetStates(), TrollWarrior::States::GoBack);
  auto* back = troll->StatusOf<UnitStates::GoBackStatus<TrollWarrior>>(TrollWarrior::States::GoBack);
  back->endX = -(troll->position().x - 0.01f);  // the goal lies just behind it
  Actor* enemy = Body(troll->position().x + 5);
  ASSERT_TRUE(enemy);
  troll->ResetCoolDown();
  Step();
  EXPECT_EQ(troll->GetStates(), TrollWarrior::States::Idle);
}

// The units a broken cage or woken grass lets out hop up before they land and walk.
TEST_F(UnitStateRulesTest, UnitsLetOutOfACageOrGrassHopBeforeTheyWalk) {
  EnemyCage* cage = Place<EnemyCage>("Prefabs/Enemies/Enemy205Warriors", {20, kGroundY, 0});
  EnemyGrass* grass = Place<EnemyGrass>("Prefabs/Enemies/Enemy210", {150, kGroundY, 0});
  ASSERT_FALSE(cage->m_Children.empty());
  ASSERT_FALSE(grass->m_Children.empty());
  auto* caged = static_cast<Warrior*>(cage->m_Children[0].Get());
  auto* hidden = static_cast<Warrior*>(grass->m_Children[0].Get());
  cage->ApplyDamage(100000, nullptr, 0);
  hidden->Activation(true);
  Warrior* units[] = {caged, hidden};
  float top[] = {kGroundY, kGroundY};
  int frames[] = {0, 0};
  Step();
  for (int f = 0; f < 300; ++f) {
    for (int i = 0; i < 2; ++i) {
      if (units[i]->GetStatesValue() != Warrior::States::Jump) continue;
      ++frames[i];
      top[i] = std::max(top[i], units[i]->position().y);
    }
    Step();
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "cage" : "grass");
    EXPECT_GT(frames[i], 10);
    EXPECT_GT(top[i], kGroundY + 5);
    EXPECT_LT(frames[i], 120);  // and lands
  }
}

// A finished animation leads on by its name alone, whatever state the unit is in by then.
TEST_F(UnitStateRulesTest, ACompletionLeadsOnInWhateverStateTheUnitIs) {
  auto* archer = Enemy<Archer>("Prefabs/Enemies/Enemy102", 60);
  auto* knight = Enemy<Knight>("Prefabs/Enemies/Enemy103", 120);
  auto* ogre = Enemy<OrgeWizard>("Prefabs/Enemies/Enemy112", 180);
  auto* troll = Enemy<TrollWizard>("Prefabs/Enemies/Enemy123", 240);
  Step(2);
  archer->HandleAnimationComplete(archer->m_Aim);
  EXPECT_EQ(archer->GetStates(), Archer::States::Shoot);
  knight->ChangeStatus(Knight::States::Walk);
  knight->HandleAnimationComplete(knight->m_Ready);
  EXPECT_EQ(knight->GetStates(), Knight::States::Charge);
  knight->chargeStatus->IsMoving = false;
  knight->ChangeStatus(Knight::States::Walk);
  knight->HandleAnimationComplete(knight->m_Hit);
  EXPECT_EQ(knight->GetStates(), Knight::States::Breath);
  ogre->ChangeStatus(OrgeWizard::States::Walk);
  ogre->HandleAnimationComplete(ogre->m_Chant);
  EXPECT_EQ(ogre->GetStates(), OrgeWizard::States::Release);
  ogre->ChangeStatus(OrgeWizard::States::Idle);
  ogre->HandleAnimationComplete(ogre->m_Release);
  EXPECT_EQ(ogre->GetStates(), OrgeWizard::States::Walk);
  troll->ChangeStatus(TrollWizard::States::Idle);
  troll->HandleAnimationComplete(troll->m_Attack);
  EXPECT_EQ(troll->GetStates(), TrollWizard::States::Walk);
  troll->HandleAnimationComplete(troll->m_Chant);
  EXPECT_EQ(troll->GetStates(), TrollWizard::States::Release);
}

// An enemy warrior that finds a target from Idle in mid-air is still put on the ground that frame.
TEST_F(UnitStateRulesTest, AWarriorFindingATargetFromIdleStillDropsToTheGround) {
  Warrior* w = Enemy("Prefabs/Enemies/Enemy101", 60);
  Step(30);
  SoldierAt(10101, 50);
  w->ChangeStatus(Warrior::States::Idle);
  w->gameObject()->transform().setPosition({60, kGroundY + 20, 0});
  ASSERT_GT(w->position().y, kGroundY + 10);
  Step();
  EXPECT_EQ(w->GetStatesValue(), Warrior::States::Run);
  EXPECT_LT(w->position().y, kGroundY + 1);
}

// The archer's wider upward spread is for any live target off the ground, not only one above it.
TEST_F(UnitStateRulesTest, AnArchersAimSpreadsUpwardsForATargetOffTheGroundAtItsOwnHeight) {
  auto* archer = SoldierAt<Archer>(10102, 0);
  Step(2);
  archer->m_Accuracy = 0;
  Actor* floating = Body(40);
  floating->gameObject()->transform().setPosition({40, archer->position().y, 0});
  ASSERT_FALSE(floating->IsGrounded());
  archer->FindTargets(false, 0, 1, false);
  ASSERT_EQ(archer->GetTarget(0), floating);
  engine::Random::SetRawSource([] { return ~uint64_t{0}; });  // every draw at the top of its range
  const float airborne = archer->GetShootInfo(floating->position()).ShootRotation.z;
  archer->SetTarget(0, nullptr);
  const float none = archer->GetShootInfo(floating->position()).ShootRotation.z;
  engine::Random::SetRawSource(nullptr);
  EXPECT_NEAR(airborne - none, 5, 0.05f);  // +10 at most instead of +5
}

// A knock that plays the idle animation the archer already shows does not restart it.
TEST_F(UnitStateRulesTest, AnArcherKnockedWhileIdlingKeepsItsIdleRunning) {
  auto* archer = Enemy<Archer>("Prefabs/Enemies/Enemy102", 60);
  Step(30);
  archer->ChangeStatus(Archer::States::Idle);
  Step(5);
  engine::TrackEntry* before = archer->SkeletonAnimation()->state().GetCurrent(0);
  ASSERT_TRUE(before);
  ASSERT_EQ(before->animationName(), archer->m_Idle);
  archer->ApplyDamage(1, nullptr, archer->weight * 0.5f);
  ASSERT_EQ(archer->GetStates(), Archer::States::GotHit);
  engine::TrackEntry* after = archer->SkeletonAnimation()->state().GetCurrent(0);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(after->loop);
}

// The knight that starts its charge from Walk still takes that frame's step.
TEST_F(UnitStateRulesTest, AKnightMovesInTheFrameItStartsItsCharge) {
  auto* knight = SoldierAt<Knight>(10103, 0);
  Step(30);
  knight->ChangeStatus(Knight::States::Walk);
  knight->StatusOf<KnightStatus::WalkStatus>(Knight::States::Walk)->speed = 30;
  Body(40);
  knight->ResetCoolDown();
  const float x0 = knight->position().x;
  Step();
  EXPECT_EQ(knight->GetStates(), Knight::States::Ready);
  EXPECT_NEAR(knight->position().x - x0, 30 * kFrame, 0.01f);
}

// Every type but the axe troll cries out as it dies.
TEST_F(UnitStateRulesTest, TheAxeTrollDiesWithoutADeathCry) {
  auto* troll = Enemy<TrollWarrior>("Prefabs/Enemies/Enemy121", 60);
  Warrior* goblin = Enemy("Prefabs/Enemies/Enemy101", 120);
  Step(30);
  const std::shared_ptr<engine::AudioClip> cry = engine::AudioClip::Silent("dead", 0.2f);
  for (UnitBase* u : {static_cast<UnitBase*>(troll), static_cast<UnitBase*>(goblin)}) {
    u->m_DeadClip = engine::Ref<engine::AudioClip>(cry.get());
    const uint32_t sounds = AudioManager::NextSoundId();
    u->ApplyDamage(1000000, nullptr, 0);
    EXPECT_TRUE(u->dead);
    EXPECT_EQ(AudioManager::NextSoundId() - sounds, u == troll ? 0u : 1u);
  }
}

// The knight and the ogre warrior, killed by a blow without force, fall where they stand and an
// enemy one still leaves its loot there.
TEST_F(UnitStateRulesTest, AKnightOrOgreKilledWithoutForceStillLeavesItsLoot) {
  sm->BonusPrefabs.Set(1, const_cast<engine::GameObject*>(Prefab("Prefabs/Items/Gold")));
  for (const char* path : {"Prefabs/Enemies/Enemy103", "Prefabs/Enemies/Enemy111"}) {
    SCOPED_TRACE(path);
    Actor* unit = Enemy<Actor>(path, 60);
    Step(30);
    const size_t before = pool->BonusPool().size();
    unit->ApplyDamage(100000000, nullptr, 0);
    Step(5);
    EXPECT_TRUE(unit->dead);
    EXPECT_GT(pool->BonusPool().size(), before);
    unit->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace units_test
