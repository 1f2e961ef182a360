// The aircraft's share of a battle frame: stage 50 in full play with the aircraft firing its
// heaviest weapon (the cannon's two exploding shells) at the top energy level, invincible so the
// figure is not cut short by a crash. Target: well under 1 ms of simulation per frame in the
// release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/offscreen.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/headless_platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/aircraft/plane.h"
#include "game/aircraft/plane_shoot_object.h"
#include "game/core/scene/game_app.h"
#include "game/data/save/player_data.h"
#include "game/stage/stage_manager.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;

void BM_Stage50FrameWithTheCannonAtFullEnergy(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("aircraft_bench_" + engine::NewGuidText());
  PlayerData::ResetForTests();
  GameApp::Register();
  engine::EngineOptions options;
  options.headless = true;
  options.dataDir = dir;
  options.seed = 1;
  options.stage = 50;
  GameApp::Configure(options);
  StageManager::OnBattleEnded = nullptr;
  auto game = std::make_unique<engine::Engine>(options, std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>()));
  game->Start();
  StageManager* sm = nullptr;
  auto flying = [&] {
    if (!sm) sm = engine::SceneManager::GetActiveScene()->FindObjectOfType<StageManager>();
    const Plane* p = sm ? sm->GetPlane() : nullptr;
    return sm && sm->IsPlaying() && p && p->states == Plane::PlaneStates::Controlled;
  };
  for (int i = 0; i < 60 * 60 && !flying(); ++i) game->Step(kFrame);
  Plane* plane = sm ? sm->GetPlane() : nullptr;
  if (!plane) {
    state.SkipWithError("the aircraft never took the stick");
    return;
  }
  plane->GetBuff(Buff::CreateBuff(BuffTypes::Invincible, HandleRepetitionPatterns::Replace, 1e9f, 0));
  plane->SwitchWeapon(Plane::PlaneWeaponTypes::Cannon);
  plane->SetEnergyLevel(plane->EnergyLevelCount() - 1);
  size_t shells = 0;
  for (auto _ : state) {
    game->Step(kFrame);
    state.PauseTiming();
    // Kept at the top level and on the cannon whatever the pick-ups do.
    if (plane->EnergyLevel < plane->EnergyLevelCount() - 1) plane->SetEnergyLevel(plane->EnergyLevelCount() - 1);
    if (plane->CurrentAttackType() != Plane::PlaneWeaponTypes::Cannon) plane->SwitchWeapon(Plane::PlaneWeaponTypes::Cannon);
    shells = std::max(shells, plane->Pool(Plane::PlaneWeaponTypes::Cannon).size());
    state.ResumeTiming();
  }
  state.counters["cannon_pool"] = static_cast<double>(shells);
  game->Quit();
  fs::remove_all(dir);
}
BENCHMARK(BM_Stage50FrameWithTheCannonAtFullEnergy)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
