// The units' pooled projectiles and the lob solver, on plain targets: the arrow sticks in the
// first body its step crosses and stays 15 s of real time; the stone strikes each body once and
// flies on, telling its thrower only of the first; the bolt stops at the first; the wave knocks by
// weight until its strength is spent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/units/projectiles/lob_solver.h"
#include "game/units/projectiles/projectiles.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

struct LobCase {
  const char* what;
  engine::Vector2 d;
  LobRules rules;
  float degrees, speed;
};

// r is pinned (rMin = rMax) and the nudge is 0, so the solver's arithmetic shows.
TEST(LobSolverTest, AnglesAndSpeedsOfTheLob) {
  auto pinned = [](float r, float range, float vmax, float floor = 0) {
    LobRules rules;
    rules.rMin = rules.rMax = r;
    rules.range = range;
    rules.vmax = vmax;
    rules.minSpeedRate = floor;
    rules.spreadMin = rules.spreadMax = 0;
    return rules;
  };
  const LobCase cases[] = {
      // A javelin throw at 100 ahead at hand height, k 0.8, attack radius 160: 45 degrees at 100.
      {"javelin", {100, 0}, pinned(0.8f, 160, 120), 45, 100},
      // A level target at the archer's attack radius: 90 r.
      {"archer level", {50, 0}, pinned(0.2f, 50, 1000), 18, BallisticSpeed({50, 0}, 18, 1000)},
      // Stronger than the thrower can: cut to vmax.
      {"cut", {300, 0}, pinned(0.2f, 300, 30), 18, 30},
      // Weaker than a fifth of vmax (the archer's floor): raised to it.
      {"floor", {2, 0}, pinned(0.2f, 2, 100, 0.2f), 18, 20},
      // Straight up from the release point: 90 degrees, and only the archer's floor gives it a speed.
      {"above", {0, 10}, pinned(0.2f, 10, 50, 0.2f), 90, 10},
  };
  for (const LobCase& c : cases) {
    const LobShot shot = SolveLob(c.d, 1, c.rules);
    EXPECT_NEAR(shot.degrees, c.degrees, 0.01f) << c.what;
    EXPECT_NEAR(shot.speed, c.speed, 0.01f) << c.what;
  }
}

TEST(LobSolverTest, NoRangeAndNoDistanceAreSafe) {
  LobRules rules;
  rules.range = 0;
  rules.vmax = 40;
  const LobShot far = SolveLob({30, 5}, 1, rules);
  EXPECT_TRUE(std::isfinite(far.degrees));
  EXPECT_EQ(far.speed, 40);  // a range of 0 takes the steepest throw
  rules.range = 50;
  const LobShot none = SolveLob({0, 0}, -1, rules);
  EXPECT_TRUE(std::isfinite(none.degrees) && std::isfinite(none.speed));
}

class ProjectileKitTest : public UnitFixture {
 protected:
  using stage_test::StageFixture::Enemy;  // plain bodies placed by hand
  void SetUp() override {
    UnitFixture::SetUp();
    thrower = Enemy(-100);  // a plain unit of the player's camp throws
    thrower->side = Side::Justice;
    sm->Enemies.clear();
  }
  template <class P>
  P* Launch(engine::Vector3 from, engine::Vector3 velocity, float damage = 10) {
    auto* p = scene.CreateObject("Projectile")->AddComponent<P>();
    p->Initialize(damage, 5, from, velocity, sm, thrower);
    return p;
  }
  Actor* thrower = nullptr;
};

// The owner tells its kills and first strikes; a plain Actor keeps count here.
class Counting : public engine::ComponentOf<Counting, Actor> {
 public:
  static constexpr const char* kTypeName = "Counting";
  int firstStrikes = 0;
  void GotHitTarget(AttackableObject*) override { ++firstStrikes; }
};

TEST_F(ProjectileKitTest, AnArrowSticksInTheFirstBodyItCrossesAndIsFreedAfterFifteenRealSeconds) {
  Actor* a = Enemy(10);
  Actor* b = Enemy(12);
  a->m_BodyTransform = a->gameObject();  // a body to stick in
  Arrow* arrow = Launch<Arrow>({0, kGroundY + 3, 0}, {300, 0, 0});
  Step(3);
  EXPECT_EQ(arrow->States(), Arrow::ArrowStates::Hitting);
  EXPECT_LT(a->currentHp, a->maxHp);
  EXPECT_EQ(b->currentHp, b->maxHp);  // the first in list order takes it, not both
  // Frozen time: the stuck arrow's stay runs on the real clock.
  engine::Time::setTimeScale(0);
  Step(60 * 14);
  EXPECT_EQ(arrow->States(), Arrow::ArrowStates::Hitting);
  Step(60 * 2);
  EXPECT_EQ(arrow->States(), Arrow::ArrowStates::Unused);
  engine::Time::setTimeScale(1);
}

