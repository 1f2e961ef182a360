// Pick-ups, the bonus balloon and crates: gold homes in and is banked once, a lifted barrel is
// caught by a balloon and paid once when the aircraft flies into it, a crate gives its buff once.
#include <gtest/gtest.h>

#include "game/aircraft/plane.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "tests/game/stage/world_fixture.h"

namespace {

class PickupTest : public world_test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::GameObject* p = scene.CreateObject("Plane");
    p->transform().setPosition({0, 10, 0});
    plane = p->AddComponent<Plane>();
    plane->m_Radius = 6;
    plane->Initialize(nullptr, sm);  // its energy levels come from its fire-interval lists
    plane->setEnabled(false);        // it stands still; the tests move it
    p->transform().setPosition({0, 10, 0});
    sm->SetPlane(plane);
    balloonTemplate = engine::GameObject::CreateTemplate("Balloon");
    balloonTemplate->AddComponent<BonusBalloon>()->m_ConfigID = 201;
    pool->m_BonusBalloonPrefab = balloonTemplate.get();
  }
  Bonus* Pickup(Bonus::BonusType type, engine::Vector3 at, float amount = 0) {
    engine::GameObject* go = scene.CreateObject("Pickup");
    go->transform().setPosition(at);
    Bonus* b = go->AddComponent<Bonus>();
    b->m_BonusType = type;
    b->m_Amount = amount;
    b->m_Radius = 1.5f;
    b->m_Height = 3;
    b->m_Speed = 60;
    return b;
  }
  Plane* plane = nullptr;
  std::unique_ptr<engine::GameObject> balloonTemplate;
};

TEST_F(PickupTest, GoldRisesHomesInAndIsBankedOnce) {
  Bonus* gold = Pickup(Bonus::BonusType::Gold, {40, 0, 0}, 2.9f);
  gold->Show({40, 0, 0}, 90, sm);
  EXPECT_EQ(gold->States(), Bonus::BonusStates::Rising);
  Frames(2, 1.0f / 60);
  EXPECT_EQ(sm->GoldValue, 0);
  Frames(240, 1.0f / 60);
  EXPECT_EQ(gold->States(), Bonus::BonusStates::Unused);
  EXPECT_EQ(sm->GoldValue, 2);  // the fraction is dropped
  gold->Absorb();
  Frames(10, 1.0f / 60);
  EXPECT_EQ(sm->GoldValue, 2);
}

TEST_F(PickupTest, ALiftedBarrelIsCaughtByABalloonAndPaidOnceWhenTheAircraftFliesIntoIt) {
  Bonus* barrel = Pickup(Bonus::BonusType::Barrel, {30, -20, 0});
  barrel->Show({30, -20, 0}, 90, sm);
  sm->Bonuses.emplace_back(barrel);
  ASSERT_TRUE(barrel->Pick(nullptr));
  for (int i = 0; i < 120 && !barrel->Balloon(); ++i) Frames(1, 1.0f / 60);
  BonusBalloon* balloon = barrel->Balloon();
  ASSERT_TRUE(balloon);
  EXPECT_EQ(balloon->States(), BonusBalloon::BalloonStates::Move);
  EXPECT_EQ(barrel->gameObject()->transform().parent(), &balloon->gameObject()->transform());
  EXPECT_EQ(sm->Actors1.size(), 1u);
  Frames(30, 1.0f / 60);

  const int before = plane->EnergyLevel;
  const engine::Vector3 at = barrel->gameObject()->transform().position();
  plane->gameObject()->transform().setPosition(at);
  EXPECT_TRUE(barrel->IsPlaneCollided(at.x - 6, at.y, at.x + 6, at.y + 4));
  barrel->Absorb();  // the aircraft's touch, twice in a row
  barrel->Absorb();
  EXPECT_EQ(plane->EnergyLevel, before + 1);
  EXPECT_EQ(barrel->States(), Bonus::BonusStates::Unused);
  EXPECT_EQ(balloon->States(), BonusBalloon::BalloonStates::Dead);
}

TEST_F(PickupTest, ABalloonShotDownDropsItsPickupAndLeavesAfterItsSeventhLeg) {
  Bonus* weapon = Pickup(Bonus::BonusType::Weapon, {30, 5, 0});
  weapon->Show({30, 5, 0}, 90, sm);
  ASSERT_TRUE(weapon->CreateBalloon());
  BonusBalloon* balloon = weapon->Balloon();
  balloon->ApplyDamage(100000, nullptr, 10);
  EXPECT_EQ(balloon->States(), BonusBalloon::BalloonStates::Dead);
  EXPECT_EQ(weapon->States(), Bonus::BonusStates::Animating);
  EXPECT_EQ(weapon->gameObject()->transform().parent(), nullptr);

  Bonus* other = Pickup(Bonus::BonusType::Weapon, {30, 5, 0});
  other->Show({30, 5, 0}, 90, sm);
  ASSERT_TRUE(other->CreateBalloon());
  EXPECT_EQ(other->Balloon(), balloon);  // the dead one is handed out again
  EXPECT_EQ(balloon->MoveNum(), 1);
  for (int i = 0; i < 60 * 60 && balloon->States() != BonusBalloon::BalloonStates::Leave; ++i) Frames(1, 1.0f / 60);
  EXPECT_EQ(balloon->States(), BonusBalloon::BalloonStates::Leave);
  EXPECT_GT(balloon->MoveNum(), BonusBalloon::kLegs);
}

TEST_F(PickupTest, ACratesBuffIsGivenOnce) {
  engine::GameObject* go = scene.CreateObject("Crate");
  Airdrop* crate = go->AddComponent<Airdrop>();
  crate->m_BuffType = BuffTypes::DecreaseAgility;  // a slowing crate, for the enemies
  crate->m_BuffTarget = BuffTargets::Enemies;
  crate->m_Duration = 5;
  crate->m_Amount = 0.3f;
  crate->Initialize(sm);
  crate->Show({50, 20, 0});
  Actor* a = Unit(101, 40);
  Actor* b = Unit(102, 60);
  Actor* taker = Unit(10101, 45, Side::Justice);
  crate->DoEffect(taker);
  crate->DoEffect(taker);
  EXPECT_EQ(a->buffs.size(), 1u);
  EXPECT_EQ(b->buffs.size(), 1u);
  EXPECT_TRUE(taker->buffs.empty());
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Unused);
}

}  // namespace
