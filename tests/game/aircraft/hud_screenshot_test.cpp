// The battle screen as a player sees it, drawn under SDL's offscreen driver and kept as PNG in
// hud_screenshots/ beside the test: the loading overlay, a battle frame with the heads-up display,
// and the repair slots with a fault. The checks read what the display shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/window_platform.h"
#include "engine/time/time.h"
#include "game/aircraft/plane_fault.h"
#include "tests/game/stage/battle_run.h"
#include "tests/support/draw_when_asked.h"
#include "tests/support/screenshot.h"

namespace aircraft_test {
namespace {

namespace fs = std::filesystem;

TEST(HudScreenshotTest, LoadingOverlayBattleFrameAndARepairSlotWithAFault) {
  test_support::UseOffscreenDrivers();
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

    // Faults as hits would give them, one in each of the scene's three slots.
    Plane* plane = sm->GetPlane();
    FaultPanel* faults = hud->GetFaultPanel();
    const Plane::FaultTypes kinds[] = {Plane::Fire, Plane::WingSmoke, Plane::WeaponSmoke};
    const char* icons[] = {"Sprites/Battle/FaultFire", "Sprites/Battle/FaultWing", "Sprites/Battle/FaultWeapon"};
    faults->Show();
    for (Plane::FaultTypes kind : kinds) {
      auto fault = PlaneFault::Make(plane, kind);
      ASSERT_TRUE(faults->BindHandler(fault.get()));
      plane->faults.push_back(fault);
      plane->currentFault |= kind;
    }
    for (int i = 0; i < 29; ++i) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "repair_slot.png"));
    EXPECT_TRUE(faults->Shown());
    // The slots are the scene's own, each button showing its fault's picture.
    EXPECT_EQ(faults->gameObject()->transform().children().size(), 3u) << "no slot built beside the scene's";
    std::vector<engine::Rect> buttons;
    for (int i = 0; i < 3; ++i) {
      const FaultPanel::FaultHandler& h = faults->Handler(i);
      ASSERT_TRUE(h.IsBound());
      engine::Transform* found = faults->gameObject()->transform().Find("Slot" + std::to_string(i + 1) + "/RepairButton");
      ASSERT_NE(found, nullptr);
      engine::GameObject* sceneButton = found->gameObject();
      EXPECT_EQ(h.btn.Get()->gameObject(), sceneButton);
      EXPECT_EQ(h.btnImg.Get()->spritePath, icons[i]);
      buttons.push_back(sceneButton->GetComponent<engine::RectTransform>()->WorldRect());
    }
    const float green = faults->Handler(0).GreenFill();
    EXPECT_GT(green, 0);
    EXPECT_LT(green, 0.3f);  // drained from 0.3 since it was bound
    // A tap on the first slot's button, as a player makes it, goes to its fault.
    run.Click({buttons[0].x + buttons[0].w / 2, buttons[0].y + buttons[0].h / 2});
    EXPECT_NEAR(faults->Handler(0).GreenFill(), green + 0.2f, 0.02f);
    EXPECT_LT(faults->Handler(1).GreenFill(), 0.3f);

    // Each button's picture is drawn: the badge's red rim stands in its square.
    test_support::Shot shot(out / "repair_slot.png");
    ASSERT_TRUE(shot.ok());
    for (const engine::Rect& r : buttons) {
      const int y0 = shot.height() - static_cast<int>(r.y + r.h);
      EXPECT_GT(shot.Count({static_cast<int>(r.x), y0, static_cast<int>(r.x + r.w), y0 + static_cast<int>(r.h)}, 0xc8261e, 30), 800);
    }
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace aircraft_test
