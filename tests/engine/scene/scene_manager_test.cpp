/*
 * Drives the scene manager frame by frame and checks when scenes are switched, woken, stepped and
 * freed. Test components write their life-cycle calls to one shared list, gEvents, so a single
 * comparison pins both which calls happened and their order across objects and scenes. A load call
 * only makes a request and StepFrame carries it out, so the tests step a frame before they expect
 * the new scene. Objects moved to the persistent scene leave the active one and live on through
 * later loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

std::vector<std::string> gEvents;

// Records its life cycle as "<name>:<call>".
struct Probe : ComponentOf<Probe> {
  static constexpr const char* kTypeName = "Probe";
  int value = 42;
  int updates = 0;
  std::string Tag() const { return gameObject()->name + ":"; }
  void Awake() override { gEvents.push_back(Tag() + "Awake"); }
  void Start() override { gEvents.push_back(Tag() + "Start"); }
  void Update() override { ++updates; }
  void OnDestroy() override { gEvents.push_back(Tag() + "OnDestroy"); }
  void OnApplicationQuit() override { gEvents.push_back(Tag() + "Quit"); }
};

// Keeps itself across loads from its first Update, like a service created on first use.
struct KeepSelf : ComponentOf<KeepSelf> {
  static constexpr const char* kTypeName = "KeepSelf";
  int updates = 0;
  void Update() override {
    if (updates++ == 0) SceneManager::DontDestroyOnLoad(gameObject());
  }
};

// Keeps itself across loads as soon as it wakes, like a service placed in a scene.
struct KeepOnAwake : ComponentOf<KeepOnAwake> {
  static constexpr const char* kTypeName = "KeepOnAwake";
  void Awake() override {
    gEvents.push_back(gameObject()->name + ":Awake");
    SceneManager::DontDestroyOnLoad(gameObject());
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Reset();
    Time::Reset();
    gEvents.clear();
    for (const char* name : {"A", "B"}) {
      // name is captured by value because the builder runs at a later load, after this loop has
      // ended; the pointer stays good since it points at a string literal. Create adds to the
      // scene being built, so the Scene argument is not needed.
      SceneManager::Register(name, [name](Scene&) {
        GameObject::Create(std::string(name) + "1")->AddComponent<Probe>();
        GameObject::Create(std::string(name) + "2")->AddComponent<Probe>();
      });
    }
  }
  void TearDown() override { SceneManager::Reset(); }
  void Frame() {
    Time::BeginFrame(1.0f / 60);
    SceneManager::StepFrame();
  }
  Probe* Find(const std::string& path) {
    GameObject* o = SceneManager::GetActiveScene()->Find(path);
    return o ? o->GetComponent<Probe>() : nullptr;
  }
};

TEST_F(SceneManagerTest, LoadSceneSwitchesAtEndOfFrameAndFreesTheOldScene) {
  SceneManager::LoadScene("A");
  EXPECT_NE(SceneManager::GetActiveScene()->name(), "A");  // not before the frame ends
  Frame();
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "A");
  // Every object of the new scene wakes before any starts.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"A1:Awake", "A2:Awake"}));
  Frame();
  // Waking belongs to the switch and starting to the frame after it: two Awake and two Start make
  // four.
  EXPECT_EQ(gEvents.size(), 4u);  // both started in the first frame of the scene
  Ref<Probe> oldProbe = Find("A1");
  ASSERT_TRUE(oldProbe);

  gEvents.clear();
  SceneManager::LoadScene("B");
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"A1:OnDestroy", "A2:OnDestroy", "B1:Awake", "B2:Awake"}));
  EXPECT_FALSE(oldProbe);
  EXPECT_EQ(oldProbe.Peek(), nullptr);  // memory freed with the scene
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndNothingChanges) {
  SceneManager::LoadScene("A");
  Frame();
  Log::Capture capture;
  SceneManager::LoadScene("Nowhere");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(capture.Count("no scene named 'Nowhere'"), 2u);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  int stepsBuilt = 0;
  // A scene built over three frames, as a content loader would.
  struct ThreeSteps : SceneLoadJob {
    int* built;
    explicit ThreeSteps(int* b) : built(b) {}
    float Advance(Scene&) override {
      // The count goes up to 3, so the returned share of the work is 1/3, 2/3 and then 1, and the
      // load is complete in its third frame.
      GameObject::Create("C" + std::to_string(++*built))->AddComponent<Probe>();
      return *built / 3.0f;
    }
  };
  struct Source : SceneSource {
    int* built;
    explicit Source(int* b) : built(b) {}
    // Claims only C, so A still comes from the builder registered in SetUp.
    bool Has(const std::string& n) const override { return n == "C"; }
    std::unique_ptr<SceneLoadJob> Begin(const std::string&) override { return std::make_unique<ThreeSteps>(built); }
  };
  SceneManager::SetSource(std::make_shared<Source>(&stepsBuilt));
  SceneManager::LoadScene("A");
  Frame();

  auto op = SceneManager::LoadSceneAsync("C");
  // Has to be set before the first frame: left alone, the switch comes as soon as loading
  // completes.
  op->allowSceneActivation = false;
  EXPECT_EQ(op->progress(), 0.0f);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    Frame();
    seen.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");  // the old scene plays on
  }
  EXPECT_LT(seen[0], seen[1]);
  // Index 2 is the frame of the last step: the work is done, yet progress holds here until the
  // switch.
  EXPECT_FLOAT_EQ(seen[2], 0.9f);
  EXPECT_FLOAT_EQ(seen[5], 0.9f);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"A1:Awake", "A2:Awake", "A1:Start", "A2:Start"}));  // nothing woke yet
  // A1 is stepped in the six frames of the loop, so a load that made the old scene step twice a
  // frame would go well past 7.
  EXPECT_LE(Find("A1")->updates, 7);

  op->allowSceneActivation = true;
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
  EXPECT_NE(Find("C3"), nullptr);
}

TEST_F(SceneManagerTest, ActivationAllowedBeforeLoadingEndsSwitchesOnCompletion) {
  auto op = SceneManager::LoadSceneAsync("B");  // builders load in one step
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndAreSteppedOncePerFrame) {
  SceneManager::LoadScene("A");
  Frame();
  GameObject* keeper = GameObject::Create("Keeper");
  auto* keep = keeper->AddComponent<KeepSelf>();
  GameObject::Create("Child", keeper)->AddComponent<Probe>();
  Frame();  // moves itself to the persistent scene during its first Update
  EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());
  // The move happens in the middle of the frame's updates, so the persistent scene must not step
  // the object again in that same frame.
  EXPECT_EQ(keep->updates, 1);
  Frame();
  EXPECT_EQ(keep->updates, 2);  // stepped once a frame, not once per scene it passed through

  SceneManager::LoadScene("B");
  Frame();
  Frame();
  EXPECT_TRUE(IsAlive(keep));
  // One update in the frame that ends with the switch and one in the first frame of B, on top of
  // the 2 before.
  EXPECT_EQ(keep->updates, 4);
  EXPECT_NE(keeper->transform().Find("Child"), nullptr);
}

TEST_F(SceneManagerTest, UnloadHookSeesTheDeadSceneBeforeItIsFreed) {
  SceneManager::LoadScene("A");
  Frame();
  std::vector<std::string> unloaded;
  // The hook refers to a local vector, so it has to be removed before the test ends. A failed
  // ASSERT in here leaves only the lambda, not the test.
  int id = SceneManager::AddSceneUnloadedHook([&](Scene& s) {
    unloaded.push_back(s.name());
    ASSERT_FALSE(s.objects().empty());
    EXPECT_FALSE(s.objects().front()->IsAlive());
  });
  SceneManager::LoadScene("B");
  Frame();
  SceneManager::RemoveSceneUnloadedHook(id);
  SceneManager::LoadScene("A");
  Frame();
  EXPECT_EQ(unloaded, (std::vector<std::string>{"A"}));
}

TEST_F(SceneManagerTest, ApplicationQuitReachesActiveAndKeptObjects) {
  SceneManager::LoadScene("A");
  Frame();
  GameObject* kept = GameObject::Create("K");
  kept->AddComponent<Probe>();
  SceneManager::DontDestroyOnLoad(kept);
  gEvents.clear();
  SceneManager::NotifyApplicationQuit();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"A1:Quit", "A2:Quit", "K:Quit"}));
}

}  // namespace

namespace {

TEST_F(SceneManagerTest, ObjectKeptFromItsAwakeLeavesNoOtherObjectAsleep) {
  SceneManager::Register("C", [](Scene&) {
    GameObject* keeper = GameObject::Create("K");
    // K leaves the scene together with its child while the other objects are still being woken. A
    // pass that walked the object list by position could skip C2 after such a move, so each object
    // is expected to wake exactly once.
    keeper->AddComponent<KeepOnAwake>();
    GameObject::Create("K1", keeper)->AddComponent<Probe>();
    GameObject::Create("C2")->AddComponent<Probe>();
  });
  SceneManager::LoadScene("C");
  Frame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"K:Awake", "K1:Awake", "C2:Awake"}));
  GameObject* kept = SceneManager::PersistentScene().Find("K");
  ASSERT_NE(kept, nullptr);
  Frame();
  EXPECT_EQ(kept->transform().Find("K1")->gameObject()->GetComponent<Probe>()->updates, 1);
  EXPECT_EQ(Find("C2")->updates, 1);
}

}  // namespace
