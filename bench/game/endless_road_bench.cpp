// The endless road's memory over a long run, release build, headless, seed 1, the autopilot
// flying (enemies before the camera downed every second, so the aircraft lasts the half hour):
// the process's resident and peak memory and the objects the battle scene holds (live and
// destroyed-but-not-yet-freed) at 1, 10 and 30 game minutes of the road. Flat memory is the aim:
// destroyed objects are freed a few seconds after their destroy. The second run holds them until
// the scene unloads, as the engine once did, for the comparison. Figures, never pass/fail.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/game/run_bench_kit.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace {

using namespace bench_kit;

void BM_EndlessRoadMemory(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const fs::path root = Scratch("endless_road_bench");
  const bool holdUntilUnload = state.range(0) != 0;
  engine::Scene::SetDeadObjectFlushes(holdUntilUnload ? SIZE_MAX : engine::Scene::kDeadObjectFlushes);
  for (auto _ : state) {
    StageRun run(0, root, true);
    for (int f = 0; f < 3600 && !run.Playing(); ++f) run.Step();
    if (!run.Playing()) {
      state.SkipWithError("the endless road never started");
      break;
    }
    const Memory start = ReadMemory();
    state.counters["rss_mb_at_start"] = start.rssMb;
    std::vector<double> frameMs;
    for (int minute = 1; minute <= 30; ++minute) {
      for (int f = 0; f < 3600; ++f) {
        frameMs.push_back(run.Step() + run.LastBuildMs());
        if (f % 60 == 0) run.ClearEnemiesInFront();
      }
      if (run.Ended()) {
        state.SkipWithError(("the road ended in minute " + std::to_string(minute)).c_str());
        break;
      }
      if (minute != 1 && minute != 10 && minute != 30) continue;
      const Memory m = ReadMemory();
      const engine::Scene* scene = engine::SceneManager::GetActiveScene();
      const std::string at = std::string("_").append(std::to_string(minute)).append("min");
      state.counters["rss_mb" + at] = m.rssMb;
      state.counters["objects" + at] = static_cast<double>(scene->objectCount());
      state.counters["dead_kept" + at] = static_cast<double>(scene->deadObjectCount());
      if (minute == 30) state.counters["peak_rss_mb"] = m.peakMb;
    }
    const Spread s = SpreadOf(frameMs);
    state.counters["frame_ms_median"] = s.median;
    state.counters["frame_ms_worst"] = s.worst;
  }
  engine::Scene::SetDeadObjectFlushes(engine::Scene::kDeadObjectFlushes);
  fs::remove_all(root);
}
BENCHMARK(BM_EndlessRoadMemory)->ArgName("hold_dead_until_unload")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
