#include "engine/runtime/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_loader.h"
#include "engine/runtime/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace engine {

namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.25f;  // a stall (debugger, window drag) counts as this much
constexpr const char* kEmptyScene = "Empty";

std::atomic<bool> gQuitRequested{false};
int gExitCode = 0;
volatile std::sig_atomic_t gSignal = 0;

struct HookList {
  std::vector<std::pair<int, std::function<void()>>> list;
  int nextId = 1;
};
HookList& QuitHooks() {
  static HookList hooks;
  return hooks;
}
HookList& FrameHooks() {
  static HookList hooks;
  return hooks;
}
HookList& InputHooks() {
  static HookList hooks;
  return hooks;
}

int AddTo(HookList& h, std::function<void()> hook) {
  int id = h.nextId++;
  h.list.emplace_back(id, std::move(hook));
  return id;
}
void RemoveFrom(HookList& h, int id) {
  std::erase_if(h.list, [id](auto& entry) { return entry.first == id; });
}
// A copy: a hook may add or remove hooks.
void RunAll(const HookList& h) {
  for (auto& [id, hook] : std::vector(h.list)) hook();
}

extern "C" void OnQuitSignal(int signal) { gSignal = signal; }

// Set once the executable has installed the handlers for the whole process.
std::atomic<bool> gProcessSignals{false};

void SetQuitHandlers(struct sigaction* oldInt, struct sigaction* oldTerm, struct sigaction* oldFileSize) {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, oldInt);
  sigaction(SIGTERM, &sa, oldTerm);
  // A write past the file-size limit fails with an error the writer reports, not a kill.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, oldFileSize);
}

}  // namespace

// The quit signals' handlers while the engine runs; the old ones come back after. With the
// process's own handlers installed it leaves them alone.
class Engine::QuitSignals {
 public:
  QuitSignals() : own_(!gProcessSignals) {
    if (own_) SetQuitHandlers(&oldInt_, &oldTerm_, &oldFileSize_);
  }
  ~QuitSignals() {
    if (!own_) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGXFSZ, &oldFileSize_, nullptr);
  }

 private:
  bool own_;
  struct sigaction oldInt_ {}, oldTerm_ {}, oldFileSize_ {};
};

void Engine::InstallQuitSignals() {
  if (gProcessSignals.exchange(true)) return;
  SetQuitHandlers(nullptr, nullptr, nullptr);
}

Engine::Engine(EngineOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)), platform_(std::move(platform)) {
  if (!platform_) platform_ = std::make_unique<HeadlessPlatform>();
}

Engine::~Engine() {
  if (started_) Quit();
}

bool Engine::Start() {
  gQuitRequested = false;
  // A signal that came before start-up ends this run, once it has started, as it would a running one.
  if (!gProcessSignals) gSignal = 0;
  gExitCode = 0;
  if (!quitSignals_) quitSignals_ = std::make_unique<QuitSignals>();
  Paths::SetDataDirectory(options_.dataDir);
  Paths::OpenLogFile();
  if (!Prefs::IsOpen()) openedPrefs_ = Prefs::OpenDefault();

  // Always seeded, so a run's summary names the seed that repeats it.
  seeded_ = options_.seed.has_value();
  seed_ = seeded_ ? *options_.seed : (uint64_t{std::random_device{}()} << 32 | std::random_device{}());
  Random::Seed(seed_);

  if (!options_.contentDir.empty()) Resources::SetContentRoot(options_.contentDir);
  InstallContentScenes();

  Time::Reset();
  started_ = true;
  std::string first = options_.startScene;
  bool ok = true;
  if (!first.empty() && !SceneManager::Exists(first)) {
    Log::Error("Start: no scene named '" + first + "'; starting with an empty scene");
    ok = false;
    first.clear();
  }
  if (first.empty()) {
    if (!SceneManager::Exists(kEmptyScene)) SceneManager::Register(kEmptyScene, {});
    first = kEmptyScene;
  }
  SceneManager::LoadScene(first);
  SceneManager::ApplySceneChanges();  // the first scene is there before the first frame
  Log::Info("Started: scene " + SceneManager::GetActiveScene()->name() + ", content " +
            Resources::ContentRoot().string() + ", data " + Paths::DataDirectory().string());
  return ok;
}

