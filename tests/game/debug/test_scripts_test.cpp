/*
 * Runs small debug scripts in an otherwise empty scene, with time and input supplied by the test
 * instead of a real clock and player. A test builds its objects, fills in the scripts' public
 * fields and only then steps the first frame, so the scripts find their settings in place when
 * they start. It then sets keys or the mouse, steps more frames and reads back positions, bones or
 * captured log lines. Scene, input, tween, time and random state is shared by the whole process,
 * so the fixture resets it around the tests.
 */
#include "engine/core/json.h"
#include "game/core/debug/test_scripts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::SceneManager;
using engine::Vector3;

class DebugScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    SceneManager::Reset();
    SceneManager::Register("Test", [](engine::Scene&) {});
    SceneManager::LoadScene("Test");
    // This frame is stepped before the clock, random source and input are reset, so loading the
    // scene leaves no trace in what a test starts with.
    SceneManager::StepFrame();
    engine::Time::Reset();
    engine::Random::Seed(7);
    Input::Reset();
  }
  void TearDown() override {
    // Tweens end first, while the objects they move still exist.
    engine::Tweens::KillAll();
    SceneManager::Reset();
    Input::Reset();
  }
  // One simulated frame of 1/60 s, so 60 calls make a second. Input::BeginFrame comes last: a key
  // set between two calls is still fresh when the next Update reads it. Destroyed objects are
  // flushed only after LateUpdate, when the scripts have finished with them.
  void Frame() {
    engine::Time::BeginFrame(1.0f / 60);
    SceneManager::BeginFrame();
    SceneManager::Update();
    SceneManager::RunRoutines();
    engine::Tweens::Step();
    SceneManager::LateUpdate();
    SceneManager::FlushDestroyed();
    SceneManager::ApplySceneChanges();
    Input::BeginFrame();
  }
};

TEST_F(DebugScriptsTest, TestCameraWritesTheGoldArithmetic) {
  engine::Log::Capture log;
  GameObject::Create("Camera")->AddComponent<TestCamera>();
  Frame();
  // The first line is taken from the script itself, so only its logging is checked, not its text.
  // The 28-digit sums are far beyond 64-bit integers and would show any lost digit.
  const std::vector<std::string> expected = {
      TestCamera::ArithmeticLines()[0],
      "7987654321000000000000000000 + 401379459345 = 7987654321000000401379459345",
      "7987654321000000000000000000 - 401379459345 = 7987654320999999598620540655",
      "32430 * 5 = 162150",
      "432300 * 65 = 28099500",
      "28099500 = 28m",
  };
  EXPECT_EQ(TestCamera::ArithmeticLines(), expected);
  for (const std::string& line : expected) EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(DebugScriptsTest, SpaceKeyShakesTheCameraAndItComesBack) {
  GameObject* go = GameObject::Create("Camera");
  go->AddComponent<TestCamera>();
  Frame();
  Input::SetKey(KeyCode::Space, true);
  Frame();
  Input::SetKey(KeyCode::Space, false);
  bool moved = false;
  // The shake may cross zero on a given frame, so one sighting off the axis in these 20 frames is
  // enough.
  for (int i = 0; i < 20; ++i) {
    Frame();
    moved = moved || go->transform().position().y != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(go->transform().position(), Vector3(0, 0, 0));
}

TEST_F(DebugScriptsTest, LaunchSpeedFormulas) {
  engine::Log::Capture log;
  // Sine and cosine of opposite signs: no real speed.
  EXPECT_EQ(TestShoot::GetSpeed({0, 0, 0}, {10, 0, 0}, 2.0f), 0);
  EXPECT_TRUE(log.Contains("错误"));
  // At 0.5 rad sine times cosine is about 0.4207, which gives roughly 1.93 for GetSpeed and 10.90
  // for GetSpeed2. The two are different formulas and cannot replace each other.
  const float a = 0.5f;
  const float expected = 0.5f * std::sin(a) * std::cos(a) * std::sqrt(20 * std::sin(a) * std::cos(a) * 10);
  EXPECT_FLOAT_EQ(TestShoot::GetSpeed({0, 0, 0}, {10, 0, 0}, a), expected);
  EXPECT_FLOAT_EQ(TestShoot::GetSpeed2({0, 0, 0}, {10, 0, 0}, a), std::sqrt(std::fabs(5 * -10 / (std::cos(a) * std::sin(a)))));
}

TEST_F(DebugScriptsTest, BulletOnTheGroundNeverMovesAndOneInFlightSticksInAnEnemy) {
  GameObject* grounded = GameObject::Create("Grounded");
  grounded->transform().setPosition({5, 0, 0});
  grounded->AddComponent<Bullet>()->target = {50, 0, 0};

  GameObject* enemy = GameObject::Create("Enemy");
  enemy->tag = "Evil";
  enemy->transform().setPosition({8, 0, 0});
  // Tall enough to be hit at whatever height the bullet's arc has reached, and placed between its
  // start at x = 0 and its target at x = 20.
  enemy->AddComponent<engine::BoxCollider>()->size = {4, 200, 1};

  GameObject* flying = GameObject::Create("Flying");
  flying->transform().setPosition({0, 10, 0});
  auto* bullet = flying->AddComponent<Bullet>();
  bullet->target = {20, 10, 0};
  flying->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 1};

  for (int i = 0; i < 120 && !bullet->isCollider; ++i) Frame();
  EXPECT_EQ(grounded->transform().position(), Vector3(5, 0, 0));
  ASSERT_TRUE(bullet->isCollider);
  EXPECT_EQ(flying->transform().parent(), &enemy->transform());
  const Vector3 stuck = flying->transform().position();
  Frame();
  EXPECT_EQ(flying->transform().position(), stuck);
}

TEST_F(DebugScriptsTest, TestMoveWithBothArrowsHeldMovesRightOnly) {
  GameObject* ground = GameObject::Create("Ground");
  ground->layer = engine::Layers::kGround;
  ground->transform().setPosition({0, -1, 0});
  ground->AddComponent<engine::BoxCollider>()->size = {1000, 2, 1};

  GameObject* walker = GameObject::Create("Walker");
  walker->transform().setPosition({0, 1, 0});
  walker->AddComponent<engine::CharacterController>();
  walker->AddComponent<TestMove>();
  Frame();
  Input::SetKey(KeyCode::RightArrow, true);
  Input::SetKey(KeyCode::LeftArrow, true);
  for (int i = 0; i < 30; ++i) Frame();
  // A positive x shows that right wins: cancelling keys would leave 0, and left winning would give
  // a negative value.
  EXPECT_GT(walker->transform().position().x, 0);
  EXPECT_GE(walker->transform().position().y, -0.01f);  // stands on the ground, not through it
}

TEST_F(DebugScriptsTest, ParabolicFliesOnFixedStepsTowardsItsTarget) {
  GameObject* target = GameObject::Create("Target");
  target->transform().setPosition({30, 0, 0});
  GameObject* shell = GameObject::Create("Shell");
  auto* p = shell->AddComponent<Parabolic>();
  p->target = target;
  Frame();
  // Read after a single frame: 1/60 s is shorter than the 0.02 s fixed step, so gravity has not
  // yet reduced the launch speed of 4.905.
  const float v0 = p->verticalSpeed;
  EXPECT_FLOAT_EQ(v0, 9.81f * (30 / 30.0f * 0.5f));
  for (int i = 0; i < 60; ++i) Frame();  // one second: 50 steps of 0.02 s
  // The tolerances allow for about one fixed step: 30 * 0.02 = 0.6 in distance and 9.81 * 0.02 =
  // 0.196 in speed.
  EXPECT_NEAR(shell->transform().position().x, 30, 0.7f);
  EXPECT_NEAR(p->verticalSpeed, v0 - 9.81f * 1.0f, 0.25f);
}

TEST_F(DebugScriptsTest, Test1LogsTheDistance) {
  engine::Log::Capture log;
  GameObject::Create("t")->AddComponent<test1>();
  Frame();
  EXPECT_TRUE(log.Contains("41.146"));
}

}  // namespace

