// The flyers in a battle: the balloon's zig-zag, shove and sinking with its riders, the bird's
// rams and charge, and the flying weapons' flight and first air target.
#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "game/units/flyers/enemy_balloon.h"
#include "game/units/flyers/enemy_bird.h"
#include "game/units/flyers/fly_weapon.h"
#include "tests/game/units/structures_fixture.h"

namespace structures_test {
namespace {

using BalloonStates = EnemyBalloon::EnemyBalloonStates;
using BirdStates = EnemyBird::EnemyBirdStates;

class FlyersTest : public StructuresFixture {};

TEST_F(FlyersTest, ABalloonZigZagsRightInsideItsBandStartingDownwards) {
  EnemyBalloon* balloon = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {0, 27, 0});
  const float h = balloon->Height;
  ASSERT_GT(h, 0);
  ASSERT_LT(h, 27);
  Step();
  EXPECT_LT(balloon->position().y, 27);
  EXPECT_GT(balloon->position().x, 0);
  float low = 100, high = -100;
  for (int i = 0; i < 60 * 20; ++i) {
    Step();
    low = std::min(low, balloon->position().y);
    high = std::max(high, balloon->position().y);
  }
  const float perFrame = balloon->Speed() * kFrame;
  EXPECT_NEAR(low, h, perFrame * 1.5f);
  EXPECT_NEAR(high, Cfg::HalfScreenUnitsHeight - h, perFrame * 1.5f);
  EXPECT_NEAR(balloon->position().x, balloon->Speed() * (20 + kFrame), 0.5f);
}

TEST_F(FlyersTest, AHitShovesABalloonAwayFromTheShooterAndASecondOneDuringTheShoveOnlyCostsHitPoints) {
  EnemyBalloon* balloon = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {0, 27, 0});
  engine::GameObject* shooter = scene.CreateObject("Shooter");
  shooter->transform().setPosition({-40, 27, balloon->position().z});
  auto* source = shooter->AddComponent<Actor>();
  balloon->ApplyDamage(10, source, 20);
  ASSERT_EQ(balloon->GetStates(), BalloonStates::GotHit);
  const float hp = balloon->CurrentHp();
  balloon->ApplyDamage(10, source, 20);
  EXPECT_LT(balloon->CurrentHp(), hp);
  Step(15);  // 0.25 s at 120 units/s: the whole 30 units (1.5 x 20)
  EXPECT_NEAR(balloon->position().x, 30, 0.01f);
  EXPECT_NEAR(balloon->position().y, 27, 0.01f);
  Step();
  EXPECT_EQ(balloon->GetStates(), BalloonStates::Move);

  // A blast below-left shoves it along the line from the blast, up and to the right; leaving the
  // band ends the shove at once.
  const engine::Vector3 at = balloon->position();
  balloon->ExplodeDamage(10, 20, at - engine::Vector3{3, 4, 0}, nullptr);
  Step(5);
  EXPECT_NEAR(balloon->position().x - at.x, 0.6f * 10, 0.01f);
  EXPECT_NEAR(balloon->position().y - at.y, 0.8f * 10, 0.01f);
  balloon->gameObject()->transform().setPosition({0, Cfg::HalfScreenUnitsHeight - balloon->Height - 1, 0});
  balloon->ApplyDamage(1, nullptr, 20);  // straight up, with no shooter
  Step(2);
  EXPECT_EQ(balloon->GetStates(), BalloonStates::Move);
}

TEST_F(FlyersTest, ADeadBalloonLetsItsRiderDownDropsItsLootOnceAndSinksUntilItsDeathAnimationEnds) {
  EnemyBalloon* balloon = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {0, 27, 0});
  ASSERT_EQ(balloon->m_Children.size(), 1u);
  Actor* rider = balloon->m_Children[0].Get();
  EXPECT_TRUE(Listed(sm->Enemies, rider));
  balloon->ApplyDamage(100000, nullptr, 0);
  EXPECT_EQ(balloon->GetStates(), BalloonStates::Dead);
  EXPECT_TRUE(balloon->dead);
  EXPECT_EQ(rider->gameObject()->transform().parent(), nullptr);
  const float y = balloon->position().y;
  Step(30);
  EXPECT_NEAR(balloon->position().y, y - 50 * 30 * kFrame, 0.01f);

  // High above the ground the sinking ends with the death animation, wherever the wreck is then.
  EnemyBalloon* high = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {60, 200, 0});
  high->ApplyDamage(100000, nullptr, 0);
  const engine::Animation* down = high->SkeletonAnimation()->skeletonData()->FindAnimation(high->m_Dead);
  ASSERT_NE(down, nullptr);
  const float sink = 50 * down->duration;
  ASSERT_GT(sink, 0);
  Step(60 * 3);
  const float rest = high->position().y;
  Step(30);
  EXPECT_FLOAT_EQ(high->position().y, rest);
  EXPECT_NEAR(rest, 200 - sink, 1.0f);
}

