#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

struct Counter : ComponentOf<Counter> {
  static constexpr const char* kTypeName = "Counter";
  int updates = 0;
  int value = 7;
  void Update() override { ++updates; }
};

struct Linker : ComponentOf<Linker> {
  static constexpr const char* kTypeName = "Linker";
  Ref<GameObject> target;
  Ref<Counter> counter;
  std::vector<Ref<GameObject>> list;
  void VisitFields(FieldVisitor& v) override {
    v.Field("target", target);
    v.Field("counter", counter);
    v.Field("list", list);
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::SetActive(&scene); }
  void TearDown() override { Scene::SetActive(nullptr); }
  void Frame() {
    scene.Update();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  Scene scene{"Test"};
};

TEST_F(SceneTest, DestroyedObjectFinishesFrameThenHandlesReadNone) {
  GameObject* go = GameObject::Create("a");
  auto* c = go->AddComponent<Counter>();
  Ref<Counter> ref = c;
  Frame();
  EXPECT_EQ(c->updates, 1);
  Destroy(go);
  EXPECT_TRUE(ref);  // still alive for the rest of this frame
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  ASSERT_NE(ref.Peek(), nullptr);  // memory kept for a few seconds yet
  EXPECT_EQ(ref.Peek()->value, 7);
  EXPECT_EQ(c->updates, 2);
  Frame();
  EXPECT_EQ(c->updates, 2);
  scene.Unload();
  EXPECT_EQ(ref.Peek(), nullptr);
}

// Long play destroys objects all the time: their memory goes a few seconds after the destroy,
// at a frame boundary, and their handles read none then; the held count stays level.
TEST_F(SceneTest, DestroyedObjectsAreFreedAFewSecondsLaterAndTheCountStaysLevel) {
  GameObject* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Counter>();
  std::vector<GameObject*> wave;
  Ref<Counter> fallen, fallenChild;
  size_t most = 0;
  const size_t frames = 20 * Scene::kDeadObjectFlushes;
  for (size_t f = 0; f < frames; ++f) {
    for (GameObject* o : wave) Destroy(o);
    wave.clear();
    for (int i = 0; i < 3; ++i) {
      GameObject* o = GameObject::Create("shot");
      GameObject* trail = GameObject::Create("trail", o);
      auto* c = trail->AddComponent<Counter>();
      if (f == 10 && i == 0) fallen = o->AddComponent<Counter>(), fallenChild = c;
      wave.push_back(o);
    }
    Frame();
    most = std::max(most, scene.objectCount());
    if (f == 11 + Scene::kDeadObjectFlushes / 2) {
      EXPECT_FALSE(fallen);
      ASSERT_NE(fallen.Peek(), nullptr);  // still readable a while after the destroy
      EXPECT_EQ(fallenChild.Peek()->value, 7);
    }
  }
  EXPECT_EQ(fallen.Peek(), nullptr);
  EXPECT_EQ(fallenChild.Peek(), nullptr);
  EXPECT_TRUE(keeper->IsAlive());
  // Six objects made a frame, kept dead for at most kDeadObjectFlushes plus one sweep interval.
  EXPECT_LE(most, 1 + 6 + 6 * (Scene::kDeadObjectFlushes + 60));
  EXPECT_LE(scene.deadObjectCount(), 6 * (Scene::kDeadObjectFlushes + 60));
  EXPECT_EQ(scene.objectCount(), 1 + 6 + scene.deadObjectCount());
  EXPECT_EQ(scene.roots().size(), 1u + 3u);
}

TEST_F(SceneTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
  auto tmpl = GameObject::CreateTemplate("Block");
  GameObject* child = GameObject::CreateTemplateChild(*tmpl, "Spawner");
  GameObject* grandchild = GameObject::CreateTemplateChild(*child, "Point");
  auto* counter = child->AddComponent<Counter>();
  auto other = GameObject::CreateTemplate("Other");
  auto* link = tmpl->AddComponent<Linker>();
  link->target = grandchild;
  link->counter = counter;
  link->list = {child, other.get()};

  GameObject* copy = Instantiate(*tmpl, Vector3{5, 1, 0}, Vector3{});
  auto* l = copy->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->target.Get(), copy->transform().Find("Spawner/Point")->gameObject());
  EXPECT_EQ(l->counter.Get(), copy->transform().Find("Spawner")->gameObject()->GetComponent<Counter>());
  EXPECT_EQ(l->list[0].Get(), copy->transform().Find("Spawner")->gameObject());
  EXPECT_EQ(l->list[1].Get(), other.get());
  EXPECT_EQ(copy->transform().position(), (Vector3{5, 1, 0}));
  EXPECT_EQ(copy->sourceTemplate(), tmpl.get());
}

}  // namespace

