#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-4f;

// Runs a step of the test's own as its object is switched off.
struct OnSwitchOff : ComponentOf<OnSwitchOff> {
  static constexpr const char* kTypeName = "OnSwitchOff";
  std::function<void()> run;
  void OnDisable() override {
    if (run) run();
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::SetActive(&scene); }
  void TearDown() override {
    scene.Unload();
    Scene::SetActive(nullptr);
  }
  void EndFrame() { scene.FlushDestroyed(); }

  // A box from (minX, minY) to (maxX, maxY) on a named layer.
  BoxCollider* Box(const char* layer, float minX, float minY, float maxX, float maxY) {
    GameObject* o = GameObject::Create(std::string("Box_") + layer);
    o->layer = Layers::Register(layer);
    o->transform().setPosition({(minX + maxX) / 2, (minY + maxY) / 2, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {maxX - minX, maxY - minY, 1};
    return box;
  }

  const int ground = Layers::GetMask("Ground");
  Scene scene{"PhysicsTest"};
};

TEST_F(PhysicsTest, RayHitsTheBoxOnItsLayerAndPassesOthers) {
  BoxCollider* floor = Box("Ground", -50, -40, 50, -30);
  BoxCollider* unit = Box("Unit", -5, -10, 5, 0);  // nearer, but on another layer

  auto hit = Physics::Raycast({1, 20, 3}, {0, -1, 0}, 100, ground);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, floor);
  EXPECT_EQ(hit->transform(), &floor->transform());
  EXPECT_NEAR(hit->distance, 50, kTol);
  EXPECT_NEAR(hit->point.x, 1, kTol);
  EXPECT_NEAR(hit->point.y, -30, kTol);
  EXPECT_EQ(hit->point.z, 3);  // z is carried, not tested
  EXPECT_EQ(hit->normal, Vector3(0, 1, 0));

  auto any = Physics::Raycast({1, 20, 0}, {0, -1, 0}, 100, Layers::kAllLayers);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider, unit);
  EXPECT_FALSE(Physics::Raycast({1, 20, 0}, {0, -1, 0}, 100, Layers::GetMask("Ceil")));
  EXPECT_FALSE(Physics::Raycast({1, 20, 0}, {0, -1, 0}, 49.9f, ground));  // too short
  EXPECT_FALSE(Physics::Raycast({1, 20, 0}, {0, 1, 0}, 100, ground));     // wrong way
  EXPECT_FALSE(Physics::Raycast({1, 20, 0}, {0, 0, 0}, 100, ground));

  // A slanted ray meets the side it enters by.
  auto side = Physics::Raycast({-60, -35, 0}, {1, 0.1f, 0}, 100, ground);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->normal, Vector3(-1, 0, 0));
  EXPECT_NEAR(side->point.x, -50, kTol);

  // The arrow's ground test: a segment from its last position to its next.
  EXPECT_TRUE(Physics::Linecast({0, -20, 0}, {3, -31, 0}, ground));
  EXPECT_FALSE(Physics::Linecast({0, -20, 0}, {3, -29, 0}, ground));
}

TEST_F(PhysicsTest, ARayStartingInsideABoxDoesNotHitIt) {
  Box("Ground", 0, 0, 10, 10);
  BoxCollider* far = Box("Ground", 20, 0, 30, 10);
  auto hit = Physics::Raycast({5, 5, 0}, {1, 0, 0}, 100, ground);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  EXPECT_NEAR(hit->distance, 15, kTol);
  // A ray running along a face does not count as a hit; one starting on a face and going in does.
  EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}, 12, ground));
  auto touching = Physics::Raycast({5, 10, 0}, {0, -1, 0}, 5, ground);
  ASSERT_TRUE(touching);
  EXPECT_NEAR(touching->distance, 0, kTol);
}