// The content pack's arrow has a shaft and a head: once it sticks, both are drawn only outside
// sprite masks, sorted where it stuck (behind a body, just over the aircraft, in its place in the
// ground); reused, it flies whole at its own orders again.
TEST_F(ProjectileKitTest, EverySpriteOfAStuckArrowHidesInsideMasksUntilItFliesAgain) {
  Actor* body = Enemy(10);
  body->m_BodyTransform = body->gameObject();
  engine::GameObject* planeObject = scene.CreateObject("Plane");
  engine::GameObject* planeMask = scene.CreateObject("Mask", planeObject);
  auto* plane = planeObject->AddComponent<Plane>();
  plane->Width = plane->Height = 10;
  plane->IsInit = true;
  plane->m_SpriteMask = planeMask;
  plane->setEnabled(false);
  planeObject->transform().setPosition({-50, 40, 0});
  sm->SetPlane(plane);
  struct Case {
    const char* what;
    Side camp;
    engine::Vector3 from, velocity;
    int shaftOrder, headOrder;
    const engine::Transform* parent;
  };
  const Case cases[] = {
      {"in a body", Side::Justice, {0, kGroundY + 3, 0}, {300, 0, 0}, -1, 0, &body->gameObject()->transform()},
      {"in the aircraft", Side::Evil, {-60, 43, 0}, {300, 0, 0}, 1, 2, &planeMask->transform()},
      {"in the ground", Side::Justice, {-30, kGroundY + 2, 0}, {0, -200, 0}, 25, 26, nullptr},
  };
  auto* arrow = engine::Instantiate(*Prefab("Prefabs/Pool/Arrow"), engine::Vector3{}, engine::Vector3{})->GetComponent<Arrow>();
  const auto sprites = arrow->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
  ASSERT_EQ(sprites.size(), 2u);
  bool first = true;
  for (const Case& c : cases) {
    thrower->side = c.camp;
    if (first) arrow->Initialize(10, 5, c.from, c.velocity, sm, thrower);
    else arrow->Reuse(10, 5, c.from, c.velocity, thrower);
    first = false;
    for (const engine::SpriteRenderer* r : sprites) EXPECT_EQ(r->maskInteraction, engine::SpriteMaskInteraction::None) << c.what;
    EXPECT_EQ(sprites[0]->sortingOrder, 25) << c.what << ": flies at its own orders";
    Step(3);
    ASSERT_EQ(arrow->States(), Arrow::ArrowStates::Hitting) << c.what;
    for (const engine::SpriteRenderer* r : sprites)
      EXPECT_EQ(r->maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask) << c.what;
    EXPECT_EQ(sprites[0]->sortingOrder, c.shaftOrder) << c.what;
    EXPECT_EQ(sprites[1]->sortingOrder, c.headOrder) << c.what;
    EXPECT_EQ(arrow->gameObject()->transform().parent(), c.parent) << c.what;
    arrow->Hide();
  }
}

TEST_F(ProjectileKitTest, AFrozenArrowKeepsItsHeading) {
  Arrow* arrow = Launch<Arrow>({0, 0, 0}, {30, 30, 0});
  Step(1);
  const float heading = arrow->gameObject()->transform().eulerAngles().z;
  EXPECT_GT(heading, 30);
  engine::Time::setTimeScale(0);
  Step(5);
  EXPECT_FLOAT_EQ(arrow->gameObject()->transform().eulerAngles().z, heading);
  EXPECT_EQ(arrow->States(), Arrow::ArrowStates::Shooting);
  engine::Time::setTimeScale(1);
}

TEST_F(ProjectileKitTest, AStoneStrikesEachBodyOnceAndTellsItsThrowerOfTheFirstOnly) {
  auto* owner = scene.CreateObject("Ogre")->AddComponent<Counting>();
  owner->side = Side::Justice;
  thrower = owner;
  Actor* line[] = {Enemy(10), Enemy(14), Enemy(18)};
  Stone* stone = Launch<Stone>({0, kGroundY + 3, 0}, {400, 0, 0});
  Step(6);
  for (Actor* u : line) EXPECT_EQ(u->currentHp, u->maxHp - 10) << "each struck once with the whole damage";
  EXPECT_EQ(owner->firstStrikes, 1);
  EXPECT_EQ(stone->CollidedIds().size(), 3u);
}

