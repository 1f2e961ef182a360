/*
 * Checks how routines started on a behaviour are resumed, paused, stopped and freed. The fixture
 * owns a scene and one Runner whose coroutines append to its log, so the log after a number of
 * frames shows how far each routine got. Frames are driven by hand: the clock moves first, then
 * come updates, routines, late updates and the flush of destroyed objects, so waits are judged
 * against the new time and a destroy takes hold last.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

struct Runner : ComponentOf<Runner> {
  static constexpr const char* kTypeName = "Runner";
  std::vector<std::string> log;
  bool flag = false;

  // StartRoutine runs the body up to its first wait, so n waits need n further frames: Frames(2)
  // logs "frame 0" at the start, "frame 1" in the first frame and "done" in the second.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("frame " + std::to_string(i));
      co_await NextFrame();
    }
    log.push_back("done");
  }
  Routine Scaled(float s) {
    co_await WaitForSeconds(s);
    log.push_back("scaled");
  }
  Routine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real");
  }
  Routine Until() {
    // The lambda reads flag through this whenever the condition is polled, so the Runner must
    // outlive the waiting routine.
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
  Routine Outer() {
    log.push_back("outer begins");
    co_await Frames(2);
    log.push_back("outer ends");
  }
  Routine StopsItself() {
    log.push_back("before");
    // Stopping from inside does not cut the body short: it runs on to the next co_await and is not
    // resumed from there.
    StopAllRoutines();
    co_await NextFrame();
    log.push_back("after");  // never reached
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Reset();
    Time::Reset();
    Scene::SetActive(&scene);
    runner = GameObject::Create("R")->AddComponent<Runner>();
  }
  void TearDown() override {
    scene.Unload();
    SceneManager::Reset();
  }
  void Frame(float dt = 0.1f) {
    Time::BeginFrame(dt);
    scene.Update();
    scene.RunRoutines();
    scene.LateUpdate();
    scene.FlushDestroyed();
  }
  Scene scene{"Routines"};
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrame) {
  auto h = runner->StartRoutine(runner->Frames(2));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"frame 0"}));
  EXPECT_TRUE(h.IsRunning());
  Frame();
  EXPECT_EQ(runner->log.size(), 2u);
  Frame();
  EXPECT_EQ(runner->log.back(), "done");
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(runner->runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtScaleZeroWhileRealTimeWaitRuns) {
  runner->StartRoutine(runner->Scaled(0.25f));
  runner->StartRoutine(runner->Real(0.25f));
  Time::setTimeScale(0);
  // Five frames of 0.1 s take real time past 0.25 s in the third, while game time gains 0.1 * 0 in
  // each.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
  EXPECT_EQ(Time::time(), 0.0);
  Time::setTimeScale(1);
  Frame();
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
  Frame();  // 0.3 s of game time
  EXPECT_EQ(runner->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
  runner->StartRoutine(runner->Until());
  Frame();
  runner->flag = true;
  // Setting the flag resumes nothing by itself; the condition is looked at when the next frame
  // runs the routines.
  EXPECT_TRUE(runner->log.empty());
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"until"}));

  runner->log.clear();
  runner->StartRoutine(runner->Outer());
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"outer begins", "frame 0", "frame 1", "done", "outer ends"}));
}

TEST_F(RoutineTest, StoppedByHandleBySelfByDestroyAndByDeactivation) {
  auto h = runner->StartRoutine(runner->Frames(10));
  runner->StopRoutine(h);
  Frame();
  EXPECT_EQ(runner->log.size(), 1u);
  EXPECT_FALSE(h.IsRunning());

  runner->log.clear();
  runner->StartRoutine(runner->StopsItself());
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));

  // A disabled behaviour keeps its routines; an inactive object does not.
  runner->log.clear();
  auto kept = runner->StartRoutine(runner->Frames(10));
  runner->setEnabled(false);
  Frame();
  EXPECT_EQ(runner->log.size(), 2u);
  runner->gameObject()->SetActive(false);
  EXPECT_FALSE(kept.IsRunning());
  {
    Log::Capture capture;
    EXPECT_FALSE(runner->StartRoutine(runner->Frames(1)).IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "StartRoutine refused"));
  }
  // StartRoutine refuses an inactive object, so the object is switched on again before the destroy
  // case.
  runner->gameObject()->SetActive(true);
  runner->setEnabled(true);

  auto dying = runner->StartRoutine(runner->Frames(10));
  Destroy(runner->gameObject());
  Frame();  // the destroy takes effect at the end of this frame
  EXPECT_FALSE(dying.IsRunning());
  size_t seen = runner->log.size();
  Frame();
  EXPECT_EQ(runner->log.size(), seen);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine) {
  Log::Capture capture;
  auto h = runner->StartRoutine(runner->Throws());
  // The throw comes after the first wait, so it is raised while the scene runs its routines; that
  // Frame returns normally shows it goes no further.
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

}  // namespace

namespace {

// Stops its behaviour's routines when it goes out of scope, as a clean-up guard would.
struct StopGuard {
  Behaviour* owner;
  int* ended;
  ~StopGuard() {
    ++*ended;
    owner->StopAllRoutines();
  }
};

// Starts a last routine as it is destroyed: that routine never resumes and is freed with the
// behaviour's memory, where its locals still run their clean-up.
struct LastWords : ComponentOf<LastWords> {
  static constexpr const char* kTypeName = "LastWords";
  int* ended = nullptr;
  Routine Guarded() {
    // StartRoutine runs as far as the wait below, so the guard is already built when the routine
    // is left hanging; freeing the coroutine then runs its destructor.
    StopGuard guard{this, ended};
    co_await NextFrame();
  }
  void OnDestroy() override { StartRoutine(Guarded()); }
};

TEST_F(RoutineTest, RoutineLeftAtFreeingIsFreedOnceEvenIfItsCleanUpStopsRoutines) {
  int ended = 0;
  {
    Scene doomed("Doomed");
    Scene::SetActive(&doomed);
    GameObject::Create("L")->AddComponent<LastWords>()->ended = &ended;
    // Another scene is made active before doomed dies at the closing brace, so the active scene
    // does not point at a dead one.
    Scene::SetActive(&scene);
  }
  EXPECT_EQ(ended, 1);
}

}  // namespace