// Ground and walls are built of tiles that share edges: a ray exactly on a shared edge must
// meet one of them, not slip between.
TEST_F(PhysicsTest, ARayAlongTheEdgeTwoTilesShareMeetsOneOfThem) {
  Box("Ground", 0, -1, 1, 0);
  Box("Ground", 1, -1, 2, 0);
  auto down = Physics::Raycast({1, 5, 0}, {0, -1, 0}, 100, ground);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down->distance, 5, kTol);
  EXPECT_EQ(down->normal, Vector3(0, 1, 0));

  Box("Ground", 10, 0, 11, 1);
  Box("Ground", 10, 1, 11, 2);
  auto across = Physics::Raycast({5, 1, 0}, {1, 0, 0}, 100, ground);
  ASSERT_TRUE(across);
  EXPECT_NEAR(across->distance, 5, kTol);
  EXPECT_EQ(across->normal, Vector3(-1, 0, 0));
}

TEST_F(PhysicsTest, SphereCastHitsOnItsLayerWithTheSurfacePoint) {
  BoxCollider* floor = Box("Ground", -50, -40, 50, -30);
  Box("Unit", -5, -10, 5, 0);
  BoxCollider* ceil = Box("Ceil", -50, 50, 50, 60);

  auto hit = Physics::SphereCast({2, 10, 0}, 4, {0, -1, 0}, 100, ground);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, floor);
  EXPECT_NEAR(hit->distance, 36, kTol);  // centre stops 4 above the surface
  EXPECT_NEAR(hit->point.y, -30, kTol);
  EXPECT_NEAR(hit->point.x, 2, kTol);
  EXPECT_EQ(hit->normal, Vector3(0, 1, 0));

  auto up = Physics::SphereCast({2, 10, 0}, 4, {0, 1, 0}, 100, Layers::GetMask("Ground", "Ceil"));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->collider, ceil);
  EXPECT_NEAR(up->distance, 36, kTol);
  EXPECT_EQ(up->normal, Vector3(0, -1, 0));

  // A ray beside the box misses it, but a sphere wide enough clips its corner.
  EXPECT_FALSE(Physics::Raycast({53, 10, 0}, {0, -1, 0}, 100, ground));
  auto corner = Physics::SphereCast({53, 10, 0}, 5, {0, -1, 0}, 100, ground);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->point.x, 50, kTol);
  EXPECT_NEAR(corner->point.y, -30, kTol);
  EXPECT_NEAR(corner->distance, 40 - 4, kTol);  // 3-4-5 triangle at the corner
  EXPECT_NEAR(corner->normal.x, 0.6f, kTol);
  EXPECT_NEAR(corner->normal.y, 0.8f, kTol);
  EXPECT_FALSE(Physics::SphereCast({56, 10, 0}, 5, {0, -1, 0}, 100, ground));

  // A sphere that already overlaps a box is not stopped by it.
  EXPECT_FALSE(Physics::SphereCast({0, -28, 0}, 4, {0, -1, 0}, 100, ground));
}

TEST_F(PhysicsTest, OnlyEnabledActiveSolidBoxesAreHit) {
  BoxCollider* box = Box("Ground", -10, -10, 10, 0);
  auto cast = [&] { return Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, ground).has_value(); };
  auto sphere = [&] { return Physics::SphereCast({0, 10, 0}, 1, {0, -1, 0}, 100, ground).has_value(); };
  ASSERT_TRUE(cast());
  box->setEnabled(false);
  EXPECT_FALSE(cast());
  EXPECT_FALSE(sphere());
  box->setEnabled(true);
  EXPECT_TRUE(cast());
  box->gameObject()->SetActive(false);
  EXPECT_FALSE(cast());
  box->gameObject()->SetActive(true);
  box->isTrigger = true;
  EXPECT_FALSE(cast());
  box->isTrigger = false;
  Destroy(box->gameObject());
  EndFrame();
  EXPECT_FALSE(cast());
}