namespace {

TEST_F(SceneTest, CopiesKeepTheirTemplateOnlyWhileItExists) {
  auto tmpl = GameObject::CreateTemplate("T");
  GameObject* copy = Instantiate(*tmpl);
  GameObject* copyOfCopy = Instantiate(*copy);
  EXPECT_EQ(copyOfCopy->sourceTemplate(), tmpl.get());
  EXPECT_EQ(tmpl->Life()->refs, 2);  // each copy counts as a reference to its template
  tmpl.reset();
  EXPECT_EQ(copy->sourceTemplate(), nullptr);
}

TEST_F(SceneTest, DestroyQueuedBeforeAMoveStillHappensThatFrame) {
  Scene other("Other");
  GameObject* go = GameObject::Create("a");
  Ref<Counter> c = go->AddComponent<Counter>();
  Destroy(go);
  other.Adopt(go);
  Frame();
  other.FlushDestroyed();
  EXPECT_FALSE(c);
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_EQ(other.objectCount(), 1u);  // memory kept by the scene that holds it now
}

TEST_F(SceneTest, ComponentAddedToADestroyedObjectNeverRuns) {
  GameObject* go = GameObject::Create("a");
  Destroy(go);
  Frame();
  Log::Capture capture;
  auto* c = go->AddComponent<Counter>();
  Frame();
  EXPECT_EQ(c->updates, 0);
  EXPECT_FALSE(IsAlive(c));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "destroyed object"));
}

}  // namespace

namespace {

struct Killer : ComponentOf<Killer> {
  static constexpr const char* kTypeName = "Killer";
  Ref<GameObject> victim;
  int lateUpdates = 0;
  void Update() override {
    if (victim) Destroy(victim.Get());
  }
  void LateUpdate() override { ++lateUpdates; }
};

TEST_F(SceneTest, ObjectDestroyedDuringAFrameFinishesThatFrameThenIsGone) {
  GameObject* killerObject = GameObject::Create("killer");
  auto* killer = killerObject->AddComponent<Killer>();
  GameObject* victim = GameObject::Create("victim");  // stepped after the killer
  auto* counter = victim->AddComponent<Counter>();
  killer->victim = victim;
  Destroy(killerObject);  // destroys itself as well: still late-updated this frame
  Frame();
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(killer->lateUpdates, 1);
  EXPECT_FALSE(killer->victim);
  EXPECT_EQ(scene.Find("victim"), nullptr);
  EXPECT_TRUE(scene.roots().empty());
  Frame();
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(counter->value, 7);  // plain fields still readable until the scene unloads
}

}  // namespace

namespace {

// A scene object used as the source of a copy placed inside its own tree (a spawner that
// copies itself under itself or a child): the copy is of the tree as it was before the call.
TEST_F(SceneTest, InstantiateUnderItsOwnSourceCopiesTheTreeAsItWas) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  GameObject* copy = Instantiate(*root, root);
  ASSERT_EQ(root->transform().childCount(), 2u);
  EXPECT_EQ(copy->transform().childCount(), 1u);
  EXPECT_EQ(scene.objectCount(), 4u);

  GameObject* deep = Instantiate(*root, child);
  EXPECT_EQ(deep->transform().parent(), &child->transform());
  EXPECT_EQ(deep->transform().childCount(), 2u);                         // child and the first copy
  EXPECT_EQ(deep->transform().Find("child")->childCount(), 0u);          // not itself
  EXPECT_EQ(deep->transform().Find("root")->childCount(), 1u);
  EXPECT_EQ(scene.objectCount(), 8u);
}

}  // namespace

namespace {

// A destroyed object is out of the hierarchy: nothing may hang under it (a child there would
// run on, unreachable), and it cannot be moved back in.
TEST_F(SceneTest, DestroyedObjectsTakeNoChildrenAndStayOut) {
  GameObject* dead = GameObject::Create("dead");
  GameObject* keeper = GameObject::Create("keeper");
  Destroy(dead);
  Frame();
  auto tmpl = GameObject::CreateTemplate("T");
  Log::Capture capture;
  GameObject* moved = GameObject::Create("moved");
  moved->transform().SetParent(&dead->transform());
  GameObject* made = GameObject::Create("made", dead);
  GameObject* copy = Instantiate(*tmpl, dead);
  for (GameObject* o : {moved, made, copy}) {
    EXPECT_EQ(o->transform().parent(), nullptr) << o->name;
    EXPECT_EQ(scene.Find(o->name), o) << o->name;
  }
  EXPECT_EQ(dead->transform().childCount(), 0u);
  dead->transform().SetParent(&keeper->transform());
  EXPECT_EQ(keeper->transform().childCount(), 0u);
  EXPECT_EQ(capture.Count("destroyed"), 4u);
}

}  // namespace
