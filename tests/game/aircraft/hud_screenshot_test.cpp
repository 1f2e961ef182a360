// The battle screen as a player sees it, drawn under SDL's offscreen driver and kept as PNG in
// hud_screenshots/ beside the test: the loading overlay, a battle frame with the heads-up display,
// and the repair slots with a fault. The checks read what the display shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/window_platform.h"
#include "engine/time/time.h"
#include "game/aircraft/plane_fault.h"
#include "tests/game/stage/battle_run.h"
#include "tests/support/draw_when_asked.h"

namespace aircraft_test {
namespace {

namespace fs = std::filesystem;

TEST(HudScreenshotTest, LoadingOverlayBattleFrameAndARepairSlotWithAFault) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
  const fs::path data = fs::temp_directory_path() / ("hud_shots_" + engine::NewGuidText());
  const fs::path out = fs::current_path() / "hud_screenshots";
  fs::create_directories(out);
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  // Only the kept frames are drawn.
  auto drawn = std::make_unique<test_support::DrawWhenAsked>(std::move(window));
  test_support::DrawWhenAsked* platform = drawn.get();
  {
    stage_test::BattleRun run(2, 1, data, std::move(drawn));
    int frames = 0;
    while ((!run.Battle() || run.Battle()->States() != StageManager::StageManagerStates::Loading) && frames++ < 600) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "loading.png"));
    const LoadingPanel* loading = run.Battle()->GetLoadingPanel();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->gameObject()->activeInHierarchy());

    auto flying = [&] {
      StageManager* sm = run.Battle();
      const Plane* plane = sm ? sm->GetPlane() : nullptr;
      return sm && sm->IsPlaying() && plane && plane->states == Plane::PlaneStates::Controlled && !sm->Enemies.empty();
    };
    frames = 0;
    while (!flying() && frames++ < 60 * 60) run.Frame();
    ASSERT_TRUE(flying());
    for (int i = 0; i < 59; ++i) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "battle_hud.png"));
    StageManager* sm = run.Battle();
    BattlePanel* hud = sm->GetBattlePanel();
    EXPECT_FALSE(loading->gameObject()->activeInHierarchy());
    EXPECT_EQ(hud->WeaponShown(), static_cast<int>(Plane::PlaneWeaponTypes::CobblestoneMachineGun));
    EXPECT_FLOAT_EQ(hud->Health(), 1);

    // A fault as a hit would give one, bound to the first slot.
    Plane* plane = sm->GetPlane();
    FaultPanel* faults = hud->GetFaultPanel();
    auto fault = PlaneFault::Make(plane, Plane::Fire);
    faults->Show();
    ASSERT_TRUE(faults->BindHandler(fault.get()));
    plane->faults.push_back(fault);
    plane->currentFault |= Plane::Fire;
    for (int i = 0; i < 29; ++i) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "repair_slot.png"));
    EXPECT_TRUE(faults->Shown());
    EXPECT_TRUE(faults->Handler(0).IsBound());
    EXPECT_GT(faults->Handler(0).GreenFill(), 0);
    EXPECT_LT(faults->Handler(0).GreenFill(), 0.3f);  // drained from 0.3 since it was bound
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace aircraft_test
