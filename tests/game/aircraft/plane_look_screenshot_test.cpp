// The shipped aircraft on a sheet, drawn under SDL's offscreen driver and kept as
// plane_look_screenshots/plane_sheet.png beside the test: each visible fault, the crash, each
// ground weapon's look, and its bubble on each side, one of them over another aircraft. The
// checks: every fault shows its effect, and no aircraft covers a bubble.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window_platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/scene/game_app.h"
#include "game/units/base/actor_talking.h"
#include "tests/support/screenshot.h"

namespace aircraft_test {
namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::Shot;
using Systems = std::vector<engine::Ref<engine::ParticleSystem>>;

constexpr float kHalfHeight = 54;  // world units above and below the centre: the battle's scale
constexpr uint32_t kPlaneRed = 0xe8452c;

// Runs a list of effects for `seconds`, as the battle's frames would.
void RunEffects(const Systems& list, float seconds) {
  for (const auto& s : list) s->Play();
  for (float t = 0; t < seconds; t += 1 / 30.0f)
    for (const auto& s : list) s->Advance(1 / 30.0f);
}

int Live(const Systems& list) {
  int n = 0;
  for (const auto& s : list) n += s->particleCount();
  return n;
}

TEST(PlaneLookScreenshotTest, FaultsCrashWeaponLooksAndBubblesOverAnotherAircraft) {
  test_support::UseOffscreenDrivers();
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  GameApp::Register();
  engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
  engine::Time::Reset(0);
  engine::Scene scene("PlaneSheet");
  engine::Scene::SetActive(&scene);
  auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = kHalfHeight;
  camera->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
  camera->gameObject()->transform().setPosition({0, 0, -10});

  engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>("Prefabs/Plane");
  ASSERT_TRUE(prefab.Get());
  auto place = [&](float x, float y, const std::string& skin = "stone") {
    engine::GameObject* go = engine::Instantiate(*prefab.Get(), engine::Vector3{x, y, 0}, engine::Vector3{});
    Plane* plane = go->GetComponent<Plane>();
    plane->setEnabled(false);  // posed, not flown
    engine::SkeletonAnimation* figure = plane->SkeletonAnimation();
    if (figure && figure->valid()) figure->skeleton().SetSkin(skin);
    plane->m_Talking->Hide();  // as the aircraft's set-up leaves them
    plane->m_SummonFlag->setEnabled(false);
    return plane;
  };

  // Top row: the four faults, their effects run for a second.
  const float rowTop = 34, rowMid = 2, rowLow = -30;
  Plane* faulty[4] = {};
  for (int i = 0; i < 4; ++i) faulty[i] = place(-72 + 40.0f * static_cast<float>(i), rowTop);
  const Systems* streams[4] = {&faulty[0]->m_WingSmokeParticles, &faulty[1]->m_WeaponSmokeParticles,
                               &faulty[2]->m_FireParticles, &faulty[3]->m_BlowUpParticles};
  for (int i = 0; i < 4; ++i) {
    RunEffects(*streams[i], 1.0f);
    EXPECT_GT(Live(*streams[i]), 10) << i;
  }
  // Middle row: the three weapon looks and the crash.
  place(-72, rowMid, "cannon");
  place(-32, rowMid, "stone");
  place(8, rowMid, "tyre");
  Plane* crashed = place(56, rowMid - 6);
  RunEffects(crashed->m_Explosion, 0.15f);
  EXPECT_GT(Live(crashed->m_Explosion), 30);
  // Bottom row: the bubble on each side; the long one hangs over a second aircraft.
  const struct {
    float x;
    ActorTalking::ShowPosition side;
    const char* line;
  } talkers[] = {{-62, ActorTalking::ShowPosition::TopLeft, "Oh Troll!"},
                 {-40, ActorTalking::ShowPosition::TopRight, "They don\u2019t know me any more\u2026 the troll has bewitched them."},
                 {34, ActorTalking::ShowPosition::BottomLeft, "Follow me!"},
                 {56, ActorTalking::ShowPosition::BottomRight, "Let\u2019s go."}};
  ActorTalking* talks[4] = {};
  for (int i = 0; i < 4; ++i) talks[i] = place(talkers[i].x, rowLow)->m_Talking.Get();
  Plane* under = place(-6, rowLow + 14);
  engine::Time::BeginFrame(0);
  scene.Update();  // wake the bubbles
  for (int i = 0; i < 4; ++i) talks[i]->Show(talkers[i].line, talkers[i].side);

  engine::Time::BeginFrame(0);
  window->Present({&scene});
  const fs::path out = fs::current_path() / "plane_look_screenshots";
  fs::create_directories(out);
  const fs::path file = out / "plane_sheet.png";
  ASSERT_TRUE(window->SaveScreenshot(file));

  // The bubble's frame over the second aircraft shows no aircraft red.
  const engine::SpriteRenderer* frame = talks[1]->m_Frame.Get();
  const engine::Rect r = engine::WorldMatrix(frame->transform()).Bounds(frame->LocalRect());
  const float ppu = 1080.0f / (2 * kHalfHeight);
  auto sx = [&](float x) { return static_cast<int>(x * ppu + 960); };
  auto sy = [&](float y) { return static_cast<int>(540 - y * ppu); };
  const Region bubble{sx(r.x) + 3, sy(r.yMax()) + 3, sx(r.xMax()) - 3, sy(r.y) - 3};
  const engine::Vector3 u = under->position();
  ASSERT_TRUE(r.Contains({u.x, u.y})) << "the second aircraft lies under the bubble";
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.Count(bubble, kPlaneRed), 0);
  scene.Unload();
  engine::Scene::SetActive(nullptr);
}

}  // namespace
}  // namespace aircraft_test
