// Stages 1 and 50 in play, drawn in a window under SDL's offscreen driver and saved as PNG (kept
// in battle_screenshots/ beside the test for a look). The checks compare the picture with the
// same frame drawn again without the aircraft, then without the enemies, then without the ground
// blocks: each must have been drawn where the world puts it. Only those frames are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle_run.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/window_platform.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "tests/support/draw_when_asked.h"
#include "tests/support/screenshot.h"

namespace stage_test {
namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::DrawWhenAsked;
using test_support::Shot;

constexpr float kPixelsPerUnit = 10;  // 1080 pixels for the 108 units of the view's height

class BattleScreenshotTest : public ::testing::TestWithParam<int> {};

// The screen box of a world box (x from cx, y up from the camera's centre at 0).
Region ScreenBox(float cx, float x0, float y0, float x1, float y1) {
  auto sx = [&](float x) { return std::clamp(static_cast<int>((x - cx) * kPixelsPerUnit + 960), 0, 1920); };
  auto sy = [&](float y) { return std::clamp(static_cast<int>(540 - y * kPixelsPerUnit), 0, 1080); };
  return {sx(x0), sy(y1), sx(x1), sy(y0)};
}
int Area(const Region& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

TEST_P(BattleScreenshotTest, TheGroundTheEnemiesAndTheAircraftAreDrawnWhereTheyStand) {
  const int stage = GetParam();
  test_support::UseOffscreenDrivers();
  const fs::path data = fs::temp_directory_path() / ("battle_shots_" + engine::NewGuidText());
  const fs::path out = fs::current_path() / "battle_screenshots";
  fs::create_directories(out);
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
  DrawWhenAsked* platform = drawn.get();
  const std::string name = "stage" + std::to_string(stage);
  std::vector<Region> enemyBoxes;
  Region planeBox{}, groundBox{};
  {
    BattleRun run(stage, 1, data, std::move(drawn));
    // Play until the aircraft is at the stick and an enemy stands in full view.
    auto inView = [&] {
      StageManager* sm = run.Battle();
      const Plane* plane = sm ? sm->GetPlane() : nullptr;
      if (!sm || !sm->IsPlaying() || !plane || plane->states != Plane::PlaneStates::Controlled) return false;
      const float cx = sm->GetCameraController()->X();
      for (auto& ref : sm->Enemies)
        if (const AttackableObject* e = ref.Get(); e && !e->dead && std::fabs(e->position().x - cx) < 80) return true;
      return false;
    };
    int frames = 0;
    while (!inView() && frames++ < 60 * 120) run.Frame();
    ASSERT_TRUE(inView()) << name;
    engine::Time::setTimeScale(0);  // the same frame, drawn again with less in it
    platform->drawing = true;
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(out / (name + ".png")));

    StageManager* sm = run.Battle();
    const float cx = sm->GetCameraController()->X();
    Plane* plane = sm->GetPlane();
    const engine::Vector3 pp = plane->position();
    planeBox = ScreenBox(cx, pp.x - plane->Radius, pp.y, pp.x + plane->Radius, pp.y + plane->Height);
    plane->gameObject()->SetActive(false);
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(out / (name + "_no_aircraft.png")));

    for (auto& ref : sm->Enemies) {
      AttackableObject* e = ref.Get();
      if (!e) continue;
      const engine::Vector3 p = e->position();
      if (!e->dead && std::fabs(p.x - cx) < 80)
        enemyBoxes.push_back(ScreenBox(cx, p.x - e->Radius, p.y, p.x + e->Radius, p.y + e->Height));
      e->gameObject()->SetActive(false);
    }
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(out / (name + "_no_enemies.png")));

    for (Block* b : engine::SceneManager::GetActiveScene()->FindObjectsOfType<Block>()) b->gameObject()->SetActive(false);
    groundBox = ScreenBox(cx, cx - 96, -54, cx + 96, -30);
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(out / (name + "_no_ground.png")));
  }
  fs::remove_all(data);

  Shot full(out / (name + ".png")), noAircraft(out / (name + "_no_aircraft.png"));
  Shot noEnemies(out / (name + "_no_enemies.png")), noGround(out / (name + "_no_ground.png"));
  ASSERT_TRUE(full.ok() && noAircraft.ok() && noEnemies.ok() && noGround.ok());
  ASSERT_EQ(full.width(), 1920);
  EXPECT_GT(full.CountDifferent(noAircraft, planeBox), Area(planeBox) / 4) << name << ": the aircraft";
  EXPECT_LT(full.CountDifferent(noAircraft, {0, 0, 1920, 1080}), 1920 * 1080 / 20) << name << ": only the aircraft went";
  ASSERT_FALSE(enemyBoxes.empty());
  for (const Region& box : enemyBoxes)
    EXPECT_GT(noAircraft.CountDifferent(noEnemies, box), Area(box) / 6) << name << ": an enemy at " << box.x0 << "," << box.y0;
  EXPECT_GT(noEnemies.CountDifferent(noGround, groundBox), Area(groundBox) / 2) << name << ": the ground";
}

INSTANTIATE_TEST_SUITE_P(Stages, BattleScreenshotTest, ::testing::Values(1, 50),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace stage_test
