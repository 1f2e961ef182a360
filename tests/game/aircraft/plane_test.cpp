/*
 * Flies one aircraft through a small battle scene and checks how it steers, shoots, collects,
 * takes hits, breaks down, crashes and leaves. Most tests place it with Flying, then hold keys or
 * call the aircraft directly, and let Step or Frames pass time before they read the result. Some
 * effects are due at once and are read before any step, others need time to pass. The aircraft
 * shares the battle, camera, panel and fault slots with the test, so these are checked too. The
 * table of fault draws is tested without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/aircraft/plane_stones.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "game/units/base/actor_talking.h"
#include "tests/game/aircraft/plane_fixture.h"

namespace aircraft_test {
namespace {

using S = Plane::PlaneStates;
using W = Plane::PlaneWeaponTypes;

class PlaneTest : public PlaneFixture {};

TEST_F(PlaneTest, FliesInFromTheLeftAndThenStartsTheCamera) {
  StartPlay();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->states, S::ShowUp);
  EXPECT_FLOAT_EQ(plane->position().x, -110);
  EXPECT_FLOAT_EQ(plane->maxHp, 800);  // aircraft 1 at level 0
  // The way in runs from x -110 to 0, so it takes 110 / kShowUpSpeed seconds. The test stops 0.1 s
  // short of that and then steps 0.2 s, which puts the arrival between the two looks.
  Step(110.0f / Plane::kShowUpSpeed - 0.1f);
  EXPECT_EQ(plane->states, S::ShowUp);
  EXPECT_NE(camera->States(), CameraController::CameraStates::Moving);
  Step(0.2f);
  EXPECT_EQ(plane->states, S::Controlled);
  EXPECT_EQ(camera->States(), CameraController::CameraStates::Moving);
}

TEST_F(PlaneTest, TheKeysSteerInEightDirectionsLeftAndUpWinning) {
  struct Case {
    bool l, r, u, d;
    float deg, angle;
    bool steers;
  };
  // Columns are the four keys, the heading in degrees, the tilt, and whether the stick counts as
  // held. The tilt follows up and down alone: 45 straight up, 22.5 on a diagonal to either side.
  // All four keys together give 135, as left beats right and up beats down.
  const Case cases[] = {{1, 0, 1, 0, 135, 22.5f, true}, {1, 0, 0, 0, 180, 0, true},  {1, 0, 0, 1, 225, -22.5f, true},
                        {0, 1, 1, 0, 45, 22.5f, true},  {0, 1, 0, 1, 315, -22.5f, true}, {0, 1, 0, 0, 0, 0, true},
                        {0, 0, 1, 0, 90, 45, true},     {0, 0, 0, 1, 270, -45, true},  {1, 1, 1, 1, 135, 22.5f, true},
                        {0, 0, 0, 0, 0, 0, false}};
  for (const Case& c : cases) {
    Keys(c.l, c.r, c.u, c.d);
    Frames(1, kDt);
    EXPECT_EQ(panel->DirectionControlled(), c.steers) << c.deg;
    EXPECT_FLOAT_EQ(panel->Angle(), c.angle) << c.deg;
    if (!c.steers) continue;
    EXPECT_NEAR(panel->Direction().x, std::cos(c.deg * 3.14159265f / 180), 1e-5f) << c.deg;
    EXPECT_NEAR(panel->Direction().y, std::sin(c.deg * 3.14159265f / 180), 1e-5f) << c.deg;
  }
}

TEST_F(PlaneTest, HeldKeysMoveTheAircraftInsideTheCamerasWindowAndUnderTheTop) {
  Flying({0, 10, 0});
  Keys(false, true, true, false);
  Step(3);
  // The window moves with the camera, so the limit is added to the camera's x as it is after the
  // step.
  EXPECT_FLOAT_EQ(plane->position().x, CameraX() + plane->FrontLimit());
  EXPECT_FLOAT_EQ(plane->position().y, plane->TopLimit());
  EXPECT_GT(plane->GetEulerRoll(), 0);  // climbing noses up
  Keys(true, false, false, false);
  Step(4);
  EXPECT_FLOAT_EQ(plane->position().x, CameraX() + plane->BackLimit());
  Keys(false, false, false, false);
  Step(1);
  EXPECT_FLOAT_EQ(plane->GetEulerRoll(), 0);  // released, the roll eases back to level
}

TEST_F(PlaneTest, EachWeaponFiresAtItsEnergyLevelsInterval) {
  struct Case {
    W weapon;
    int level;
    float interval;
  };
  for (const Case c : {Case{W::CobblestoneMachineGun, 0, 0.2f}, Case{W::CobblestoneMachineGun, 2, 0.05f}, Case{W::Cannon, 1, 0.5f},
                       Case{W::ExplosionTyre, 0, 1.5f}}) {
    // Builds a new scene for each case, so pools, energy and shot times do not carry over. The
    // last scene is left for gtest's own TearDown.
    StageFixture::TearDown();
    SetUp();
    Flying({0, 40, 0});
    plane->SwitchWeapon(c.weapon);
    plane->SetEnergyLevel(c.level);
    int shots = 0;
    double last = plane->LastShootBulletTime();
    const int frames = static_cast<int>(3.0f / kDt);
    for (int i = 0; i < frames; ++i) {
      Frames(1, kDt);
      // A shot is seen as a change of the last shot time, so one frame counts as one shot at most.
      // That is why the expected count below never uses an interval shorter than a frame.
      if (plane->LastShootBulletTime() != last) ++shots, last = plane->LastShootBulletTime();
    }
    // For the cannon, 3 s at 0.5 s gives 6 shots with a tolerance of 6 * 0.15 + 1 = 1.9, so 5 to 7
    // pass.
    EXPECT_NEAR(shots, 3.0f / std::max(c.interval, kDt), 3.0f / c.interval * 0.15f + 1) << static_cast<int>(c.weapon) << " lv " << c.level;
    EXPECT_FALSE(plane->Pool(c.weapon).empty());
    EXPECT_FALSE(plane->Pool(W::Air2Air).empty());  // the air-to-air shot is always on
  }
}

TEST_F(PlaneTest, TheCannonFiresTwoShellsAndTheyExplodeOnTheGround) {
  Flying({0, 0, 0});
  plane->SwitchWeapon(W::Cannon);
  plane->ShootPlaneBullet();
  // Read before any frame runs, so the two shells come from this one call and not from automatic
  // fire.
  EXPECT_EQ(Live(W::Cannon), 2);
  Actor* near = Enemy(60);  // the slow shell (the aircraft's own speed) lands about here
  Step(3);
  EXPECT_LT(near->currentHp, 100);
  EXPECT_GE(plane->Pool(W::Cannon).size(), 2u);
}

TEST_F(PlaneTest, StonesFlyNearlyLevelAndStrikeTheEnemyBeforeANeutralBesideIt) {
  Flying({0, 10, 0});
  plane->autoFire = false;
  Actor* enemy = Enemy(30);
  // Lifted to just under the aircraft's height, into the path of nearly level stones, and at the
  // very spot where the neutral is placed.
  enemy->gameObject()->transform().setPosition({30, 8, 0});
  Actor* neutral = Neutral(30, 8);
  plane->SwitchWeapon(W::CobblestoneMachineGun);
  auto flying = [&] {
    std::vector<const StoneShot*> out;
    for (const PlaneShootObject* shot : plane->Pool(W::CobblestoneMachineGun))
      if (shot->States() != PlaneShootObject::PlaneShootObjectStates::Unused) out.push_back(dynamic_cast<const StoneShot*>(shot));
    return out;
  };
  for (int shot = 0; shot < 8; ++shot) {
    // Pool entries are reused, so a new stone cannot be told by its place in the pool. Comparing
    // the stones in flight before and after the call leaves the ones just launched.
    const std::vector<const StoneShot*> before = flying();
    plane->ShootCobblestones();
    for (const StoneShot* stone : flying()) {
      if (!stone || std::find(before.begin(), before.end(), stone) != before.end()) continue;
      const float degrees = std::atan2(stone->velocity.y, stone->velocity.x) * 57.29578f;
      EXPECT_TRUE(degrees >= -6.01f && degrees <= 5.01f) << "launched at " << degrees;
    }
    Step(0.05f);
  }
  Step(1);
  EXPECT_LT(enemy->currentHp, 100);
  EXPECT_EQ(neutral->currentHp, 100) << "the enemy in the same place is struck instead";
}

TEST_F(PlaneTest, ATyreFallsRollsRamsAndItsBlastSparesNeutrals) {
  Flying({0, 10, 0});
  plane->autoFire = false;
  plane->SwitchWeapon(W::ExplosionTyre);
  Actor* first = Enemy(30);
  Actor* second = Enemy(31);
  // Stands between the two enemies, so a blast that reaches the second one covers the neutral as
  // well.
  Actor* neutral = Neutral(30.5f, kGroundTop);
  plane->ShootExplosionTyresEx();
  ASSERT_EQ(Live(W::ExplosionTyre), 1);
  const PlaneShootObject* tyre = plane->Pool(W::ExplosionTyre)[0];
  float lowest = 100;
  // Follows the tyre for up to 3 s (60 steps of 0.05) and ends early once it is Unused, since its
  // position then says nothing about the roll.
  for (int i = 0; i < 60 && tyre->States() != PlaneShootObject::PlaneShootObjectStates::Unused; ++i) {
    Step(0.05f);
    lowest = std::min(lowest, tyre->gameObject()->transform().position().y);
  }
  EXPECT_LT(lowest, kGroundTop + 4) << "it came down to the ground";
  EXPECT_LT(first->currentHp, 100);
  EXPECT_LT(second->currentHp, 100) << "the blast reaches beyond the one it rammed";
  EXPECT_EQ(neutral->currentHp, 100);
}

TEST_F(PlaneTest, GroundContactBouncesBackToTheMiddleLineAtNoCost) {
  Flying({0, kGroundTop + 8, 0});
  const float hp = plane->currentHp;
  Keys(false, false, false, true);
  Step(0.2f);
  Keys(false, false, false, false);
  EXPECT_EQ(plane->states, S::Bounce);
  Step(2);
  EXPECT_EQ(plane->states, S::Controlled);
  EXPECT_NEAR(plane->position().y, Cfg::PlaneMiddleLine, 0.01f);
  EXPECT_FLOAT_EQ(plane->currentHp, hp);
}

// Puts a resting bonus at a given spot. The position is set after Show, so the spot holds whatever
// Show does with it.
Bonus* PlaceBonus(PlaneFixture& f, engine::Scene& scene, Bonus::BonusType type, int weapon, engine::Vector3 at) {
  engine::GameObject* go = scene.CreateObject("Bonus");
  auto* b = go->AddComponent<Bonus>();
  b->m_BonusType = type;
  b->m_WeaponType = weapon;
  b->Show(at, 0, nullptr);
  go->transform().setPosition(at);
  b->ChangeStatus(Bonus::BonusStates::Idle);
  (void)f;
  return b;
}

TEST_F(PlaneTest, ACrateAndABarrelOnThePathAreCollected) {
  Flying({0, 10, 0});
  Bonus* crate = PlaceBonus(*this, scene, Bonus::BonusType::Weapon, 0, {15, 9, 0});
  Bonus* barrel = PlaceBonus(*this, scene, Bonus::BonusType::Barrel, 0, {30, 9, 0});
  crate->Show(sm);
  barrel->Show(sm);
  crate->gameObject()->transform().setPosition({15, 9, 0});
  barrel->gameObject()->transform().setPosition({30, 9, 0});
  crate->ChangeStatus(Bonus::BonusStates::Idle);
  barrel->ChangeStatus(Bonus::BonusStates::Idle);
  // A collected bonus leaves this list, so finding it empty at the end proves that both were
  // picked up.
  sm->Bonuses = {crate, barrel};
  Keys(false, true, false, false);
  Step(1);
  EXPECT_EQ(plane->CurrentAttackType(), W::Cannon);
  EXPECT_EQ(plane->EnergyLevel, 1);
  EXPECT_TRUE(sm->Bonuses.empty());
  EXPECT_EQ(panel->WeaponShown(), static_cast<int>(W::Cannon));
}

TEST_F(PlaneTest, ARamHitsTheEnemyFirstThenTheAircraftWithKnockBack) {
  Flying({0, kGroundTop + 10, 0});
  plane->autoFire = false;
  Actor* e = Enemy(8);
  e->weight = 100;
  e->m_AtkValue = 20;
  Keys(false, true, false, false);
  // One frame only, so the sums below cover a single exchange of blows.
  Frames(1, kDt);
  // Both blows are weight * CollisionRatio * attack, less the other side's armour. The enemy's is
  // 100 * CollisionRatio * 20, and its own hit points stop at 0.
  const float blow = plane->weight * Cfg::CollisionRatio * plane->Attack();
  EXPECT_FLOAT_EQ(e->currentHp, std::max(0.0f, 100 - (blow - e->armor)));
  EXPECT_FLOAT_EQ(plane->currentHp, 800 - (100 * Cfg::CollisionRatio * 20 - plane->armor));
  EXPECT_EQ(plane->states, S::GotHit);
}

TEST_F(PlaneTest, HitsCostAtLeastOnePointAndPushTheAircraftAway) {
  Flying({0, 20, 0});
  plane->ApplyDamage(1, nullptr, 40);  // 1 against armour 10
  EXPECT_FLOAT_EQ(plane->currentHp, 799);
  EXPECT_EQ(plane->states, S::GotHit);
  Step(1);
  // The push of 40 counts for 0.15 s: 40 * 0.15 = 6, so the aircraft goes from 20 to 14.
  EXPECT_NEAR(plane->position().y, 20 - 40 * 0.15f, 0.01f);  // no source, above the middle line: down
  EXPECT_EQ(plane->states, S::Controlled);
  plane->ChangeStatus(S::Bounce, 5.0f);
  plane->ApplyDamage(50, nullptr, 40);  // in a bounce: hit points only
  // Armour 10 takes the 50 down to 40, and 799 - 40 = 759.
  EXPECT_FLOAT_EQ(plane->currentHp, 759);
  EXPECT_EQ(plane->states, S::Bounce);
}

TEST_F(PlaneTest, AFaultDrainsEscalatesWhenNeglectedAndIsRepairedByTapsOnItsSlot) {
  Flying({0, 20, 0});
  auto fault = PlaneFault::Make(plane, Plane::WingSmoke);
  // The fault is entered by hand in the slot, the list and the bit mask. All three must agree, as
  // the end of the test expects all three to be cleared.
  ASSERT_TRUE(faults->BindHandler(fault.get()));
  plane->faults.push_back(fault);
  plane->currentFault |= Plane::WingSmoke;
  faults->Show();
  EXPECT_FLOAT_EQ(plane->speedScale, 0.5f);
  // The 130 points take 130 / 25 = 5.2 s, so 5.3 s is just past the escalation.
  Step(5.3f);  // 30 down to -100 at 25 a second
  EXPECT_EQ(fault->CurrentLevel(), 2);
  EXPECT_FLOAT_EQ(plane->currentHp, 750);
  EXPECT_TRUE(faults->Handler(0).LongBarShown());
  // Taps through the slot's button, as a player makes them.
  for (int i = 0; i < 20 && !fault->Repaired(); ++i) faults->Handler(0).btn.Get()->Press();
  EXPECT_TRUE(fault->Repaired());
  EXPECT_FLOAT_EQ(plane->speedScale, 1);
  // The speed comes back with the repair itself, but the list, the mask and the slot are checked
  // after this wait.
  Step(0.6f);
  EXPECT_TRUE(plane->faults.empty());
  EXPECT_EQ(plane->currentFault, 0);
  EXPECT_FALSE(faults->Shown());
  EXPECT_EQ(faults->HandlingCount(), 0);
}

TEST_F(PlaneTest, NoFaultIsDrawnWhileFaultsAreOffForTheBattle) {
  // Without the second argument Flying leaves faults off for the battle.
  Flying({0, 20, 0});
  plane->GenerateFault();
  EXPECT_TRUE(plane->faults.empty());
  EXPECT_FALSE(faults->Shown());
}

TEST_F(PlaneTest, DeathFallsCrashesAndEndsTheBattleInOverOnce) {
  Flying({0, 10, 0});
  plane->ApplyDamage(100000, nullptr, 0);
  EXPECT_EQ(plane->states, S::Dying);
  // dead is set as soon as the fall begins, while the state stays Dying until the crash; code that
  // needs the wreck must look at the state.
  EXPECT_TRUE(plane->dead);
  plane->ApplyDamage(100000, nullptr, 0);  // already going down: ignored
  EXPECT_EQ(plane->states, S::Dying);
  Step(3);
  EXPECT_EQ(plane->states, S::Dead);
  EXPECT_EQ(sm->States(), StageManager::StageManagerStates::Over);
}

TEST_F(PlaneTest, AClearFliesTheAircraftOutInvincibleAndEndsInFinish) {
  Flying({0, 30, 0});
  // The camera's change of state sends the aircraft out within the same call, as no step runs
  // before the checks.
  camera->ChangeStatus(CameraController::CameraStates::GameComplete);
  EXPECT_EQ(plane->states, S::GoOut);
  EXPECT_TRUE(plane->IsInvincible());
  Step(6);
  EXPECT_EQ(plane->states, S::Idle);
  EXPECT_NEAR(plane->position().y, Cfg::PlaneMiddleLine, 0.01f);
  EXPECT_EQ(sm->States(), StageManager::StageManagerStates::Finish);
}

// The bubble hangs towards the middle of the screen: under the aircraft in the top half, over it
// in the bottom half, on the side nearer the centre.
TEST_F(PlaneTest, ATalkOpensTheBubbleOnTheSideFacingTheScreensMiddleAndEndTalkClosesIt) {
  Flying();
  engine::GameObject* bubble = scene.CreateObject("Talk");
  bubble->transform().SetParent(&plane->gameObject()->transform(), false);
  ActorTalking* talk = bubble->AddComponent<ActorTalking>();
  talk->m_LeftPos = {-4, 5, 0};
  talk->m_RightPos = {4, 5, 0};
  talk->m_BottomLeftPos = {-4, -4, 0};
  talk->m_BottomRightPos = {4, -4, 0};
  plane->m_Talking = talk;
  // With the camera at 100, x 110 is right of the middle and 90 left of it. The last case sits
  // exactly in the middle and counts as right and top, so it gets the bottom left place.
  SetCameraX(100);
  struct Case {
    engine::Vector3 at, side;
  } cases[] = {{{110, 10, 0}, talk->m_BottomLeftPos},
               {{110, -10, 0}, talk->m_LeftPos},
               {{90, 10, 0}, talk->m_BottomRightPos},
               {{90, -10, 0}, talk->m_RightPos},
               {{100, 0, 0}, talk->m_BottomLeftPos}};
  for (const Case& c : cases) {
    plane->gameObject()->transform().setPosition(c.at);
    plane->CustomEvents_BeginTalk("跟我来!");
    EXPECT_TRUE(bubble->activeSelf()) << c.at.x << "," << c.at.y;
    EXPECT_EQ(bubble->transform().localPosition(), c.side) << c.at.x << "," << c.at.y;
    plane->CustomEvents_EndTalk();
    EXPECT_FALSE(bubble->activeSelf());
  }
}

}  // namespace
}  // namespace aircraft_test

namespace aircraft_test {
namespace {

TEST(PlaneFaultDrawTest, TheFirstFaultAlwaysHasAKindAndLaterOnesOftenNone) {
  // With no fault active the 260 values split into 0 to 100, 101 to 200, 201 to 250 and 251 to
  // 259, which leaves no value without a kind.
  EXPECT_EQ(Plane::FaultDrawTotal(0), 260);
  const struct {
    uint8_t active;
    int a;
    Plane::FaultTypes kind;
  } cases[] = {{0, 0, Plane::WeaponSmoke},  {0, 100, Plane::WeaponSmoke}, {0, 101, Plane::WingSmoke}, {0, 200, Plane::WingSmoke},
               {0, 201, Plane::Fire},       {0, 250, Plane::Fire},        {0, 251, Plane::LoseControl}, {0, 259, Plane::LoseControl},
               {Plane::WeaponSmoke, 100, Plane::WingSmoke}, {Plane::WeaponSmoke, 101, Plane::Fire},
               {Plane::WeaponSmoke, 151, Plane::LoseControl}, {Plane::WeaponSmoke, 160, Plane::LoseControl},
               {Plane::WeaponSmoke, 161, Plane::Normal},  {Plane::WeaponSmoke, 419, Plane::Normal}};
  for (const auto& c : cases) EXPECT_EQ(Plane::DrawFault(c.active, c.a), c.kind) << int(c.active) << " " << c.a;
  // An active kind drops out and its share closes up, so the remaining kinds end at 160. The
  // values 161 to 419 then give Normal, 259 of 420, so more than half of these draws bring no
  // fault.
  EXPECT_EQ(Plane::FaultDrawTotal(Plane::WeaponSmoke), 420);
}

class PlaneFaultTest : public PlaneFixture {};

TEST_F(PlaneFaultTest, HitsDrawFaultsIntoTheSlotsAtMostThreeAndTheFirstRepairEndsTheGuide) {
  Flying({0, 20, 0}, /*faultsOn=*/true);
  EXPECT_TRUE(sm->FaultEnabled());
  EXPECT_TRUE(sm->FirstFault());
  // Later draws often give none, so three faults can take many more than three calls.
  for (int i = 0; i < 200 && plane->faults.size() < 3; ++i) plane->GenerateFault();
  ASSERT_EQ(plane->faults.size(), 3u);
  EXPECT_TRUE(faults->Shown());
  EXPECT_EQ(faults->HandlingCount(), 3);
  EXPECT_TRUE(faults->Handler(0).FingerVisible() || !faults->Handler(0).finger);  // the guide points at the slot
  plane->GenerateFault();
  EXPECT_EQ(plane->faults.size(), 3u);  // no fourth
  // The middle slot is repaired, which leaves a bound slot on both sides of it.
  for (int i = 0; i < 10; ++i) faults->Handler(1).btn.Get()->Press();
  EXPECT_FALSE(sm->FirstFault());  // the first repair ended the guide
  Step(0.6f);
  EXPECT_EQ(plane->faults.size(), 2u);
  // The slot stays empty although two faults remain: the others do not move up into it.
  EXPECT_FALSE(faults->Handler(1).IsBound());
}

}  // namespace
}  // namespace aircraft_test
