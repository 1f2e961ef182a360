// What the scene keeps between questions (world transforms, which behaviours a frame walks)
// must answer as if it were worked out afresh each time.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

namespace {

struct Stepper : ComponentOf<Stepper> {
  static constexpr const char* kTypeName = "Stepper";
  int updates = 0;
  Stepper* wakes = nullptr;  // enabled from this one's Update
  void Update() override {
    ++updates;
    if (wakes) wakes->setEnabled(true);
  }
};

struct LateOnly : ComponentOf<LateOnly> {
  static constexpr const char* kTypeName = "LateOnly";
  int lates = 0;
  void LateUpdate() override { ++lates; }
};

struct Quiet : ComponentOf<Quiet> {
  static constexpr const char* kTypeName = "Quiet";
};
// Derived from a class with no steps of its own: its Update must still run.
struct LoudQuiet : Quiet {
  int updates = 0;
  void Update() override { ++updates; }
};

using KeptStateTest = test_support::ActiveSceneTest;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(KeptStateTest, WorldValuesFollowEveryChangeUpTheChain) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* leaf = GameObject::Create("leaf", mid);
  mid->transform().setLocalPosition({1, 0, 0});
  leaf->transform().setLocalPosition({1, 0, 0});
  ExpectNear(leaf->transform().position(), {2, 0, 0});  // read once, so it is kept

  root->transform().setLocalPosition({10, 0, 0});
  ExpectNear(leaf->transform().position(), {12, 0, 0});
  root->transform().setLocalScale({2, 2, 2});
  ExpectNear(leaf->transform().position(), {14, 0, 0});
  ExpectNear(leaf->transform().lossyScale(), {2, 2, 2});
  mid->transform().setLocalEulerAngles({0, 0, 90});
  ExpectNear(leaf->transform().position(), {12, 2, 0});
  EXPECT_NEAR(leaf->transform().eulerAngles().z, 90, 1e-4f);
  ExpectNear(leaf->transform().TransformPoint({1, 0, 0}), {12, 4, 0});

  // Moved elsewhere keeping its place; its old parents' changes no longer reach it.
  GameObject* other = GameObject::Create("other");
  other->transform().setLocalPosition({-5, 0, 0});
  leaf->transform().SetParent(&other->transform(), true);
  ExpectNear(leaf->transform().position(), {12, 2, 0});
  root->transform().setLocalPosition({0, 0, 0});
  ExpectNear(leaf->transform().position(), {12, 2, 0});
  other->transform().setPosition({0, 0, 0});
  ExpectNear(leaf->transform().position(), {17, 2, 0});
}

TEST_F(KeptStateTest, ADestroyedChildStillReadsItsPlaceFromItsParent) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  child->transform().setLocalPosition({1, 1, 0});
  ExpectNear(child->transform().position(), {1, 1, 0});
  Destroy(child);
  Frame();  // the child leaves its parent's list but keeps its memory for a while
  ASSERT_EQ(parent->transform().childCount(), 0u);
  parent->transform().setPosition({5, 0, 0});
  ExpectNear(child->transform().position(), {6, 1, 0});
}

TEST_F(KeptStateTest, TheWalkStepsABehaviourAgainOnceItMayBeActive) {
  GameObject* top = GameObject::Create("top");
  GameObject* holder = GameObject::Create("holder", top);
  auto* first = top->AddComponent<Stepper>();
  auto* later = holder->AddComponent<Stepper>();
  Frame();
  EXPECT_EQ(later->updates, 1);

  later->setEnabled(false);
  Frame();
  Frame();
  EXPECT_EQ(later->updates, 1);
  later->setEnabled(true);
  Frame();
  EXPECT_EQ(later->updates, 2);

  // Inactive through its parent, then the parent comes back.
  top->SetActive(false);
  Frame();
  EXPECT_EQ(later->updates, 2);
  top->SetActive(true);
  Frame();
  EXPECT_EQ(later->updates, 3);

  // Enabled by an earlier behaviour's Update: stepped in that same frame.
  later->setEnabled(false);
  Frame();
  first->wakes = later;
  Frame();
  EXPECT_EQ(later->updates, 4);
}

// A late step found switched off is looked at again, and so is a behaviour moved to another
// scene while it was off: the scene it left hears nothing more from it.
TEST_F(KeptStateTest, ASwitchedOffLateStepOrMovedBehaviourComesBackWhenActiveAgain) {
  GameObject* top = GameObject::Create("top");
  auto* late = top->AddComponent<LateOnly>();
  auto* stepper = top->AddComponent<Stepper>();
  Frame();
  EXPECT_EQ(late->lates, 1);
  top->SetActive(false);
  Frame();
  top->SetActive(true);
  Frame();
  EXPECT_EQ(late->lates, 2);

  Scene other("other");
  top->SetActive(false);
  Frame();
  other.Adopt(top);
  top->SetActive(true);
  other.BeginFrame();
  other.Update();
  other.LateUpdate();
  EXPECT_EQ(stepper->updates, 3);
  EXPECT_EQ(late->lates, 3);
  Frame();  // the scene it left steps it no more
  EXPECT_EQ(stepper->updates, 3);
  EXPECT_EQ(late->lates, 3);
  other.Unload();
}

TEST_F(KeptStateTest, OnlyStepsAClassHasAreRunAndADerivedClassKeepsItsOwn) {
  GameObject* go = GameObject::Create("go");
  auto* late = go->AddComponent<LateOnly>();
  go->AddComponent<Quiet>();
  auto* loud = go->AddComponent<LoudQuiet>();
  Frame();
  Frame();
  EXPECT_EQ(late->lates, 2);
  EXPECT_EQ(loud->updates, 2);
  go->SetActive(false);
  Frame();
  go->SetActive(true);
  Frame();
  EXPECT_EQ(late->lates, 3);
  EXPECT_EQ(loud->updates, 3);
}

}  // namespace