#include "engine/anim/skeleton_animation.h"
#include "engine/render/camera.h"

namespace {

// A skeleton with an arm bone and the two animations the aiming script plays.
std::shared_ptr<const engine::SkeletonData> AimingSkeleton() {
  // The animations have a length but no bone tracks, so any movement of the arm comes from the
  // scripts. The tests' frame counts depend on these lengths.
  return engine::SkeletonData::FromJson(engine::Json::parse(R"({
    "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1, "y": 1 } ],
    "animations": { "aim": { "duration": 0.2 }, "shoot": { "duration": 0.3 } } })"), "aimer");
}

TEST_F(DebugScriptsTest, ClickAimsTheBoneAtThePointerThenShootsAndResets) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().setPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  GameObject* figure = GameObject::Create("Figure");
  figure->transform().setPosition({10, 5, 0});
  auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(AimingSkeleton());
  auto* script = figure->AddComponent<test2>();
  script->aim = "aim";
  script->shoot = "shoot";
  script->boneName = "arm";
  script->camera = camera;
  Frame();
  ASSERT_NE(script->bone, nullptr);

  // The screen point of world (14, 8): 4 and 3 from the figure.
  const Vector3 screen = camera->WorldToScreenPoint({14, 8, 0});
  Input::SetMousePosition({screen.x, screen.y});
  Input::SetMouseButton(0, true);
  Frame();
  Input::SetMouseButton(0, false);
  EXPECT_NEAR(script->bone->x, 4, 0.01f);
  EXPECT_NEAR(script->bone->y, 3, 0.01f);
  EXPECT_EQ(skeleton->state().GetCurrent(0)->animationName(), "aim");
  // Fifteen frames are 0.25 s, enough for the 0.2 s aim to end and the shot to begin. The next 25
  // outlast the 0.3 s shot, after which the script puts the bone at (5, 1.5), not at the
  // skeleton's own (1, 1).
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_TRUE(script->isShoot);
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_NEAR(script->bone->x, 5, 0.01f);
  EXPECT_NEAR(script->bone->y, 1.5f, 0.01f);
}

TEST_F(DebugScriptsTest, TargetControllerFindsItsOwnSkeletonAndScalesByIt) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().setPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  GameObject* figure = GameObject::Create("Figure");
  auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
  skeleton->SetSkeletonData(AimingSkeleton());
  auto* target = figure->AddComponent<TargetController>();
  target->boneName = "arm";
  target->camera = camera;
  Frame();
  ASSERT_NE(target->bone, nullptr);
  // Flipped after the first frame, so the script has to read the scale at the time of the click.
  // The figure stands at the origin, so pointer x 6 becomes 6 * -1 = -6 in bone space, while y
  // stays 2.
  skeleton->skeleton().ScaleX = -1;  // facing left
  const Vector3 screen = camera->WorldToScreenPoint({6, 2, 0});
  Input::SetMousePosition({screen.x, screen.y});
  Input::SetMouseButton(0, true);
  Frame();
  EXPECT_NEAR(target->bone->x, -6, 0.01f);
  EXPECT_NEAR(target->bone->y, 2, 0.01f);
}

}  // namespace
