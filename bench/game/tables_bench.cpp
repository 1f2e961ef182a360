// Building the design tables: all 21 afresh (what the first uses of a session cost together),
// and a lookup by key.
#include <benchmark/benchmark.h>

#include "game/data/tables/config_tables.h"

static void BM_BuildAllTables(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ConfigTables::BuildAllTables());
  state.counters["rows"] = static_cast<double>(ConfigTables::BuildAllTables());
}
BENCHMARK(BM_BuildAllTables)->Unit(benchmark::kMicrosecond);

static void BM_BuildLargestTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ConfigTables::Build关卡模块().Count());
}
BENCHMARK(BM_BuildLargestTable)->Unit(benchmark::kMicrosecond);

static void BM_LookUpSpawnPoint(benchmark::State& state) {
  int key = 0;
  for (auto _ : state) {
    const auto* row = ConfigTables::对象组生成::Items.Find(key % 2 ? 11101 : 95100);
    benchmark::DoNotOptimize(row);
    ++key;
  }
}
BENCHMARK(BM_LookUpSpawnPoint);