TEST_F(PhysicsTest, BoxesFollowTheirObjectsScaleAndPlace) {
  GameObject* parent = GameObject::Create("Block");
  parent->transform().setPosition({100, 0, 0});
  parent->transform().setLocalScale({2, 0.5f, 1});
  GameObject* child = GameObject::Create("Floor", parent);
  child->layer = Layers::kGround;
  child->transform().setLocalPosition({10, 0, 0});
  auto* box = child->AddComponent<BoxCollider>();
  box->size = {20, 40, 1};
  box->center = {0, -20, 0};
  // World: centre (120, -10), size 40 x 20 -> x 100..140, y -20..0.
  Bounds2D b = box->bounds();
  EXPECT_NEAR(b.min.x, 100, kTol);
  EXPECT_NEAR(b.max.x, 140, kTol);
  EXPECT_NEAR(b.min.y, -20, kTol);
  EXPECT_NEAR(b.max.y, 0, kTol);
  auto hit = Physics::Raycast({139, 30, 0}, {0, -1, 0}, 100, ground);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 30, kTol);
  parent->transform().setLocalScale({-2, 0.5f, 1});  // a mirrored block keeps a positive extent
  EXPECT_NEAR(box->bounds().size().x, 40, kTol);
  EXPECT_NEAR(box->bounds().center().x, 80, kTol);
}

// Casts keep what they know of each box from one to the next; whatever places a box must show
// at once, and exactly as the box's own extent has it.
TEST_F(PhysicsTest, ABoxIsMetWhereItIsNowWhateverMovedIt) {
  GameObject* block = GameObject::Create("Block");
  GameObject* tile = GameObject::Create("Tile", block);
  tile->layer = Layers::kGround;
  auto* box = tile->AddComponent<BoxCollider>();
  box->size = {10, 2, 1};
  // How far a ray straight down from (x, 50) goes before it meets the box; -1 when it does not.
  auto down = [&](float x) {
    auto hit = Physics::Raycast({x, 50, 0}, {0, -1, 0}, 200, ground);
    return hit ? hit->distance : -1.0f;
  };
  auto expect = [&](float x, float distance, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_NEAR(down(x), distance, kTol);
    EXPECT_EQ(down(x), 50 - box->bounds().max.y);  // the very number the box gives
  };
  expect(0, 49, "first cast");

  block->transform().setPosition({100, 0, 0});
  EXPECT_EQ(down(0), -1);
  expect(100, 49, "the parent moved");

  block->transform().setPosition({200, 10, 0});
  (void)tile->transform().position();  // asked for (and so worked out) before the next cast
  expect(200, 39, "the parent moved and the box's place was read");

  box->size = {10, 20, 1};
  box->center = {0, 5, 0};
  expect(200, 25, "its size and centre were set");

  block->transform().setLocalScale({1, 2, 1});
  expect(200, 10, "the parent was scaled");

  GameObject* other = GameObject::Create("Other");
  other->transform().setPosition({-300, 0, 0});
  tile->transform().SetParent(&other->transform(), false);
  EXPECT_EQ(down(200), -1);
  expect(-300, 35, "it was given another parent");

  tile->transform().setLocalPosition({10, 0, 0});
  other->transform().setLocalEulerAngles({0, 0, 90});  // carries the tile round to (-300, 10)
  expect(-305, 30, "the new parent turned");
}

// An object being destroyed leaves its parent before its components are switched off; a cast
// made meanwhile must still find its box where the box says it is.
TEST_F(PhysicsTest, ABoxLeavingItsParentIsMetWhereItSaysItIs) {
  GameObject* block = GameObject::Create("Block");
  GameObject* tile = GameObject::Create("Tile", block);
  tile->layer = Layers::kGround;
  auto* last = tile->AddComponent<OnSwitchOff>();  // switched off before the box
  auto* box = tile->AddComponent<BoxCollider>();
  box->size = {10, 2, 1};
  auto down = [&](float x) { return Physics::Raycast({x, 50, 0}, {0, -1, 0}, 200, ground).has_value(); };
  ASSERT_TRUE(down(0));
  bool ran = false;
  last->run = [&] {
    ran = true;
    EXPECT_TRUE(down(0));  // still there, though cut off from its parent
    block->transform().setPosition({100, 0, 0});
    EXPECT_NEAR(box->bounds().center().x, 100, kTol);
    EXPECT_TRUE(down(100));
    EXPECT_FALSE(down(0));
  };
  Destroy(tile);
  EndFrame();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(down(100));
}

