// Start-up of the game as the executable runs it headless: the engine with the game's scenes,
// from nothing to the first frame of the loading scene, and on to the menu scene with its first
// screen faded in and catching input (Enter pressed as soon as the loading scene is up, so the
// time is the game's, not a player's). Each run reads its own steady-clock timestamps and
// reports them as counters, in milliseconds, median and worst. The target for interactive menus
// with the full content pack is under 100 ms in a release build; a figure, never a failure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/offscreen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene/game_app.h"
#include "game/core/scene/loading_scene.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_controller.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first level-1 screen of the menus is shown and takes input.
bool MenusInteractive() {
  if (engine::SceneManager::GetActiveScene()->name() != "MainScene" || !UIController::HasInstance()) return false;
  FadeUI* screen = UIController::Instance().lastPanel();
  return screen && screen->gameObject()->activeInHierarchy() && !screen->IsFading() &&
         screen->GetCanvasGroup()->blocksRaycasts;
}

struct StartupTimes {
  double firstFrameMs = 0, menuSceneMs = 0, interactiveMs = 0;
  bool ok = false;
};

StartupTimes RunOnce(const fs::path& dataDir) {
  StartupTimes t;
  const Clock::time_point start = Clock::now();
  PlayerData::ResetForTests();  // a new process
  GameApp::Register();
  engine::EngineOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.seed = 1;
  GameApp::Configure(options);
  engine::Engine game(options, std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>()));
  game.Start();
  game.Step(1.0f / 60);
  t.firstFrameMs = MsSince(start);
  if (auto* loading = engine::SceneManager::GetActiveScene()->FindObjectOfType<LoadingScene>()) loading->OnEnterClick();
  for (int frame = 0; frame < 600 && !t.ok; ++frame) {
    game.Step(1.0f / 60);
    if (t.menuSceneMs == 0 && engine::SceneManager::GetActiveScene()->name() == "MainScene") t.menuSceneMs = MsSince(start);
    if (MenusInteractive()) {
      t.interactiveMs = MsSince(start);
      t.ok = true;
    }
  }
  game.Quit();
  return t;
}

void BM_StartupToInteractiveMenus(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const fs::path root = fs::temp_directory_path() / ("startup_bench_" + engine::NewGuidText());
  StartupTimes worst;
  std::vector<double> interactive;
  int runs = 0;
  for (auto _ : state) {
    StartupTimes t = RunOnce(root / std::to_string(runs++));  // every run a first start: no saves yet
    if (!t.ok) {
      state.SkipWithError("the menus never became interactive");
      break;
    }
    worst.firstFrameMs = std::max(worst.firstFrameMs, t.firstFrameMs);
    worst.menuSceneMs = std::max(worst.menuSceneMs, t.menuSceneMs);
    worst.interactiveMs = std::max(worst.interactiveMs, t.interactiveMs);
    interactive.push_back(t.interactiveMs);
  }
  fs::remove_all(root);
  state.counters["first_frame_ms_worst"] = worst.firstFrameMs;
  state.counters["menu_scene_ms_worst"] = worst.menuSceneMs;
  state.counters["interactive_ms_worst"] = worst.interactiveMs;
  if (!interactive.empty()) {
    std::sort(interactive.begin(), interactive.end());
    state.counters["interactive_ms_median"] = interactive[interactive.size() / 2];
  }
}
BENCHMARK(BM_StartupToInteractiveMenus)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
