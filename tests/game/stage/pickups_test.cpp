// Pick-ups, the bonus balloon and crates: gold homes in and is banked once, a lifted barrel is
// caught by a balloon and paid once when the aircraft flies into it, a crate gives its buff once.
// The crates and the balloon are the game's own templates, figures and sounds included.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "game/aircraft/plane.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "tests/game/stage/world_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kGroundTop = -30;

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
    engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
    engine::GameObject* ground = scene.CreateObject("Ground");
    ground->layer = engine::Layers::kGround;
    ground->transform().setPosition({0, kGroundTop - 5, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100000, 10, 1};
  }
  // An object of one of the game's templates, in the test scene.
  engine::GameObject* FromTemplate(const std::string& path) {
    engine::Ref<engine::GameObject> t = engine::Resources::Load<engine::GameObject>(path);
    EXPECT_TRUE(t.Get()) << path;
    return t ? engine::Instantiate(*t.Get()) : nullptr;
  }
  Airdrop* Crate(const std::string& path) {
    engine::GameObject* go = FromTemplate(path);
    Airdrop* crate = go ? go->GetComponent<Airdrop>() : nullptr;
    if (crate) crate->Initialize(sm);
    return crate;
  }
  static std::string Playing(engine::SkeletonAnimation* figure) {
    engine::TrackEntry* e = figure ? figure->state().GetCurrent(0) : nullptr;
    return e ? e->animationName() : "";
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
    b->m_AbsorbAudio = engine::AudioClip::Silent("collected", 0.2f);
    return b;
  }
  Plane* plane = nullptr;
  std::unique_ptr<engine::GameObject> balloonTemplate;
};

TEST_F(PickupTest, GoldRisesHomesInAndIsBankedOnce) {
  Bonus* gold = Pickup(Bonus::BonusType::Gold, {40, 0, 0}, 2.9f);
  gold->Show({40, 0, 0}, 90, sm);
  const uint32_t sounds = AudioManager::NextSoundId();
  EXPECT_EQ(gold->States(), Bonus::BonusStates::Rising);
  Frames(2, 1.0f / 60);
  EXPECT_EQ(sm->GoldValue, 0);
  Frames(240, 1.0f / 60);
  EXPECT_EQ(gold->States(), Bonus::BonusStates::Unused);
  EXPECT_EQ(sm->GoldValue, 2);  // the fraction is dropped
  gold->Absorb();
  Frames(10, 1.0f / 60);
  EXPECT_EQ(sm->GoldValue, 2);
  EXPECT_EQ(AudioManager::NextSoundId(), sounds + 1);  // its sound once, on collection
}

