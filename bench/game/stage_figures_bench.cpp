// The heaviest stage's figures, release build, headless on the real content pack with seed 1 and
// the autopilot flying (figures, never pass/fail):
//   - which stage is heaviest: the most enemies its blocks' spawners may put on the field (each
//     spawner's count, summed over the stage's blocks);
//   - every frame of its battle, from the first frame of play to the end: the simulation and the
//     draw-list building, median and worst, and the two together against a 60 Hz frame (the
//     target is under 10% of it, 1.67 ms);
//   - its loading: wall milliseconds from the start to the first frame of play.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/game/run_bench_kit.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/loading_status.h"
#include "game/stage/spawner.h"

namespace {

using namespace bench_kit;

// Enemies a block's spawners may bring, from its template (loaded and cached by the stage).
int SpawnCount(const std::string& path, std::map<std::string, int>& known) {
  if (auto it = known.find(path); it != known.end()) return it->second;
  int n = 0;
  if (auto block = engine::Resources::Load<engine::GameObject>(path))
    for (Spawner* s : block->GetComponentsInChildren<Spawner>(true)) n += std::max(s->GenerateCount(), 1);
  return known[path] = n;
}

struct Heaviest {
  int stage = 1, spawns = 0;
};

Heaviest FindHeaviestStage(const fs::path& root) {
  Heaviest h;
  std::map<std::string, int> known;
  for (int stage = 1; stage <= 100; ++stage) {
    StageRun run(stage, root / "pick", false);
    for (int f = 0; f < 3600 && !run.Playing(); ++f) run.Step();
    if (!run.Playing()) continue;
    auto& loading = run.Driver()->Loading();
    std::map<int, std::string> paths;
    for (auto& r : loading.blockResources) paths[r.id] = r.path;
    int spawns = 0;
    for (int id : loading.blocksList)
      if (auto it = paths.find(id); it != paths.end()) spawns += SpawnCount(it->second, known);
    if (spawns > h.spawns) h = {stage, spawns};
  }
  return h;
}

Heaviest& TheHeaviest() {
  static Heaviest h = [] {
    const fs::path root = Scratch("stage_pick_bench");
    Heaviest found = FindHeaviestStage(root);
    fs::remove_all(root);
    return found;
  }();
  return h;
}

void BM_HeaviestStageFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const Heaviest heaviest = TheHeaviest();
  const fs::path root = Scratch("stage_frame_bench");
  std::vector<double> sim, build, both, cpu;
  int enemiesMost = 0, itemsMost = 0, frames = 0, worstFrame = 0, worstCpuFrame = 0;
  double worstMs = -1, worstCpuMs = -1, objectsMadeAtWorst = 0;
  for (auto _ : state) {
    StageRun run(heaviest.stage, root / std::to_string(frames), state.range(0) != 0);
    while (!run.Playing() && !run.Ended()) run.Step();
    // The battle, to its end or ten game minutes.
    for (int f = 0; f < 36000 && !run.Ended(); ++f, ++frames) {
      const double objectsBefore = static_cast<double>(engine::SceneManager::GetActiveScene()->objectCount());
      const double s = run.Step();
      const double objectsMade = static_cast<double>(engine::SceneManager::GetActiveScene()->objectCount()) - objectsBefore;
      sim.push_back(s);
      build.push_back(run.LastBuildMs());
      both.push_back(s + run.LastBuildMs());
      if (both.back() > worstMs) worstMs = both.back(), worstFrame = frames, objectsMadeAtWorst = objectsMade;
      cpu.push_back(run.LastCpuMs());
      if (cpu.back() > worstCpuMs) worstCpuMs = cpu.back(), worstCpuFrame = frames;
      enemiesMost = std::max(enemiesMost, run.LiveEnemies());
      itemsMost = std::max(itemsMost, run.LastItems());
    }
  }
  fs::remove_all(root);
  const Spread s = SpreadOf(sim), b = SpreadOf(build), t = SpreadOf(both), c = SpreadOf(cpu);
  state.counters["stage"] = heaviest.stage;
  state.counters["spawner_count"] = heaviest.spawns;
  state.counters["frames"] = frames;
  state.counters["live_enemies_max"] = enemiesMost;
  state.counters["draw_items_max"] = itemsMost;
  state.counters["sim_ms_median"] = s.median;
  state.counters["sim_ms_p99"] = s.p99;
  state.counters["sim_ms_worst"] = s.worst;
  state.counters["drawlist_ms_median"] = b.median;
  state.counters["drawlist_ms_p99"] = b.p99;
  state.counters["drawlist_ms_worst"] = b.worst;
  state.counters["frame_ms_median"] = t.median;
  state.counters["frame_ms_p99"] = t.p99;
  state.counters["frame_ms_worst"] = t.worst;
  state.counters["worst_at_frame"] = worstFrame;
  // The same frames in processor time: what is the game's own doing on a busy machine.
  state.counters["cpu_frame_ms_median"] = c.median;
  state.counters["cpu_frame_ms_p99"] = c.p99;
  state.counters["cpu_frame_ms_worst"] = c.worst;
  state.counters["cpu_worst_at_frame"] = worstCpuFrame;
  state.counters["objects_made_in_worst"] = objectsMadeAtWorst;  // a block or a group placed then
  state.counters["pct_of_60hz_median"] = 100 * t.median / (1000.0 / 60);
  state.counters["pct_of_60hz_p99"] = 100 * t.p99 / (1000.0 / 60);
  state.counters["pct_of_60hz_worst"] = 100 * t.worst / (1000.0 / 60);
}
BENCHMARK(BM_HeaviestStageFrame)->ArgName("autopilot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeaviestStageLoading(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const Heaviest heaviest = TheHeaviest();
  const fs::path root = Scratch("stage_load_bench");
  std::vector<double> ms;
  int frames = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    StageRun run(heaviest.stage, root / std::to_string(ms.size()), false);
    frames = 0;
    while (!run.Playing() && frames < 3600) run.Step(), ++frames;
    ms.push_back(MsBetween(start, Clock::now()));
    state.SetIterationTime(ms.back() / 1000);
  }
  fs::remove_all(root);
  const Spread s = SpreadOf(ms);
  state.counters["stage"] = heaviest.stage;
  state.counters["frames"] = frames;
  state.counters["load_ms_median"] = s.median;
  state.counters["load_ms_worst"] = s.worst;
}
BENCHMARK(BM_HeaviestStageLoading)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
