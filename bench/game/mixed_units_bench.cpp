// 300 fighters of all eight types (19 of each type on each side) on flat ground with their
// arrows, spears, stones, bolts and waves in flight: the time of one simulation frame (target:
// under 2 ms in a release build), and of the draw code building that frame's draw list, with the
// arrows and spears stuck in the fighters cut by their masks. Hit points are raised so the battle
// lasts through the measure.
#include <benchmark/benchmark.h>

#include "engine/input/screen.h"
#include "engine/render/frame_builder.h"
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

void BM_ThreeHundredMixedUnitsDrawCode(benchmark::State& state) {
  engine::Screen::SetSize(1920, 1080);
  units_mixed::MixedBattle battle(19, 1);
  battle.Tough(1e9f);
  for (int i = 0; i < 60 * 8; ++i) battle.Step();
  engine::FrameBuilder builder;
  engine::DrawList frame;
  for (auto _ : state) builder.Build({&battle.scene()}, frame);
  size_t stuck = 0;
  for (const BaseArrow* p : battle.scene().FindObjectsOfType<BaseArrow>(false))
    stuck += p->CurrentState() == ProjectileStates::Hitting ? 1 : 0;
  state.counters["stuck"] = static_cast<double>(stuck);
  state.counters["items"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_ThreeHundredMixedUnitsDrawCode)->Unit(benchmark::kMicrosecond);

}  // namespace
