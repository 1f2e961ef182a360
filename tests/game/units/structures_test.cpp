// The road's structures in a battle: the barrel's throw and blast, the cage's release, the
// grass's ambush and pass-on, the barricade's return blow, the tower's riders and the launcher.
#include "game/units/structures/enemy_bucket.h"
#include "game/units/structures/enemy_cage.h"
#include "game/units/structures/enemy_fireworks.h"
#include "game/units/structures/enemy_grass.h"
#include "game/units/structures/enemy_rack.h"
#include "game/units/structures/enemy_watchtower.h"
#include "game/units/types/archer.h"
#include "game/units/types/knight.h"
#include "tests/game/units/structures_fixture.h"

namespace structures_test {
namespace {

using BucketStates = EnemyBucket::EnemyBucketStutes;

class StructuresTest : public StructuresFixture {};

TEST_F(StructuresTest, ABarrelKnockedByABlowFliesUpAndBlowsUpAtItsBombEventHurtingBothCamps) {
  EnemyBucket* barrel = Place<EnemyBucket>("Prefabs/Enemies/Enemy204", {0, kGroundY + 5, 0});
  Step(30);  // sinks onto the ground
  ASSERT_NEAR(barrel->position().y, kGroundY, 0.2f);
  Warrior* soldier = SoldierAt(10101, -6);
  Warrior* enemy = nullptr;
  {
    engine::GameObject* go = engine::Instantiate(*Prefab("Prefabs/Enemies/Enemy101"), engine::Vector3{6, kGroundY, 0}, {});
    enemy = go->GetComponent<Warrior>();
    enemy->InitStageData(sm);
    sm->Enemies.emplace_back(enemy);
    Step(1, 0);
  }

  // A soft blow (below a fifth of its weight, 30) costs hit points but does not move it.
  barrel->ApplyDamage(10, soldier, 5.9f);
  EXPECT_EQ(barrel->GetStates(), BucketStates::Idle);
  EXPECT_FLOAT_EQ(barrel->CurrentHp(), barrel->Hp() - 10);

  // A hard one throws it upwards; it lands and stands again.
  barrel->ApplyDamage(10, soldier, 30);
  ASSERT_EQ(barrel->GetStates(), BucketStates::GotHit);
  Step(3);
  EXPECT_GT(barrel->position().y, kGroundY + 0.5f);
  for (int i = 0; i < 120 && barrel->GetStates() == BucketStates::GotHit; ++i) Step();
  EXPECT_EQ(barrel->GetStates(), BucketStates::Idle);

  // The blow that takes its last hit point, however soft, breaks it; the blast waits for the
  // death animation's bomb event.
  const float soldierHp = soldier->CurrentHp(), enemyHp = enemy->CurrentHp();
  barrel->ApplyDamage(100000, soldier, 0);
  EXPECT_EQ(barrel->GetStates(), BucketStates::Dead);
  EXPECT_TRUE(barrel->dead);
  EXPECT_FLOAT_EQ(soldier->CurrentHp(), soldierHp);
  EXPECT_FLOAT_EQ(enemy->CurrentHp(), enemyHp);
  Step(30);  // the event comes 0.2 s into the death animation
  EXPECT_LT(soldier->CurrentHp(), soldierHp);
  EXPECT_LT(enemy->CurrentHp(), enemyHp);
  EXPECT_TRUE(barrel->m_BlastEffect.Get()->gameObject()->activeSelf());
}

TEST_F(StructuresTest, ABarrelOnAPlatformLandsBackOnItOrFallsOffPastHalfItsWidth) {
  engine::GameObject* deck = scene.CreateObject("Deck");
  deck->transform().setPosition({0, 0, 0});
  // Pushed at 45 degrees by a third of its weight it travels about 1.8 units to the right.
  for (const float x : {2.9f, 3.5f}) {
    EnemyBucket* barrel = Place<EnemyBucket>("Prefabs/Enemies/Enemy204", {x, -1, 0});
    barrel->gameObject()->transform().SetParent(&deck->transform(), true);
    barrel->m_ParentTransform = deck;
    barrel->m_LimitX = 10;
    barrel->m_LimitY = 1;
    barrel->m_IsDownMove = false;
    barrel->ApplyDamage(1, nullptr, 10);  // pushed straight up (no source) by a force of a third of its weight
    for (int i = 0; i < 300 && barrel->GetStates() == BucketStates::GotHit; ++i) Step();
    if (x < 3) {
      EXPECT_FLOAT_EQ(barrel->position().y, -1) << x;
      EXPECT_EQ(barrel->gameObject()->transform().parent(), &deck->transform());
    } else {
      EXPECT_EQ(barrel->gameObject()->transform().parent(), nullptr) << x;
      EXPECT_TRUE(barrel->m_IsDownMove);
      Step(60);
      EXPECT_NEAR(barrel->position().y, kGroundY, 0.2f);
    }
  }
}

TEST_F(StructuresTest, ABrokenCageLetsItsSoldiersJumpIntoTheFirstSquadAfterTheBlowAndDropsItsLootOnce) {
  EnemyCage* cage = Place<EnemyCage>("Prefabs/Enemies/Enemy205Warriors", {20, kGroundY, 0});
  auto& live = sm->GetActorGroupManager().GetActorList();
  ASSERT_EQ(cage->m_Children.size(), 2u);
  EXPECT_TRUE(live.empty());
  for (const auto& held : cage->m_Children) EXPECT_FALSE(static_cast<Warrior*>(held.Get())->IsAction());

  cage->ApplyDamage(100000, nullptr, 0);
  EXPECT_TRUE(cage->dead);
  EXPECT_TRUE(live.empty()) << "the release joins the lists after the blow, not inside it";
  Step();
  ASSERT_EQ(live.size(), 2u);
  for (const auto& held : cage->m_Children) {
    auto* w = static_cast<Warrior*>(held.Get());
    EXPECT_TRUE(w->IsAction());
    EXPECT_EQ(w->GetStatesValue(), Warrior::States::Jump);
    EXPECT_EQ(w->gameObject()->transform().parent(), nullptr);
    EXPECT_EQ(w->GetActorGroup(), sm->GetActorGroupManager().Group1());
  }
  EXPECT_FALSE(Listed(sm->Enemies, live[0].Get()));
  // A second blow on the broken cage changes nothing.
  cage->ApplyDamage(100000, nullptr, 0);
  Step(5);
  EXPECT_EQ(live.size(), 2u);
}

TEST_F(StructuresTest, GrassPassesBlastsOnAndWakesItsHiddenUnitsWhenASoldierOrALowAircraftComesNear) {
  EnemyGrass* blasted = Place<EnemyGrass>("Prefabs/Enemies/Enemy210", {150, kGroundY, 0});
  ASSERT_EQ(blasted->m_Children.size(), 2u);
  auto* hidden = static_cast<Warrior*>(blasted->m_Children[0].Get());
  EXPECT_FALSE(Listed(sm->Enemies, hidden));

  // A direct hit does nothing; a blast reaches the hidden units, who lose no hit points; one
  // stronger than their weight (40) wakes them without a jump.
  blasted->ApplyDamage(1000, nullptr, 1000);
  blasted->ExplodeDamage(1000, 30, blasted->position(), nullptr);
  EXPECT_FALSE(hidden->IsAction());
  EXPECT_FLOAT_EQ(hidden->CurrentHp(), hidden->Hp());
  blasted->ExplodeDamage(1000, 50, blasted->position(), nullptr);
  EXPECT_TRUE(hidden->IsAction());
  EXPECT_FLOAT_EQ(hidden->CurrentHp(), hidden->Hp());
  EXPECT_FALSE(blasted->dead);
  EXPECT_FLOAT_EQ(blasted->CurrentHp(), blasted->Hp());

  // Out of reach on its left (engage 10 + its radius), then just within it.
  EnemyGrass* grass = Place<EnemyGrass>("Prefabs/Enemies/Enemy210", {40, kGroundY, 0});
  const float reach = grass->EngageRange() + grass->Radius;
  Warrior* soldier = SoldierAt(10101, 40 - reach - 0.5f);
  soldier->m_IsAction = false;  // keep it standing where it was put
  Step();
  auto* other = static_cast<Warrior*>(grass->m_Children[1].Get());
  EXPECT_FALSE(other->IsAction());
  soldier->gameObject()->transform().setPosition({40 - reach + 0.5f, kGroundY, 0});
  Step();
  EXPECT_TRUE(grass->dead);
  EXPECT_TRUE(other->IsAction());
  EXPECT_TRUE(Listed(sm->Enemies, other));
  EXPECT_EQ(other->GetStatesValue(), Warrior::States::Jump);
}

TEST_F(StructuresTest, GrassIgnoresAnAircraftAboveItsTopAndWakesForOneBelow) {
  EnemyGrass* grass = Place<EnemyGrass>("Prefabs/Enemies/Enemy211", {40, kGroundY, 0});  // engage 50
  const float top = grass->position().y + grass->Height;
  Plane* plane = AircraftAt({10, top + 0.5f, 0});
  Step(2);
  EXPECT_FALSE(grass->dead);
  plane->gameObject()->transform().setPosition({10, top, 0});
  Step();
  EXPECT_TRUE(grass->dead);
}

TEST_F(StructuresTest, ABarricadeReturnsAKnightsBlowButNotOtherHits) {
  EnemyRack* rack = Place<EnemyRack>("Prefabs/Enemies/Enemy202", {30, kGroundY, 0});
  Knight* knight = SoldierAt<Knight>(10103, 20);
  Warrior* warrior = SoldierAt(10101, 22);
  ASSERT_TRUE(knight && warrior);
  const float knightHp = knight->CurrentHp(), warriorHp = warrior->CurrentHp();
  rack->ApplyDamage(50, knight, 30);
  EXPECT_FLOAT_EQ(knight->CurrentHp(), knightHp - (50 - knight->Armor()));
  EXPECT_FLOAT_EQ(rack->CurrentHp(), rack->Hp() - 50);
  rack->ApplyDamage(50, warrior, 30);
  rack->ExplodeDamage(50, 30, rack->position(), knight);
  EXPECT_FLOAT_EQ(warrior->CurrentHp(), warriorHp);
  EXPECT_FLOAT_EQ(knight->CurrentHp(), knightHp - (50 - knight->Armor()));
  rack->ApplyDamage(100000, nullptr, 0);
  EXPECT_TRUE(rack->dead);
}

// Notes whether its carrier already counted as dead when it was told of the carrier's death.
class CarrierProbe : public engine::ComponentOf<CarrierProbe, Actor> {
 public:
  static constexpr const char* kTypeName = "CarrierProbe";
  void ParentDead() override {
    ++told;
    carrierWasDead = carrier->dead;
  }
  AttackableObject* carrier = nullptr;
  int told = 0;
  bool carrierWasDead = true;
};

TEST_F(StructuresTest, ATowersRidersAreListedAtOnceAndToldOfItsDeathBeforeItCountsAsDead) {
  EnemyWatchtower* tower = Place<EnemyWatchtower>("Prefabs/Enemies/Enemy203", {30, kGroundY, 0});
  ASSERT_EQ(tower->m_Children.size(), 2u);
  for (const auto& rider : tower->m_Children) EXPECT_TRUE(Listed(sm->Enemies, rider.Get()));
  // A knock throws a rider up and 4 units along: it lands back on the deck, not on the ground
  // below. One twice as hard throws the other past the deck's edge (9 out), down to the ground.
  auto* archer = static_cast<Archer*>(tower->m_Children[0].Get());
  auto* thrown = static_cast<Archer*>(tower->m_Children[1].Get());
  const float deckY = archer->position().y;
  archer->ApplyDamage(1, nullptr, archer->weight / 2);
  thrown->ApplyDamage(1, nullptr, thrown->weight);
  Step(90);
  EXPECT_NEAR(archer->position().y, deckY, 0.01f);
  EXPECT_EQ(archer->m_ParentTransform.Get(), tower->gameObject());
  EXPECT_EQ(thrown->m_ParentTransform.Get(), nullptr);
  EXPECT_NEAR(thrown->position().y, kGroundY, 0.5f);
  auto* probe = scene.CreateObject("Probe")->AddComponent<CarrierProbe>();
  probe->carrier = tower;
  tower->m_Children.emplace_back(probe);

  tower->ApplyDamage(100000, nullptr, 0);
  EXPECT_TRUE(tower->dead);
  EXPECT_EQ(probe->told, 1);
  EXPECT_FALSE(probe->carrierWasDead);
  EXPECT_EQ(archer->gameObject()->transform().parent(), nullptr);
  tower->DestroyObj();
  EXPECT_EQ(probe->told, 1);

  // Removing a standing tower leaves its riders in the scene.
  EnemyWatchtower* second = Place<EnemyWatchtower>("Prefabs/Enemies/Enemy203", {60, kGroundY, 0});
  Actor* rider = second->m_Children[0].Get();
  second->DestroyObj();
  Step();
  EXPECT_TRUE(rider->IsAlive());
  EXPECT_EQ(rider->gameObject()->transform().parent(), nullptr);
}

TEST_F(StructuresTest, ALauncherFiresForEverOnceItHasSeenATargetAndItsRocketsBurstNearTheAircraft) {
  using S = EnemyFireworks::EnemyFireworksStutes;
  EnemyFireworks* launcher = Place<EnemyFireworks>("Prefabs/Enemies/Enemy212", {30, kGroundY, 0});
  launcher->ApplyDamage(1000, nullptr, 100);
  launcher->ExplodeDamage(1000, 100, launcher->position(), nullptr);
  EXPECT_FALSE(launcher->IsCollided(engine::Vector2{0, -20}, engine::Vector2{60, -20}));
  Step(10);
  EXPECT_EQ(launcher->GetStates(), S::Idle);

  // The aircraft flies low past it (alert distance 20 plus its radius), right above the rocket.
  engine::GameObject* rocket = launcher->m_ShootEffect.Get();
  Plane* plane = AircraftAt({rocket->transform().position().x, 10, 0});
  plane->gameObject()->transform().setPosition({30, kGroundY + 5, 0});
  Step();
  EXPECT_EQ(launcher->GetStates(), S::Shoot);
  plane->gameObject()->transform().setPosition({rocket->transform().position().x, 10, 0});
  // The launch plays at half speed: 0.8 s; then the rocket rises from height 0 at 30 units/s.
  int frames = 0;
  while (launcher->GetStates() != S::Up && frames < 120) Step(), ++frames;
  ASSERT_EQ(launcher->GetStates(), S::Up);
  EXPECT_NEAR(frames * kFrame, 0.8f, 0.05f);
  EXPECT_FLOAT_EQ(rocket->transform().position().y, 0);
  EXPECT_TRUE(rocket->activeSelf());
  // Within 2 + the aircraft's radius 6 below it: it bursts (8 units below y 10, at y 2).
  while (launcher->GetStates() == S::Up && frames < 240) Step(), ++frames;
  EXPECT_EQ(launcher->GetStates(), S::Shoot);
  EXPECT_FALSE(rocket->activeSelf());
  EXPECT_NEAR(rocket->transform().position().y, 2, 0.6f);
  EXPECT_TRUE(launcher->m_BombEffect.Get()->gameObject()->activeSelf());

  // Gone from range, it still fires every cycle, no sooner than 2 s after each launch began.
  plane->gameObject()->transform().setPosition({-500, 40, 0});
  int ups = 0;
  for (int i = 0; i < 60 * 7; ++i) {
    const S before = launcher->GetStates();
    Step();
    if (before != S::Up && launcher->GetStates() == S::Up) ++ups;
  }
  EXPECT_EQ(ups, 3);
  EXPECT_FLOAT_EQ(launcher->CurrentHp(), launcher->Hp());
}

}  // namespace
}  // namespace structures_test