// Of two boxes met at the same distance the one that became active first counts; taking a box
// out leaves every other box its own place.
TEST_F(PhysicsTest, TiesGoToTheBoxActiveFirstAndRemovalsKeepEveryOtherBoxInPlace) {
  BoxCollider* first = Box("Ground", -10, -10, 10, 0);
  BoxCollider* second = Box("Ground", -5, -20, 5, 0);  // the same top over x -5..5
  BoxCollider* apart = Box("Ground", 100, -30, 110, -10);  // the same size as the second
  auto down = [&](float x) { return Physics::Raycast({x, 10, 0}, {0, -1, 0}, 100, ground); };
  ASSERT_TRUE(down(0));
  EXPECT_EQ(down(0)->collider, first);
  first->setEnabled(false);
  first->setEnabled(true);  // active again, now after the other
  EXPECT_EQ(down(0)->collider, second);

  Destroy(second->gameObject());
  EndFrame();
  EXPECT_EQ(down(0)->collider, first);
  auto far = down(105);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->collider, apart);
  EXPECT_NEAR(far->distance, 20, kTol);
  EXPECT_FALSE(down(50));
}

// Casts pass over the boxes clear of their path before the exact sweep: nothing at the very
// end of a cast, far from the origin or within a sphere's radius beside its path may be lost.
TEST_F(PhysicsTest, CastsMeetBoxesAtTheEndOfTheirReachAndBesideTheirPath) {
  Box("Ground", 1e5f - 5, -10, 1e5f + 5, 0);
  EXPECT_TRUE(Physics::Raycast({1e5f, 20, 0}, {0, -1, 0}, 20, ground));  // touches at its very end
  EXPECT_FALSE(Physics::Raycast({1e5f, 20, 0}, {0, -1, 0}, 19.99f, ground));
  EXPECT_TRUE(Physics::Raycast({1e5f, 20, 0}, {0, -1, 0}));  // endless
  auto across = Physics::Raycast({-1e5f, -5, 0}, {1, 0, 0});
  ASSERT_TRUE(across);
  EXPECT_NEAR(across->distance, 2e5f - 5, 0.05f);
  // A segment ending on a box's corner: its end as worked out from the unit direction falls a
  // rounding short of the corner, yet the sweep meets the box.
  Box("Ground", 579, -566, 589, -556);
  EXPECT_TRUE(Physics::Linecast({-439, -108, 0}, {579, -556, 0}, ground));

  Box("Ground", 50, 22.5f, 60, 30);  // 2.5 above a path at y 20
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {1, 0, 0}, 100, ground));
  auto sphere = Physics::SphereCast({0, 20, 0}, 3, {1, 0, 0}, 100, ground);
  ASSERT_TRUE(sphere);
  EXPECT_NEAR(sphere->distance, 50 - std::sqrt(9 - 2.5f * 2.5f), 1e-3f);
  EXPECT_NEAR(sphere->point.x, 50, 1e-3f);
  EXPECT_NEAR(sphere->point.y, 22.5f, 1e-3f);
}

TEST_F(PhysicsTest, TemplatesTakeNoPartUntilInstantiated) {
  const size_t before = Physics::colliders().size();
  auto tmpl = GameObject::CreateTemplate("GroundBlock");
  tmpl->layer = Layers::kGround;
  tmpl->AddComponent<BoxCollider>()->size = {200, 30, 1};
  EXPECT_EQ(Physics::colliders().size(), before);
  EXPECT_FALSE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, ground));
  GameObject* copy = Instantiate(*tmpl, Vector3(0, -15, 0), Vector3());
  EXPECT_EQ(Physics::colliders().size(), before + 1);
  auto hit = Physics::Raycast({0, 50, 0}, {0, -1, 0}, 100, ground);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject(), copy);
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, Vector3(200, 30, 1));
  scene.Unload();
  EXPECT_EQ(Physics::colliders().size(), before);
}