TEST_F(ProjectileKitTest, ABoltStopsAtTheFirstBodyAndIsFreedAfterFourSeconds) {
  Actor* a = Enemy(10);
  Actor* b = Enemy(14);
  TrollWizardBullet* bolt = Launch<TrollWizardBullet>({0, kGroundY + 3, 0}, {80, 0, 0});
  Step(20);
  EXPECT_LT(a->currentHp, a->maxHp);
  EXPECT_EQ(b->currentHp, b->maxHp);
  EXPECT_EQ(bolt->States(), TrollWizardBullet::WizardBulletStates::Hitting);
  Step(60 * 4 + 5);
  EXPECT_EQ(bolt->States(), TrollWizardBullet::WizardBulletStates::Unused);
}

TEST_F(ProjectileKitTest, ABoltThatFliesPastEverythingStopsBeyondTheScreen) {
  TrollWizardBullet* bolt = Launch<TrollWizardBullet>({0, 20, 0}, {-400, 0, 0});
  Step(40);
  EXPECT_NE(bolt->States(), TrollWizardBullet::WizardBulletStates::Shooting);
}

// The flame's particles start turned to the heading; a leftward bolt mirrors them.
TEST_F(ProjectileKitTest, ABoltTurnsItsFlameToItsHeading) {
  struct Case {
    engine::Vector3 velocity;
    float degrees;
    bool mirrored;
  };
  const Case cases[] = {{{80, 0, 0}, 0, false},      {{0, 80, 0}, -90, false}, {{80, 80, 0}, -45, false},
                        {{-80, 0, 0}, 0, true},      {{-80, 80, 0}, -45, true}, {{-80, -80, 0}, -315, true},
                        {{0, -80, 0}, -270, true}};
  for (const Case& c : cases) {
    engine::GameObject* fire = scene.CreateObject("Fire");
    engine::GameObject* flame = scene.CreateObject("Flame");
    flame->transform().SetParent(&fire->transform(), false);
    auto* particles = flame->AddComponent<engine::ParticleSystem>();
    fire->SetActive(false);
    auto* bolt = scene.CreateObject("Projectile")->AddComponent<TrollWizardBullet>();
    bolt->m_FireObj = fire;
    bolt->Initialize(10, 5, {0, 40, 0}, c.velocity, sm, thrower);
    SCOPED_TRACE(testing::Message() << "velocity " << c.velocity.x << ", " << c.velocity.y);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_NEAR(particles->startRotation, c.degrees * engine::kPi / 180, 1e-4);
    EXPECT_EQ(flame->transform().localScale().x < 0, c.mirrored);
  }
}

struct WaveCase {
  float weight;
  float damage;
};

TEST_F(ProjectileKitTest, TheWaveStrikesByWeightOnceEachUntilItsStrengthIsSpent) {
  // W 10 takes 25, W 100 takes 70 (both through the armour-free plain body).
  for (const WaveCase c : {WaveCase{10, 25}, WaveCase{100, 70}}) {
    Actor* u = Enemy(20);
    u->weight = c.weight;
    auto* wave = scene.CreateObject("Wave")->AddComponent<SeismicWave>();
    wave->Initialize(80, 100, 0, {0, kGroundY, 0}, SeismicWave::Direction::Right, sm, thrower);
    Step(60);
    EXPECT_EQ(u->maxHp - u->currentHp, c.damage) << c.weight;
    sm->Enemies.clear();
  }
  // Strength 1000, 30 a strike: 32 strikes for certain, never more than 34.
  for (int i = 0; i < 40; ++i) Enemy(10 + 0.01f * static_cast<float>(i))->maxHp = 1e6f;
  auto* wave = scene.CreateObject("Wave")->AddComponent<SeismicWave>();
  wave->Initialize(80, 100, 0, {0, kGroundY, 0}, SeismicWave::Direction::Right, sm, thrower);
  Step(60);
  EXPECT_GE(wave->collidedIds.size(), 32u);
  EXPECT_LE(wave->collidedIds.size(), 34u);
  EXPECT_EQ(wave->States(), SeismicWave::SeismicWaveStates::Unused);
}

}  // namespace
}  // namespace units_test
