// Pictures of the units, drawn under SDL's offscreen driver and kept in units_screenshots/ beside
// the test for a look: a melee of the player's squad at stage 1, and a contact sheet of every
// unit figure (each fighter type of both camps in four poses, the bosses, the structures and
// flyers). The checks look for each camp's trim colour where its figures stand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/window_platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/units/base/actor_talking.h"
#include "game/units/types/warrior.h"
#include "tests/game/stage/battle_run.h"
#include "tests/support/screenshot.h"

namespace units_test {
namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::Shot;

constexpr uint32_t kPlayerTrim = 0x2f74d6, kEnemyTrim = 0xd8322c;

std::unique_ptr<engine::WindowPlatform> Window() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
  return std::make_unique<engine::WindowPlatform>();
}

fs::path OutDir() {
  const fs::path out = fs::current_path() / "units_screenshots";
  fs::create_directories(out);
  return out;
}

TEST(UnitsScreenshotTest, AMeleeAtStageOne) {
  auto window = Window();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  engine::WindowPlatform* platform = window.get();
  const fs::path data = fs::temp_directory_path() / ("units_shots_" + engine::NewGuidText());
  const fs::path file = OutDir() / "stage1_melee.png";
  constexpr float kPixelsPerUnit = 10;
  Region soldierBox{}, enemyBox{};
  {
    stage_test::BattleRun run(1, 2, data, std::move(window));
    int frames = 0, summoned = 0;
    auto melee = [&]() -> bool {
      StageManager* sm = run.Battle();
      if (!sm || !sm->IsPlaying()) return false;
      for (auto& ref : sm->GetActorGroupManager().GetActorList()) {
        auto* w = dynamic_cast<Warrior*>(ref.Get());
        if (w && w->GetStatesValue() == WarriorStatus::WarriorStates::Attack && w->GetTarget(0) &&
            std::fabs(w->position().x - sm->GetCameraController()->X()) < 70)
          return true;
      }
      return false;
    };
    while (!melee() && frames++ < 60 * 90) {
      run.Frame();
      StageManager* sm = run.Battle();
      // The aircraft holds its fire, so no hit flash tints the fighters in the picture.
      if (Plane* plane = sm ? sm->GetPlane() : nullptr) plane->autoFire = false;
      if (sm && sm->IsPlaying() && frames % 60 == 0 && summoned < 8) {
        ActorGroup* squad = sm->GetActorGroupManager().Group1();
        const auto& roster = PlayerData::Actors.Items;
        int i = 0;
        for (const auto& [uid, a] : roster)
          if (i++ == summoned % static_cast<int>(roster.Count())) squad->CreateActor(a, 1, squad->GetActorCount() + 1, false);
        ++summoned;
      }
    }
    ASSERT_TRUE(melee()) << "no soldier came to blows in view";
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(file));
    StageManager* sm = run.Battle();
    const float cx = sm->GetCameraController()->X();
    auto box = [&](const AttackableObject* u) {
      const engine::Vector3 p = u->position();
      auto sx = [&](float x) { return std::clamp(static_cast<int>((x - cx) * kPixelsPerUnit + 960), 0, 1920); };
      auto sy = [&](float y) { return std::clamp(static_cast<int>(540 - y * kPixelsPerUnit), 0, 1080); };
      return Region{sx(p.x - 4), sy(p.y + u->Height + 2), sx(p.x + 4), sy(p.y)};
    };
    for (auto& ref : sm->GetActorGroupManager().GetActorList()) {
      auto* w = dynamic_cast<Warrior*>(ref.Get());
      if (!w || w->GetStatesValue() != WarriorStatus::WarriorStates::Attack || !w->GetTarget(0)) continue;
      soldierBox = box(w);
      // The foe itself may be lit by its hit flash in this frame, so the enemy camp's trim is
      // looked for over every enemy in view.
      enemyBox = box(w->GetTarget(0));
      for (auto& e : sm->Enemies) {
        if (!e || std::fabs(e->position().x - cx) > 96) continue;
        const Region r = box(e.Get());
        enemyBox = {std::min(enemyBox.x0, r.x0), std::min(enemyBox.y0, r.y0), std::max(enemyBox.x1, r.x1), std::max(enemyBox.y1, r.y1)};
      }
      break;
    }
  }
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_GT(shot.Count(soldierBox, kPlayerTrim), 20) << "the soldier's blue trim";
  EXPECT_GT(shot.Count(enemyBox, kEnemyTrim), 20) << "the enemy's red trim";
  fs::remove_all(data);
}

