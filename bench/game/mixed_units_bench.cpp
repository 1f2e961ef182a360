// 300 fighters of all eight types (19 of each type on each side) on flat ground with their
// arrows, spears, stones, bolts and waves in flight: the time of one simulation frame. Target:
// under 2 ms in a release build. Hit points are raised so the battle lasts through the measure.
#include <benchmark/benchmark.h>

#include "game/units/projectiles/projectiles.h"
#include "tests/game/units/mixed_battle.h"

namespace {

void BM_ThreeHundredMixedUnitsFrame(benchmark::State& state) {
  units_mixed::MixedBattle battle(19, 1);
  battle.Tough(1e9f);
  for (int i = 0; i < 60 * 8; ++i) battle.Step();  // volleys in the air, the lines met
  for (auto _ : state) battle.Step();
  size_t flying = 0;
  for (const BaseArrow* p : battle.scene().FindObjectsOfType<BaseArrow>(false))
    flying += p->CurrentState() == ProjectileStates::Shooting ? 1 : 0;
  state.counters["units"] = static_cast<double>(battle.Soldiers().size() + battle.Enemies().size());
  state.counters["in_flight"] = static_cast<double>(flying);
}
BENCHMARK(BM_ThreeHundredMixedUnitsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
