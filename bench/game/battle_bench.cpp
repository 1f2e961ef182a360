// The battle's figures, headless on the real content pack with seed 1 (figures, not pass/fail):
//   - loading the heaviest stage (the one that queues the most templates), wall milliseconds from
//     the battle scene's start to the first frame of play;
//   - one frame of the battle simulation at stage 50 in full play (target: well under 1 ms in a
//     release build);
//   - a whole stage-50 battle, in simulated seconds per wall second (target: at least 300).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/game/run_bench_kit.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/stage/loading_status.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A battle as `--stage N --seed 1 --headless` starts it, drawing nothing.
struct Battle : bench_kit::StageRun {
  Battle(int stage, const fs::path& dataDir) : StageRun(stage, dataDir, false, false) {}
  size_t QueuedTemplates() {
    auto& l = Driver()->Loading();
    return l.playerResources.size() + l.actorResources.size() + l.blockResources.size() + l.enemyResources.size() +
           l.bonusResources.size();
  }
};

using bench_kit::Scratch;

void BM_LoadHeaviestStage(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const fs::path root = Scratch("battle_load_bench");
  int heaviest = 1;
  size_t most = 0;
  for (int stage = 1; stage <= 100; ++stage) {
    Battle b(stage, root / "pick");
    while (!b.Playing()) b.Step();
    if (b.QueuedTemplates() > most) most = b.QueuedTemplates(), heaviest = stage;
  }
  double worstMs = 0;
  int frames = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Battle b(heaviest, root / "run");
    frames = 0;
    while (!b.Playing()) b.Step(), ++frames;
    const double ms = SecondsSince(start) * 1000;
    worstMs = std::max(worstMs, ms);
    state.SetIterationTime(ms / 1000);
  }
  fs::remove_all(root);
  state.counters["stage"] = heaviest;
  state.counters["templates"] = static_cast<double>(most);
  state.counters["frames"] = frames;
  state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_LoadHeaviestStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Stage50FrameInFullPlay(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const fs::path root = Scratch("battle_frame_bench");
  auto battle = std::make_unique<Battle>(50, root / "0");
  int restarts = 0;
  // Into the thick of it: play running, enemies on the field.
  auto warm = [&] {
    while (!battle->Playing() || battle->LiveEnemies() < 3) battle->Step();
  };
  warm();
  int enemiesSeen = 0;
  for (auto _ : state) {
    battle->Step();
    state.PauseTiming();
    enemiesSeen = std::max(enemiesSeen, battle->LiveEnemies());
    if (battle->Ended()) {
      battle.reset();  // one engine at a time: the old one's quit must not tear down the new one's scenes
      battle = std::make_unique<Battle>(50, root / std::to_string(++restarts));
      warm();
    }
    state.ResumeTiming();
  }
  battle.reset();
  fs::remove_all(root);
  state.counters["live_enemies_max"] = enemiesSeen;
}
BENCHMARK(BM_Stage50FrameInFullPlay)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_WholeStage50Battle(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const fs::path root = Scratch("battle_whole_bench");
  double simulated = 0, wall = 0;
  int run = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Battle b(50, root / std::to_string(run++));
    const double t0 = engine::Time::time();
    while (!b.Ended()) b.Step();
    simulated += engine::Time::time() - t0;
    wall += SecondsSince(start);
  }
  fs::remove_all(root);
  state.counters["game_seconds_per_run"] = simulated / run;
  state.counters["game_seconds_per_wall_second"] = simulated / wall;
}
BENCHMARK(BM_WholeStage50Battle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
