#pragma once
// What the stage figures share: a run started as `--stage N --seed 1 --headless [--autopilot]`
// does, stepped by hand, on a platform that builds every frame's draw list (the work a window
// does before it rasterizes) and times it apart from the simulation.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/guid.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_builder.h"
#include "engine/render/offscreen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/setup/install_rooms.h"
#include "game/core/cfg.h"
#include "game/core/scene/game_app.h"
#include "game/data/save/player_data.h"
#include "game/stage/camera_controller.h"
#include "game/stage/stage_manager.h"

namespace bench_kit {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

inline double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Processor time this thread has used, in ms: on a shared machine a frame's wall time also holds
// the time other processes had the core, this does not.
inline double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Headless, and each Present builds the frame's draw list, timed (unless told not to draw).
class DrawListPlatform final : public engine::Platform {
 public:
  explicit DrawListPlatform(bool drawLists) : drawLists_(drawLists) {}
  bool PumpEvents() override { return inner_.PumpEvents(); }
  void Present(const std::vector<engine::Scene*>& scenes) override {
    if (!drawLists_) return inner_.Present(scenes);
    const auto start = Clock::now();
    builder_.Build(scenes, list_);
    lastBuildMs = MsBetween(start, Clock::now());
    lastItems = builder_.stats().items;
    inner_.Present(scenes);
  }
  bool SaveScreenshot(const fs::path&) override { return false; }
  bool IsHeadless() const override { return true; }
  double Now() const override { return inner_.Now(); }

  double lastBuildMs = 0;
  int lastItems = 0;

 private:
  bool drawLists_;
  engine::HeadlessPlatform inner_;
  engine::FrameBuilder builder_;
  engine::DrawList list_;
};

class StageRun {
 public:
  StageRun(int stage, const fs::path& dataDir, bool autopilot, bool drawLists = true) : autopilot_(autopilot) {
    PlayerData::ResetForTests();
    engine::InstallRooms();
    GameApp::Register();
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = 1;
    options.stage = stage;
    options.autopilot = autopilot;
    GameApp::Configure(options);
    StageManager::OnBattleEnded = nullptr;  // no summary lines in the figures
    auto platform = std::make_unique<DrawListPlatform>(drawLists);
    platform_ = platform.get();
    game_ = std::make_unique<engine::Engine>(options, std::move(platform));
    game_->Start();
  }
  ~StageRun() { game_->Quit(); }
  StageRun(const StageRun&) = delete;
  StageRun& operator=(const StageRun&) = delete;

  // One frame; returns its simulation milliseconds (the whole step less the draw-list build).
  double Step() {
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    game_->Step(kFrame);
    const double ms = MsBetween(start, Clock::now()) - platform_->lastBuildMs;
    lastCpuMs_ = ThreadCpuMs() - cpuStart;
    return ms;
  }
  // The last Step's processor time, simulation and draw-list building together.
  double LastCpuMs() const { return lastCpuMs_; }
  double LastBuildMs() const { return platform_->lastBuildMs; }
  int LastItems() const { return platform_->lastItems; }
  StageManager* Driver() {
    auto* scene = engine::SceneManager::GetActiveScene();
    if (!driver_ || scene != driverScene_) {
      driver_ = scene->FindObjectOfType<StageManager>();
      driverScene_ = scene;
    }
    return driver_;
  }
  bool Playing() { return Driver() && Driver()->IsPlaying(); }
  // The battle is over, or the autopilot ended its run.
  bool Ended() {
    if (autopilot_ && engine::Engine::QuitRequested()) return true;
    if (!Driver()) return sawBattle_;  // gone from the battle scene: over too
    sawBattle_ = true;
    const auto s = Driver()->States();
    return s == StageManager::StageManagerStates::Finish || s == StageManager::StageManagerStates::Over;
  }
  // Downs every live enemy on screen or before the camera's stop line, so a long run is not cut
  // short by a lost aircraft.
  void ClearEnemiesInFront() {
    const CameraController* cam = Driver() ? Driver()->GetCameraController() : nullptr;
    if (!cam) return;
    const float line = cam->X() + std::max(cam->StopLine(), static_cast<float>(Cfg::ScreenUnitsWidth()));
    for (auto& ref : std::vector(Driver()->Enemies)) {
      AttackableObject* e = ref.Get();
      if (e && !e->dead && e->IsInit && e->position().x <= line) e->ApplyDamage(1000000, nullptr, 0);
    }
  }
  int LiveEnemies() {
    int n = 0;
    if (Driver())
      for (auto& e : Driver()->Enemies) n += e && !e->dead;
    return n;
  }

 private:
  bool autopilot_;
  bool sawBattle_ = false;
  std::unique_ptr<engine::Engine> game_;
  DrawListPlatform* platform_ = nullptr;
  double lastCpuMs_ = 0;
  StageManager* driver_ = nullptr;
  engine::Scene* driverScene_ = nullptr;
};

inline fs::path Scratch(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + "_" + engine::NewGuidText());
}

// Median, 99th percentile and worst of a series of milliseconds (on a shared machine the worst
// is often another process's doing; the 99th percentile says whether it is a pattern).
struct Spread {
  double median = 0, p99 = 0, worst = 0;
};
inline Spread SpreadOf(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v[v.size() * 99 / 100], v.back()};
}

// This process's resident memory now and at its peak, in MB (Linux /proc).
struct Memory {
  double rssMb = 0, peakMb = 0;
};
inline Memory ReadMemory() {
  Memory m;
  std::ifstream status("/proc/self/status");
  std::string key;
  double kb = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> kb) m.rssMb = kb / 1024;
    else if (key == "VmHWM:" && status >> kb) m.peakMb = kb / 1024;
  }
  return m;
}

}  // namespace bench_kit