class ControllerTest : public PhysicsTest {
 protected:
  CharacterController* Walker(Vector3 at, float radius = 2, float height = 8) {
    GameObject* o = GameObject::Create("Walker");
    o->transform().setPosition(at);
    auto* cc = o->AddComponent<CharacterController>();
    cc->radius = radius;
    cc->height = height;
    return cc;
  }
  static float Bottom(const CharacterController* cc) { return cc->bounds().min.y; }
};

TEST_F(ControllerTest, FallsOntoABoxAndReportsGrounded) {
  Box("Ground", -100, -40, 100, -30);
  CharacterController* cc = Walker({0, 20, 5});
  EXPECT_EQ(cc->Move({0, -5, 0}), CollisionFlags::None);
  EXPECT_FALSE(cc->isGrounded());
  // The idle ground snap: one long move puts the unit on the ground at once.
  CollisionFlags flags = cc->Move({0, -200, 0});
  EXPECT_EQ(flags, CollisionFlags::Below);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Bottom(cc), -30 + CharacterController::kContactOffset, 1e-3f);
  EXPECT_EQ(cc->transform().position().z, 5);

  // Walking along the surface stays grounded, across a seam between two boxes as well.
  Box("Ground", 100, -40, 200, -30);
  for (int i = 0; i < 30; ++i) {
    cc->Move({5, 0, 0.5f});
    ASSERT_TRUE(cc->isGrounded()) << "step " << i;
  }
  EXPECT_NEAR(cc->transform().position().x, 150, 1e-3f);
  EXPECT_NEAR(cc->transform().position().z, 20, 1e-3f);
  // Off the far edge there is nothing underneath.
  for (int i = 0; i < 12; ++i) cc->Move({5, 0, 0});
  EXPECT_FALSE(cc->isGrounded());
  // A jump leaves the ground.
  CharacterController* jumper = Walker({0, -20, 0});
  jumper->Move({0, -50, 0});
  ASSERT_TRUE(jumper->isGrounded());
  jumper->Move({0, 3, 0});
  EXPECT_FALSE(jumper->isGrounded());
}