float Engine::FrameTime() {
  if (options_.fixedFrameTime) return *options_.fixedFrameTime;
  if (platform_->IsHeadless()) return kHeadlessFrameTime;
  double now = platform_->Now();
  float dt = lastNow_ < 0 ? kHeadlessFrameTime : static_cast<float>(now - lastNow_);
  lastNow_ = now;
  return std::clamp(dt, 0.0f, kLongestFrame);
}

void Engine::Step(float dt) {
  // A window has its own clock for real time; a headless run's real time is its frame times.
  Time::BeginFrame(dt, platform_->IsHeadless() ? -1.0 : platform_->Now());
  if (!platform_->PumpEvents()) RequestQuit();
  RunAll(InputHooks());
  Dispatcher::Main().Drain();
  Resources::Update();
  SceneManager::BeginFrame();
  SceneManager::Update();
  SceneManager::RunRoutines();
  RunAll(FrameHooks());
  SceneManager::LateUpdate();
  SceneManager::FlushDestroyed();
  // The frame is shown before a scene that finished loading takes over: the new scene is first
  // drawn after its objects have started and run one update, never half set up.
  platform_->Present(SceneManager::LoadedScenes());
  SceneManager::ApplySceneChanges();
  ++frames_;
}

int Engine::Run() {
  if (!started_) Start();
  using Clock = std::chrono::steady_clock;
  while (!QuitRequested() && (options_.frames < 0 || frames_ < options_.frames)) {
    auto frameStart = Clock::now();
    Step(FrameTime());
    int fps = Time::targetFrameRate();
    if (platform_->PacedToRealTime() && fps > 0)
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
  }
  if (gSignal) Log::Info("Quit on signal " + std::to_string(static_cast<int>(gSignal)));
  if (!options_.screenshot.empty()) screenshotFailed_ = !platform_->SaveScreenshot(options_.screenshot);
  Quit();
  return screenshotFailed_ ? std::max(gExitCode, 1) : gExitCode;
}

void Engine::Quit() {
  if (quitDone_) return;
  quitDone_ = true;
  SceneManager::NotifyApplicationQuit();
  RunAll(QuitHooks());
  SceneManager::UnloadAll();
  Resources::UnloadAll();
  // After the unloads: OnDestroy calls may still save settings.
  if (Prefs::IsOpen()) Prefs::Flush();
  if (openedPrefs_) Prefs::Close();
  Dispatcher::Main().Clear();
  Log::Info("Quit after " + std::to_string(frames_) + " frames");
  quitSignals_.reset();
  gSignal = 0;  // acted on
}

std::string Engine::Summary() const {
  char line[256];
  std::snprintf(line, sizeof line, "frames=%lld time=%.2fs realtime=%.2fs seed=%s%s %s",
                static_cast<long long>(frames_), Time::time(), Time::realtimeSinceStartup(),
                std::to_string(seed_).c_str(), seeded_ ? "" : " (system)", platform_->IsHeadless() ? "headless" : "window");
  return line;
}

void Engine::RequestQuit() { gQuitRequested = true; }

bool Engine::QuitRequested() { return gQuitRequested || gSignal != 0; }

void Engine::SetExitCode(int code) { gExitCode = std::max(gExitCode, code); }

int Engine::ExitCode() { return gExitCode; }

int Engine::AddQuitHook(std::function<void()> hook) { return AddTo(QuitHooks(), std::move(hook)); }
void Engine::RemoveQuitHook(int id) { RemoveFrom(QuitHooks(), id); }
int Engine::AddFrameHook(std::function<void()> hook) { return AddTo(FrameHooks(), std::move(hook)); }
void Engine::RemoveFrameHook(int id) { RemoveFrom(FrameHooks(), id); }
int Engine::AddInputHook(std::function<void()> hook) { return AddTo(InputHooks(), std::move(hook)); }
void Engine::RemoveInputHook(int id) { RemoveFrom(InputHooks(), id); }

}  // namespace engine