// Gold flies on to an aircraft that is falling (its dead flag set); only the wreck stops it.
TEST_F(PickupTest, GoldHomesInOnAFallingAircraftAndHoversOnceItHasCrashed) {
  struct Case {
    Plane::PlaneStates state;
    bool banked;
  };
  for (const Case c : {Case{Plane::PlaneStates::Dying, true}, Case{Plane::PlaneStates::Dead, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    sm->GoldValue = 0;
    plane->dead = true;
    plane->states = c.state;
    Bonus* gold = Pickup(Bonus::BonusType::Gold, {40, 0, 0}, 3);
    gold->Show({40, 0, 0}, 90, sm);
    Frames(240, kFrame);
    EXPECT_EQ(sm->GoldValue, c.banked ? 3 : 0);
    EXPECT_EQ(gold->States() == Bonus::BonusStates::Unused, c.banked);
    gold->gameObject()->SetActive(false);
  }
}

// A balloon's legs aim into the box above the camera, wherever the camera stands.
TEST_F(PickupTest, ABalloonsLegsAimAboveTheCamerasHeight) {
  engine::Transform& cam = camera->gameObject()->transform();
  cam.setPosition({cam.position().x, 100, cam.position().z});
  const float x = cam.position().x;
  Bonus* weapon = Pickup(Bonus::BonusType::Weapon, {x, 95, 0});
  weapon->Show({x, 95, 0}, 90, sm);
  ASSERT_TRUE(weapon->CreateBalloon());
  BonusBalloon* balloon = weapon->Balloon();
  const float start = balloon->position().y;
  EXPECT_NEAR(start, 105, 1);
  float lowest = start;
  for (int i = 0; i < 90; ++i) {
    Frames(1, kFrame);
    lowest = std::min(lowest, balloon->position().y);
  }
  EXPECT_GT(lowest, 100);
  EXPECT_GT(balloon->position().y, start);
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
  const uint32_t sounds = AudioManager::NextSoundId();
  const engine::Vector3 at = barrel->gameObject()->transform().position();
  plane->gameObject()->transform().setPosition(at);
  EXPECT_TRUE(barrel->IsPlaneCollided(at.x - 6, at.y, at.x + 6, at.y + 4));
  barrel->Absorb();  // the aircraft's touch, twice in a row
  barrel->Absorb();
  EXPECT_EQ(plane->EnergyLevel, before + 1);
  EXPECT_EQ(AudioManager::NextSoundId(), sounds + 1);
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

// The game's balloon: shot down, it lets its pick-up go, plays its death and sound, and falls at
// 50 units/s until the death has played; then it leaves the view, free for the pool.
TEST_F(PickupTest, ABalloonShotDownFallsUnderGravityUntilItsDeathEnds) {
  engine::Ref<engine::GameObject> balloonPrefab = engine::Resources::Load<engine::GameObject>("Prefabs/Pool/BonusBalloon");
  ASSERT_TRUE(balloonPrefab);
  pool->m_BonusBalloonPrefab = balloonPrefab;
  Bonus* barrel = Pickup(Bonus::BonusType::Barrel, {30, 20, 0});
  barrel->Show({30, 20, 0}, 90, sm);
  ASSERT_TRUE(barrel->CreateBalloon());
  BonusBalloon* balloon = barrel->Balloon();
  auto* figure = balloon->GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(balloon->m_ItemParent);
  EXPECT_EQ(barrel->gameObject()->transform().parent(), &balloon->m_ItemParent->transform());
  EXPECT_EQ(Playing(figure), "idle");
  Frames(10, kFrame);

  const uint32_t sounds = AudioManager::NextSoundId();
  balloon->ApplyDamage(100000, nullptr, 10);
  EXPECT_EQ(balloon->States(), BonusBalloon::BalloonStates::Dead);
  EXPECT_EQ(Playing(figure), "dead");
  EXPECT_EQ(AudioManager::NextSoundId(), sounds + 1);  // it bursts
  EXPECT_EQ(barrel->gameObject()->transform().parent(), nullptr);
  EXPECT_EQ(barrel->States(), Bonus::BonusStates::Animating);

  const float y0 = balloon->position().y;
  Frames(30, kFrame);
  EXPECT_NEAR(balloon->position().y, y0 - 25, 0.5f);
  EXPECT_TRUE(balloon->gameObject()->activeSelf());
  const float duration = figure->state().GetCurrent(0)->animation().duration;
  Frames(static_cast<int>(std::ceil((duration - 0.5f) / kFrame)) + 2, kFrame);
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  EXPECT_NEAR(balloon->position().y, y0 - 50 * duration, 2.0f);
}

TEST_F(PickupTest, ACrateOpensItsChuteFallsAndLandsAtTheCrateDepthThenWaits) {
  Airdrop* crate = Crate("Prefabs/Items/Airdrop_Invincible");
  ASSERT_TRUE(crate);
  auto* figure = crate->GetComponent<engine::SkeletonAnimation>();
  const uint32_t sounds = AudioManager::NextSoundId();
  crate->Show({50, 20, 7});
  EXPECT_EQ(crate->gameObject()->transform().position().z, -1);
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Open);
  EXPECT_EQ(Playing(figure), "open");
  EXPECT_EQ(AudioManager::NextSoundId(), sounds + 1);  // the chute's sound

  // The chute opens on the way down, then the crate falls at its drop speed.
  Frames(6, kFrame);
  EXPECT_LT(crate->gameObject()->transform().position().y, 20);
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Open);
  Frames(24, kFrame);
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Fall);
  EXPECT_EQ(Playing(figure), "fall");

  for (int i = 0; i < 60 * 10 && crate->States() == Airdrop::AirdropStates::Fall; ++i) Frames(1, kFrame);
  const engine::Transform& t = crate->gameObject()->transform();
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Land);
  EXPECT_EQ(Playing(figure), "land");
  EXPECT_FLOAT_EQ(t.position().y, kGroundTop);
  EXPECT_EQ(t.position().z, -1);
  EXPECT_FLOAT_EQ(t.eulerAngles().z, 0);  // flat ground: upright
  Frames(30, kFrame);
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Idle);
  EXPECT_EQ(Playing(figure), "idle");
}

