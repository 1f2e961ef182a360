// Start-up of the game as the executable runs it headless: the engine with the game's scenes,
// from nothing to the first frame of the loading scene, and on to the menu scene with its first
// screen faded in and catching input (Enter pressed as soon as the loading scene is up, so the
// time is the game's, not a player's). Each run reads its own steady-clock timestamps and
// reports them as counters, in milliseconds; a release build that misses the targets (first
// frame 300 ms, interactive menus 1 s) reports an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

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
  }
  fs::remove_all(root);
  state.counters["first_frame_ms_worst"] = worst.firstFrameMs;
  state.counters["menu_scene_ms_worst"] = worst.menuSceneMs;
  state.counters["interactive_ms_worst"] = worst.interactiveMs;
#ifdef NDEBUG
  if (worst.firstFrameMs >= 300) state.SkipWithError("first frame of the loading scene took 300 ms or more");
  if (worst.interactiveMs >= 1000) state.SkipWithError("the menus took 1 s or more to become interactive");
#endif
}
BENCHMARK(BM_StartupToInteractiveMenus)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
