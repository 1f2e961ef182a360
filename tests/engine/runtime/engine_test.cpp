/*
 * Drives a headless engine through start-up, single steps, whole runs and quitting, and checks the
 * order in which game code is called. Small components and hooks append words to one shared event
 * list, which the tests compare with the expected sequence. The fixture registers two scenes, each
 * holding one recording object, and gives the engine a data folder of its own. A test sets its
 * options first, then builds the engine, calls Start, and goes on with Step for single frames or
 * Run for a whole run.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Shared by components, hooks and queued callbacks, and outlives a single test, so SetUp empties
// it.
std::vector<std::string> gEvents;

struct Recorder : ComponentOf<Recorder> {
  static constexpr const char* kTypeName = "Recorder";
  // Adds one entry per resume. The loop has no end of its own, so the routine lasts until the
  // engine stops resuming it.
  Routine Tick() {
    for (;;) {
      gEvents.push_back("routine");
      co_await NextFrame();
    }
  }
  void Start() override {
    started = true;
    // Start runs the routine up to its first NextFrame, so one "routine" entry is recorded during
    // Start itself.
    StartRoutine(Tick());
  }
  void Update() override { gEvents.push_back("update"); }
  bool started = false;
  void LateUpdate() override { gEvents.push_back("late"); }
  void OnDestroy() override { gEvents.push_back("destroy " + gameObject()->name); }
  void OnApplicationQuit() override { gEvents.push_back("quit " + gameObject()->name); }
};

struct Quitter : ComponentOf<Quitter> {
  static constexpr const char* kTypeName = "Quitter";
  int frames = 0;
  void Update() override {
    // The test for equality asks once only, in the third Update; that frame still completes and is
    // counted.
    if (++frames == 3) Engine::RequestQuit();
  }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    SceneManager::Reset();
    // The process id and test name keep test programs running side by side out of each other's
    // folders.
    dataDir = std::filesystem::temp_directory_path() /
              ("engine-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run could otherwise supply old saved
    // values.
    std::filesystem::remove_all(dataDir);
    options.headless = true;
    options.dataDir = dataDir;
    // Registration must follow the Reset above. The builders only describe the scenes; a test
    // picks one through startScene or LoadScene.
    SceneManager::Register("Game", [](Scene&) { GameObject::Create("R")->AddComponent<Recorder>(); });
    SceneManager::Register("Next", [](Scene&) { GameObject::Create("N")->AddComponent<Recorder>(); });
  }
  // Engines are locals of the test bodies, so they are gone before the scenes are reset and their
  // data folder is removed.
  void TearDown() override {
    SceneManager::Reset();
    std::filesystem::remove_all(dataDir);
  }
  std::filesystem::path dataDir;
  EngineOptions options;
};

TEST_F(EngineTest, OneStepRunsTheFramePhasesInOrder) {
  options.startScene = "Game";
  Engine engine(options);
  ASSERT_TRUE(engine.Start());
  engine.Step(0.1f);  // Start runs the routine to its first wait
  gEvents.clear();
  // The thread is joined before the step, so the callback is certainly queued by then. It runs
  // inside Step, not on the thread that queued it.
  std::thread([] { Dispatcher::Main().Enqueue([] { gEvents.push_back("dispatched"); }); }).join();
  GameObject* doomed = SceneManager::GetActiveScene()->Find("R");
  // Neither the destroy nor the load takes effect at once: R still gets its update, routine and
  // late update in this frame and is destroyed once, at its end.
  Destroy(doomed);
  SceneManager::LoadScene("Next");
  int input = Engine::AddInputHook([] { gEvents.push_back("input"); });
  int frame = Engine::AddFrameHook([] { gEvents.push_back("frame hook"); });
  engine.Step(0.1f);
  // Hooks are added through static calls rather than on this engine, so they are taken out again
  // by their ids.
  Engine::RemoveInputHook(input);
  Engine::RemoveFrameHook(frame);
  // The new scene is active afterwards, yet its recorder has added nothing, because it has not
  // been started or updated so far.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"input", "dispatched", "update", "routine", "frame hook", "late", "destroy R"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
  EXPECT_EQ(engine.framesRun(), 2);
}

// A picture-less platform that notes what each frame shows: the scenes, and whether their
// recorders had started.
struct ShowingPlatform : Platform {
  bool PumpEvents() override { return true; }
  // Adds one string per presented frame, empty if no root object carries a Recorder, so skipped or
  // extra frames would show up as well.
  void Present(const std::vector<Scene*>& scenes) override {
    std::string frame;
    for (Scene* scene : scenes)
      for (GameObject* o : scene->roots())
        if (const Recorder* r = o->GetComponent<Recorder>()) frame += scene->name() + (r->started ? " started" : " unstarted");
    shown.push_back(frame);
  }
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
  bool IsHeadless() const override { return true; }
  // The clock stands still; the test hands the frame time to Step itself.
  double Now() const override { return 0; }
  std::vector<std::string> shown;
};

TEST_F(EngineTest, ANewSceneIsFirstShownOnceItHasStarted) {
  options.startScene = "Game";
  auto platform = std::make_unique<ShowingPlatform>();
  // The engine takes ownership in the move below, so the plain pointer is fetched first and is
  // good only while the engine lives.
  ShowingPlatform* showing = platform.get();
  Engine engine(options, std::move(platform));
  ASSERT_TRUE(engine.Start());
  engine.Step(0.1f);
  SceneManager::LoadScene("Next");
  engine.Step(0.1f);  // the load completes after this frame is shown
  engine.Step(0.1f);
  // The second step still shows the old scene, and "Next unstarted" must not appear in between.
  EXPECT_EQ(showing->shown, (std::vector<std::string>{"Game started", "Game started", "Next started"}));
}

TEST_F(EngineTest, ScaledTimeStandsStillAtScaleZeroWhileUnscaledAndRealRun) {
  options.fixedFrameTime = 0.02f;
  Engine engine(options);
  engine.Start();
  engine.Step(0.02f);
  Time::setTimeScale(0);
  // Read after the scale is set to 0, so the 50 steps of 0.02 s below should add 1.0 s to the
  // unscaled and real clocks and nothing to game time.
  double game = Time::time(), unscaled = Time::unscaledTime(), real = Time::realtimeSinceStartup();
  for (int i = 0; i < 50; ++i) engine.Step(0.02f);
  EXPECT_EQ(Time::time(), game);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime() - unscaled, 1.0, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup() - real, 1.0, 1e-4);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  // The scale is set through a static call, so it is put back to 1 for whatever runs next.
  Time::setTimeScale(1);
}

TEST_F(EngineTest, RunStopsAfterTheFramesAndQuitsInOrderOnce) {
  options.frames = 5;
  options.startScene = "Game";
  Engine engine(options);
  engine.Start();
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<Recorder>();
  // Kept now lives outside the start scene, so the run must notify and destroy objects in both
  // places.
  SceneManager::DontDestroyOnLoad(kept);
  int hook = Engine::AddQuitHook([] {
    // The write in the hook counts only if the store is still open, hence the check just before
    // it.
    gEvents.push_back(Prefs::IsOpen() ? "hook (store open)" : "hook (store closed)");
    Prefs::SetInt("saved", 1);
  });
  EXPECT_EQ(engine.Run(), 0);
  Engine::RemoveQuitHook(hook);
  EXPECT_EQ(engine.framesRun(), 5);
  // Five entries cover the whole shutdown: both quit notices come first, then the hook, then both
  // destructions.
  std::vector<std::string> tail(gEvents.end() - 5, gEvents.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"quit R", "quit Kept", "hook (store open)", "destroy R", "destroy Kept"}));
  size_t count = gEvents.size();
  engine.Quit();
  EXPECT_EQ(gEvents.size(), count);  // once only
  // Opening the store again reads the value back from the data folder, which shows that the quit
  // wrote it out.
  ASSERT_TRUE(Prefs::Open(dataDir / Prefs::kFileName));
  EXPECT_EQ(Prefs::GetInt("saved"), 1);
  Prefs::Close();
}

TEST_F(EngineTest, GameCodeCanAskToQuitAfterTheFrame) {
  SceneManager::Register("Quitter", [](Scene&) { GameObject::Create("Q")->AddComponent<Quitter>(); });
  options.startScene = "Quitter";
  Engine engine(options);
  engine.Start();
  // No frame limit is set here, so the component's request is what ends the run.
  EXPECT_EQ(engine.Run(), 0);
  EXPECT_EQ(engine.framesRun(), 3);
  EXPECT_TRUE(engine.hasQuit());
}

TEST_F(EngineTest, GameCodeSetsTheExitCodeTheHighestWinsAndEachRunStartsAtZero) {
  SceneManager::Register("Quitter", [](Scene&) { GameObject::Create("Q")->AddComponent<Quitter>(); });
  options.startScene = "Quitter";
  {
    // The inner block destroys the first engine before the second is built, and the hook is
    // removed so that it cannot set the second run's code.
    Engine engine(options);
    engine.Start();
    int hook = Engine::AddQuitHook([] {
      Engine::SetExitCode(3);
      Engine::SetExitCode(0);  // a later success does not hide the failure
    });
    EXPECT_EQ(engine.Run(), 3);
    Engine::RemoveQuitHook(hook);
  }
  Engine engine(options);
  engine.Start();
  EXPECT_EQ(engine.Run(), 0);
}

TEST_F(EngineTest, MissingStartSceneAndHeadlessScreenshotAreReported) {
  options.startScene = "Nowhere";
  options.frames = 1;
  options.screenshot = dataDir / "shot.png";
  // Capturing begins before Start, since the missing scene is reported there.
  Log::Capture capture;
  Engine engine(options);
  // Start returns false but leaves an empty scene active, so the engine can still run its one
  // frame.
  EXPECT_FALSE(engine.Start());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Empty");
  EXPECT_EQ(engine.Run(), 1);  // the asked-for picture was not written: not a success
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no scene named 'Nowhere'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "shot.png not written"));
}

TEST_F(EngineTest, SeedMakesRunsRepeat) {
  options.seed = 1234;
  std::vector<int> first, second;
  // Both passes use the same options with a new engine, so equal numbers must come from the seed
  // being applied at start-up.
  for (auto* out : {&first, &second}) {
    Engine engine(options);
    engine.Start();
    for (int i = 0; i < 5; ++i) out->push_back(Random::Range(0, 1000000));
    // The trailing space makes the match exact: a seed of 12345 would not pass.
    EXPECT_NE(engine.Summary().find("seed=1234 "), std::string::npos) << engine.Summary();
    engine.Quit();
  }
  EXPECT_EQ(first, second);
}

// Saves its state as it goes, as a settings panel or a service may.
struct SavesOnDestroy : ComponentOf<SavesOnDestroy> {
  static constexpr const char* kTypeName = "SavesOnDestroy";
  void OnDestroy() override { Prefs::SetInt("destroyed", 1); }
};

TEST_F(EngineTest, WritesMadeWhileTheScenesUnloadAtQuitAreKept) {
  Engine engine(options);
  engine.Start();
  GameObject::Create("S")->AddComponent<SavesOnDestroy>();
  // One object belongs to the scene and the other is kept across loads, so both kinds are
  // destroyed during the quit with a write to make.
  SceneManager::DontDestroyOnLoad(GameObject::Create("K")->AddComponent<SavesOnDestroy>());
  engine.Step(0.1f);
  Log::Capture capture;
  engine.Quit();
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "was not saved"));
  ASSERT_TRUE(Prefs::Open(dataDir / Prefs::kFileName));
  EXPECT_EQ(Prefs::GetInt("destroyed"), 1);
  Prefs::Close();
}

}  // namespace

namespace {

// The executable installs the handlers first thing and keeps them: a signal before start-up ends
// the run in order as soon as it has started, one after its end is ignored, and a write past the
// file-size limit is no kill. (The handlers stay for the rest of this test program.)
TEST_F(EngineTest, SignalsBeforeStartUpAndAfterTheEndKillNothing) {
  Engine::InstallQuitSignals();
  options.startScene = "Game";
  // Unhandled, either of these signals would end the test program, so the handlers must be in
  // place first.
  std::raise(SIGTERM);
  std::raise(SIGXFSZ);
  {
    Engine engine(options);
    engine.Start();
    EXPECT_EQ(engine.Run(), 0);
    // The pending SIGTERM is seen before the first frame, yet the scene was loaded and is still
    // destroyed in the normal way.
    EXPECT_EQ(engine.framesRun(), 0);
    EXPECT_EQ(gEvents.back(), "destroy R");
    std::raise(SIGINT);
    std::raise(SIGTERM);
  }
  // Signals after a run's end wait for a next start-up like any before it; once acted on they are gone.
  options.frames = 3;
  Engine next(options);
  next.Start();
  EXPECT_EQ(next.Run(), 0);
  // Two signals were waiting, but they stop one run only: this one plays 0 frames and the third
  // plays its full 3.
  EXPECT_EQ(next.framesRun(), 0);
  Engine third(options);
  third.Start();
  EXPECT_EQ(third.Run(), 0);
  EXPECT_EQ(third.framesRun(), 3);
}

}  // namespace