// How far below its origin a figure reaches at rest (the balloon's basket).
float LowestPoint(const EnemyBalloon& balloon) {
  float low = 0;
  for (const engine::BoneData& b : balloon.SkeletonAnimation()->skeletonData()->bones())
    if (b.shape.Drawable() && b.shape.type != engine::ShapeType::Polygon) low = std::min(low, b.y + b.shape.box.y);
  return low;
}

// A shot-down balloon's wreck lands: its basket comes to rest on the ground, however high it was
// shot in its band, and stays there.
TEST_F(FlyersTest, AShotDownBalloonComesToRestWithItsBasketOnTheGround) {
  for (float above : {20.0f, 44.0f, 70.0f}) {
    EnemyBalloon* balloon = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {above * 3, kGroundY + above, 0});
    balloon->ApplyDamage(100000, nullptr, 0);
    Step(60 * 3);
    const engine::CharacterController* body = balloon->CharacterController();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isGrounded()) << above;
    EXPECT_NEAR(balloon->position().y + LowestPoint(*balloon), kGroundY, 0.05f) << above;
  }
}

TEST_F(FlyersTest, ABirdRamsTheFirstSoldierOnItsWayAndBothSidesTakeTheRam) {
  EnemyBird* bird = Place<EnemyBird>("Prefabs/Enemies/Enemy301", {40, kGroundY + 6, 0});
  ASSERT_EQ(bird->GetDirection(), -1);  // faces and flies left, against the scroll
  Warrior* soldier = SoldierAt(10101, 20);
  const float soldierHp = soldier->CurrentHp(), birdHp = bird->CurrentHp();
  for (int i = 0; i < 60 && bird->CurrentHp() == birdHp; ++i) Step();
  // The bird (weight 30, attack 2) deals 60; the soldier (weight 40, attack 5) returns 30.
  EXPECT_LT(soldier->CurrentHp(), soldierHp);
  EXPECT_FLOAT_EQ(bird->CurrentHp(), birdHp - 40 * 0.15f * 5);
  EXPECT_LT(bird->position().x, 40);
}

TEST_F(FlyersTest, AChargerAimsAtTheAircraftAheadWithinItsAlertDistanceAndChargesAlongThatLine) {
  EnemyBird* bird = Place<EnemyBird>("Prefabs/Enemies/Enemy305", {100, 20, 0});
  ASSERT_TRUE(bird->IsCharge());
  // Behind it, or ahead beyond its alert distance (90): nothing.
  Plane* plane = AircraftAt({140, 20, 0});
  Step(5);
  EXPECT_EQ(bird->GetStates(), BirdStates::Fly);
  plane->gameObject()->transform().setPosition({bird->position().x - 95, 20, 0});
  Step(1);
  EXPECT_EQ(bird->GetStates(), BirdStates::Fly);
  const engine::Vector3 p = bird->position();
  plane->gameObject()->transform().setPosition({p.x - 60, p.y - 45, 0});  // 75 away, down-left
  Step(1);
  ASSERT_EQ(bird->GetStates(), BirdStates::Ready);
  EXPECT_NEAR(bird->mTargetDirction.x, -0.8f, 0.02f);
  EXPECT_NEAR(bird->mTargetDirction.y, -0.6f, 0.02f);
  // The wind-up holds it in place, then it charges at its top speed along the fixed line.
  const engine::Vector3 held = bird->position();
  Step(20);
  EXPECT_EQ(bird->position().x, held.x);
  for (int i = 0; i < 60 && bird->GetStates() == BirdStates::Ready; ++i) Step();
  ASSERT_EQ(bird->GetStates(), BirdStates::Charge);
  const engine::Vector3 from = bird->position();
  plane->gameObject()->transform().setPosition({-500, 40, 0});  // it is never re-aimed
  Step(10);
  const engine::Vector3 d = bird->position() - from;
  EXPECT_NEAR(d.x, bird->mTargetDirction.x * bird->MaxSpeed() * 10 * kFrame, 0.01f);
  EXPECT_NEAR(d.y, bird->mTargetDirction.y * bird->MaxSpeed() * 10 * kFrame, 0.01f);
  // A charging bird is not pushed by hits.
  bird->ApplyDamage(1, plane, 1000);
  EXPECT_EQ(bird->GetStates(), BirdStates::Charge);
}