TEST_F(ControllerTest, SlidesAlongAWallAndUnderACeiling) {
  Box("Ground", -100, -40, 100, -30);
  Box("Ground", 20, -30, 30, 40);  // a wall
  Box("Ceil", -100, 40, 100, 50);
  CharacterController* cc = Walker({0, 0, 0});  // body x -2..2, y -4..4

  CollisionFlags flags = cc->Move({30, 10, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(cc->bounds().max.x, 20 - CharacterController::kContactOffset, 1e-3f);
  EXPECT_NEAR(cc->transform().position().y, 10, 1e-3f);  // the upward part carried on

  flags = cc->Move({-10, 100, 0});
  EXPECT_EQ(flags, CollisionFlags::Above);
  EXPECT_NEAR(cc->bounds().max.y, 40 - CharacterController::kContactOffset, 1e-3f);
  EXPECT_NEAR(cc->transform().position().x, 18 - CharacterController::kContactOffset - 10, 1e-3f);

  // Diagonally down into the corner of floor and wall: lands and stops at the wall.
  flags = cc->Move({40, -200, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->bounds().max.x, 20 - CharacterController::kContactOffset, 1e-2f);
  EXPECT_NEAR(Bottom(cc), -30 + CharacterController::kContactOffset, 1e-2f);
}

TEST_F(ControllerTest, CollidesOnlyWithItsMaskAndNotWithItself) {
  Box("Ground", -100, -40, 100, -30);
  Box("Unit", -100, -20, 100, -10);  // another layer: passed through
  CharacterController* cc = Walker({0, 0, 0});
  cc->gameObject()->layer = Layers::kGround;
  auto* own = cc->gameObject()->AddComponent<BoxCollider>();  // its own hit box
  own->size = {4, 8, 1};
  cc->Move({0, -100, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Bottom(cc), -30 + CharacterController::kContactOffset, 1e-3f);

  cc->collisionMask = Layers::GetMask("Unit");
  cc->transform().setPosition({0, 0, 0});
  cc->Move({0, -100, 0});
  EXPECT_NEAR(Bottom(cc), -10 + CharacterController::kContactOffset, 1e-3f);

  cc->setEnabled(false);
  const Vector3 before = cc->transform().position();
  EXPECT_EQ(cc->Move({0, -100, 0}), CollisionFlags::None);
  EXPECT_EQ(cc->transform().position(), before);
}

TEST_F(ControllerTest, ABoxBlocksWhereItIsNowAndNotOnceItIsTheBodysOwn) {
  GameObject* frame = GameObject::Create("DoorFrame");
  frame->transform().setPosition({50, 0, 0});
  GameObject* door = GameObject::Create("Door", frame);
  door->layer = Layers::kGround;
  door->AddComponent<BoxCollider>()->size = {10, 100, 1};  // x 45..55
  CharacterController* cc = Walker({0, 0, 0});  // x -2..2
  cc->Move({10, 0, 0});
  EXPECT_NEAR(cc->transform().position().x, 10, 1e-3f);

  frame->transform().setPosition({20, 0, 0});  // the door now at x 15..25
  cc->Move({10, 0, 0});
  EXPECT_NEAR(cc->bounds().max.x, 15 - CharacterController::kContactOffset, 1e-3f);

  // Hung under the body, the door is the body's own and goes along; let go, it blocks again.
  door->transform().SetParent(&cc->transform(), true);
  cc->Move({10, 0, 0});
  EXPECT_NEAR(cc->bounds().max.x, 25 - CharacterController::kContactOffset, 1e-3f);
  door->transform().SetParent(nullptr, true);  // stays at x 25..35
  cc->Move({-5, 0, 0});
  cc->Move({10, 0, 0});
  EXPECT_NEAR(cc->bounds().max.x, 25 - CharacterController::kContactOffset, 1e-3f);
}

// A body pushed out of one box may land in another well away from where it meant to go: that
// one must push it on as well.
TEST_F(ControllerTest, APushIntoAFarBoxIsFollowedByAPushOutOfItToo) {
  Box("Ground", 0, -50, 1, 50);  // a thin wall the body starts in
  Box("Ground", 4.5f, -50, 50, -3.5f);  // a low block beside it, its top just under the body's feet
  CharacterController* cc = Walker({0.6f, 0, 0});  // x -1.4..2.6, y -4..4
  // Out of the wall to the right (the shorter way), into the block, and up onto it.
  cc->Move({0, -1, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->bounds().min.x, 1 + CharacterController::kContactOffset, 1e-3f);
  EXPECT_NEAR(Bottom(cc), -3.5f + CharacterController::kContactOffset, 1e-3f);
}

TEST_F(ControllerTest, ABodyStartingInsideTheGroundIsPushedOntoIt) {
  Box("Ground", -100, -40, 100, -30);
  CharacterController* cc = Walker({0, -31, 0});  // feet 3 units into the ground
  cc->Move({1, 0, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Bottom(cc), -30 + CharacterController::kContactOffset, 1e-3f);
  EXPECT_NEAR(cc->transform().position().x, 1, 1e-3f);
}

TEST_F(ControllerTest, SizeFollowsScaleAndCentre) {
  CharacterController* cc = Walker({10, 0, 0}, 2, 8);
  cc->transform().setLocalScale({-1.5f, 2, 1});
  cc->center = {0, 4, 0};
  Bounds2D b = cc->bounds();
  EXPECT_NEAR(b.size().x, 6, kTol);
  EXPECT_NEAR(b.size().y, 16, kTol);
  EXPECT_NEAR(b.center().y, 8, kTol);
  cc->height = 1;  // never shorter than it is wide
  EXPECT_NEAR(cc->bounds().size().y, 6, kTol);
}

}  // namespace