TEST_F(PickupTest, ACrateThatMeetsTheGroundWhileItsChuteOpensLandsAtOnce) {
  Airdrop* crate = Crate("Prefabs/Items/Airdrop_Recure");
  ASSERT_TRUE(crate);
  crate->Show({10, kGroundTop + 1, 0});
  std::set<Airdrop::AirdropStates> seen;
  for (int i = 0; i < 60; ++i) {
    Frames(1, kFrame);
    seen.insert(crate->States());
  }
  EXPECT_FALSE(seen.count(Airdrop::AirdropStates::Fall));
  EXPECT_TRUE(seen.count(Airdrop::AirdropStates::Land));
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Idle);
}

// The turn that stands a crate square on the ground it meets, by the ground's normal.
TEST_F(PickupTest, ACrateStandsSquareOnASlope) {
  const float s = std::sqrt(0.5f);
  struct Case {
    engine::Vector3 normal;
    float degrees;
  } cases[] = {
      {{0, 1, 0}, 0},                       // flat
      {{-s, s, 0}, 45},                     // rising to the right: turned counter-clockwise
      {{0.5f, std::sqrt(0.75f), 0}, -30},   // falling to the right
      {{0, 3, 0}, 0},                       // the length of the normal does not matter
      {{0, 0, 0}, 0},                       // no normal: upright
  };
  for (const Case& c : cases) EXPECT_NEAR(Airdrop::SquareOn(c.normal), c.degrees, 1e-3f) << c.normal.x << "," << c.normal.y;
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
  crate->m_AbsorbClip = engine::AudioClip::Silent("taken", 0.2f);
  const uint32_t sounds = AudioManager::NextSoundId();
  crate->DoEffect(taker);
  crate->DoEffect(taker);
  EXPECT_EQ(AudioManager::NextSoundId(), sounds + 1);  // taken once, heard once
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(a->buffs.size(), 1u);
  EXPECT_EQ(b->buffs.size(), 1u);
  EXPECT_TRUE(taker->buffs.empty());
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Unused);
}

}  // namespace

namespace {

// A crate set up and shown in one call; once spent (here taken through Pick) nothing touches it.
TEST_F(PickupTest, ACrateSetUpAtAPlaceIsTakenThroughPickAndThenTouchesNothing) {
  engine::GameObject* go = scene.CreateObject("Crate");
  Airdrop* crate = go->AddComponent<Airdrop>();
  crate->m_BuffType = BuffTypes::IncreaseForce;
  crate->m_BuffTarget = BuffTargets::SingleSoldier;
  crate->m_Duration = 5;
  crate->m_Amount = 0.3f;
  crate->Initialize(sm, {50, 20, 7});
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Open);
  EXPECT_EQ(go->transform().position(), (engine::Vector3{50, 20, Airdrop::kDepth}));
  Actor* taker = Unit(10101, 50, Side::Justice);
  EXPECT_TRUE(crate->IsCollided(48, 18, 52, 22, taker));
  crate->Pick(taker);
  EXPECT_EQ(taker->buffs.size(), 1u);
  EXPECT_EQ(crate->States(), Airdrop::AirdropStates::Unused);
  EXPECT_FALSE(crate->IsCollided(48, 18, 52, 22, taker)) << "a spent crate";
}

}  // namespace