TEST_F(FlyersTest, ABlastPushesABirdTenTimesFartherThanAShotOfTheSameForce) {
  for (const bool blast : {false, true}) {
    EnemyBird* bird = Place<EnemyBird>("Prefabs/Enemies/Enemy301", {0, 20, 0});
    bird->m_Speed = 0;  // hold it still apart from the push
    const engine::Vector3 at = bird->position();
    if (blast) bird->ExplodeDamage(1, 20, at - engine::Vector3{0, 5, 0}, nullptr);
    else bird->ApplyDamage(1, nullptr, 20);
    ASSERT_EQ(bird->GetStates(), BirdStates::GotHit);
    for (int i = 0; i < 60 && bird->GetStates() == BirdStates::GotHit; ++i) Step();
    EXPECT_NEAR(bird->position().y - at.y, blast ? 30 : 3, 0.01f) << blast;
  }
}

TEST_F(FlyersTest, FlyingWeaponsFlyAlongTheirPlacementAngleAndPassThroughSoldiersAndEachOther) {
  FlyWeapon* bolt = Place<FlyWeapon>("Prefabs/Enemies/Enemy401", {100, 0, 0});
  FlyWeapon* spear = Place<FlyWeapon>("Prefabs/Enemies/Enemy402", {-100, 0, 0}, 180);
  FlyWeapon* falling = Place<FlyWeapon>("Prefabs/Enemies/Enemy402", {0, 40, 0}, 90);
  SoldierAt(10101, 60)->gameObject()->transform().setPosition({60, -3, 0});  // in the bolt's path
  Step(30);
  EXPECT_NEAR(bolt->position().x, 100 - 120 * 0.5f, 0.01f);
  EXPECT_NEAR(spear->position().x, -100 + 150 * 0.5f, 0.01f);
  EXPECT_NEAR(spear->gameObject()->transform().localEulerAngles().z, 0, 0.01f);
  EXPECT_NEAR(falling->position().y, 40 - 150 * 0.5f, 0.01f);
  EXPECT_FALSE(bolt->dead);

  // Under gravity a weapon follows the exact parabola, the spear pointing along each step.
  spear->m_IsGravity = true;
  const engine::Vector3 from = spear->position();
  Step(30);
  EXPECT_NEAR(spear->position().x - from.x, 75, 0.01f);
  EXPECT_NEAR(spear->position().y - from.y, -0.5f * 100 * 0.25f, 0.05f);
  EXPECT_NEAR(spear->gameObject()->transform().localEulerAngles().z, std::atan2(-50.0f, 150.0f) * 57.29578f, 0.5f);
  // Nothing hurts them.
  bolt->ApplyDamage(100000, nullptr, 0);
  bolt->ExplodeDamage(100000, 0, bolt->position(), nullptr);
  EXPECT_FLOAT_EQ(bolt->CurrentHp(), bolt->Hp());
  EXPECT_FALSE(bolt->IsCollided(engine::Vector2{0, 0}, engine::Vector2{200, 0}));
}

TEST_F(FlyersTest, ASpearEndsOnTheFirstAirTargetAndStrikesItWithNoShooter) {
  EnemyBalloon* balloon = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {60, 27, 0});
  balloon->m_Speed = 0;
  FlyWeapon* spear = Place<FlyWeapon>("Prefabs/Enemies/Enemy402", {0, 30, 0}, 180);
  for (int i = 0; i < 60 && !spear->dead; ++i) Step();
  ASSERT_TRUE(spear->dead);
  EXPECT_EQ(spear->TargetObj(), balloon);
  EXPECT_FALSE(spear->gameObject()->activeSelf());
  // 6 x 30 x [0.8, 1.2], rounded half to even.
  const float lost = balloon->Hp() - balloon->CurrentHp();
  EXPECT_GE(lost, 144);
  EXPECT_LE(lost, 216);
  EXPECT_EQ(balloon->GetStates(), BalloonStates::GotHit);  // shoved straight up: no shooter
}

TEST_F(FlyersTest, AFireBoltBurstsOnAnEnemyFlyerAndItsBlastHurtsBothCampsNearIt) {
  EnemyBalloon* balloon = Place<EnemyBalloon>("Prefabs/Enemies/Enemy105", {20, kGroundY + 2, 0});
  balloon->m_Speed = 0;
  FlyWeapon* bolt = Place<FlyWeapon>("Prefabs/Enemies/Enemy401", {80, kGroundY + 5, 0});
  Warrior* soldier = SoldierAt(10101, 24);
  const float soldierHp = soldier->CurrentHp();
  for (int i = 0; i < 60 && !bolt->dead; ++i) Step();
  ASSERT_TRUE(bolt->dead);
  EXPECT_EQ(bolt->TargetObj(), balloon);
  EXPECT_LT(soldier->CurrentHp(), soldierHp);
  EXPECT_LT(balloon->CurrentHp(), balloon->Hp());
  EXPECT_FLOAT_EQ(bolt->CurrentHp(), bolt->Hp());
}

}  // namespace
}  // namespace structures_test