// Every figure a battle can show, posed and drawn in one picture.
TEST(UnitsScreenshotTest, AContactSheetOfEveryUnitFigure) {
  auto window = Window();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  GameApp::Register();
  engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
  engine::Time::Reset(0);
  engine::Scene scene("Sheet");
  engine::Scene::SetActive(&scene);
  constexpr float kHalfHeight = 140;  // world units above and below the centre
  auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = kHalfHeight;
  camera->backgroundColor = {0.86f, 0.9f, 0.94f, 1};
  camera->gameObject()->transform().setPosition({0, 0, -10});

  const int types[] = {101, 102, 103, 111, 112, 121, 122, 123};
  const char* poses[] = {"idle", "walk", "attack", "dead"};
  const float poseTime[] = {0.3f, 0.2f, 0.32f, 0.8f};
  const float colW = 26, rowH = 34, left = -236, top = 120;
  struct Placed {
    engine::Vector3 at;
    uint32_t trim;
  };
  std::vector<Placed> fighters;
  auto place = [&](const std::string& path, float x, float y, const char* pose, float t) -> engine::GameObject* {
    engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab.Get()) return nullptr;
    engine::GameObject* go = engine::Instantiate(*prefab.Get(), engine::Vector3{x, y, 0}, engine::Vector3{});
    for (Actor* a : go->GetComponentsInChildren<Actor>(true)) a->setEnabled(false);  // posed, not played
    if (auto* figure = go->GetComponent<engine::SkeletonAnimation>(); figure && figure->valid()) {
      if (figure->skeletonData()->FindAnimation(pose)) figure->SetAnimation(0, pose, false);
      figure->state().Update(t);
    }
    return go;
  };
  for (int camp = 0; camp < 2; ++camp)
    for (size_t i = 0; i < std::size(types); ++i)
      for (size_t p = 0; p < std::size(poses); ++p) {
        const int id = types[i] + (camp == 0 ? 10000 : 0);
        const std::string path = camp == 0 ? "Prefabs/Hero" + std::to_string(id % 100) : "Prefabs/Enemies/Enemy" + std::to_string(id);
        const float x = left + colW * static_cast<float>(camp * 9 + static_cast<int>(i));
        const float y = top - rowH * static_cast<float>(p) - 28;
        if (place(path, x, y, poses[p], poseTime[p])) fighters.push_back({{x, y, 0}, camp == 0 ? kPlayerTrim : kEnemyTrim});
      }
  for (size_t i = 0; i < std::size(types); ++i)
    place("Prefabs/Enemies/Enemy" + std::to_string(types[i] + 20000), left + 30 * static_cast<float>(i), top - rowH * 4 - 44, "idle", 0.3f);
  const int things[] = {104, 105, 201, 202, 203, 204, 206, 210, 212, 301, 401, 402};
  for (size_t i = 0; i < std::size(things); ++i)
    place("Prefabs/Enemies/Enemy" + std::to_string(things[i]), left + 34 * static_cast<float>(i), top - rowH * 5 - 78, "idle", 0.3f);
  place("Prefabs/Enemies/Enemy205Warriors", left + 34 * 12, top - rowH * 5 - 78, "idle", 0.3f);
  place("Prefabs/Enemies/Enemy205Archers", left + 34 * 13, top - rowH * 5 - 78, "idle", 0.3f);
  place("Prefabs/Enemies/Enemy211", left + 34 * 14 - 4, top - rowH * 5 - 78, "idle", 0.3f);
  // The other birds the road has, beside the bosses: the crate carriers and the charger.
  const int birds[] = {302, 303, 304, 305};
  for (size_t i = 0; i < std::size(birds); ++i)
    place("Prefabs/Enemies/Enemy" + std::to_string(birds[i]), 4 + 20 * static_cast<float>(i), top - rowH * 4 - 34, "idle", 0.1f);
  // Speech bubbles, one opening each way, the long one wrapped inside its frame.
  ActorTalking* bubbles[2] = {};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* talker = place(i == 0 ? "Prefabs/Hero1" : "Prefabs/Enemies/Enemy101", 120 + 90.0f * static_cast<float>(i),
                                       top - rowH * 4 - 44, "idle", 0.3f);
    ASSERT_NE(talker, nullptr);
    bubbles[i] = talker->GetComponentInChildren<ActorTalking>(true);
    ASSERT_NE(bubbles[i], nullptr);
  }
  engine::Time::BeginFrame(0);
  scene.Update();  // wake the bubbles
  bubbles[0]->Show("Stay back, we guard this road for the trolls.", ActorTalking::ShowPosition::TopRight);
  bubbles[1]->Show("Pay up!", ActorTalking::ShowPosition::TopLeft);

  engine::Time::BeginFrame(0);
  window->Present({&scene});
  const fs::path file = OutDir() / "contact_sheet.png";
  ASSERT_TRUE(window->SaveScreenshot(file));
  scene.Unload();
  engine::Scene::SetActive(nullptr);

  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  const float ppu = 1080.0f / (2 * kHalfHeight);
  int marked = 0;
  for (const Placed& f : fighters) {
    auto sx = [&](float x) { return std::clamp(static_cast<int>(x * ppu + 960), 0, 1920); };
    auto sy = [&](float y) { return std::clamp(static_cast<int>(540 - y * ppu), 0, 1080); };
    const Region r{sx(f.at.x - 9), sy(f.at.y + 32), sx(f.at.x + 9), sy(f.at.y - 2)};
    marked += shot.Count(r, f.trim) > 3;
  }
  EXPECT_EQ(fighters.size(), 2u * 8 * 4);
  EXPECT_GE(marked, static_cast<int>(fighters.size()) * 9 / 10) << "figures wearing their camp's trim";
}

}  // namespace
}  // namespace units_test
