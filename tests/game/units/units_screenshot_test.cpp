// Pictures of the units, drawn under SDL's offscreen driver and kept in units_screenshots/ beside
// the test for a look: a mixed melee of the player's squad at stage 40, a contact sheet of every
// unit figure (each fighter type of both camps in four poses, the bosses, the structures and
// flyers), and projectiles stuck in a body and the ground. The checks look for each camp's trim
// colour where its figures stand, and for what a stuck projectile may not cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/window_platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/cfg.h"
#include "game/core/scene_helpers/particles_turning.h"
#include "game/units/base/actor_soul.h"
#include "game/units/base/actor_talking.h"
#include "game/stage/block.h"
#include "game/stage/object_pool.h"
#include "game/units/projectiles/projectiles.h"
#include "game/units/types/orge_warrior.h"
#include "game/units/types/warrior.h"
#include "tests/game/stage/battle_run.h"
#include "tests/game/units/unit_fixture.h"
#include "tests/support/draw_when_asked.h"
#include "tests/support/screenshot.h"

namespace units_test {
namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::DrawWhenAsked;
using test_support::Shot;

constexpr uint32_t kPlayerTrim = 0x2f74d6, kEnemyTrim = 0xd8322c;

std::unique_ptr<engine::WindowPlatform> Window() {
  test_support::UseOffscreenDrivers();
  return std::make_unique<engine::WindowPlatform>();
}

fs::path OutDir() {
  const fs::path out = fs::current_path() / "units_screenshots";
  fs::create_directories(out);
  return out;
}

// The player's squad of all eight fighter types against stage 40's trolls: summoned one by one
// while the aircraft holds its fire (and is kept flying), drawn once a soldier has come to blows
// in view. Each camp's trim shows where its fighters stand, and goblins, ogres and trolls of the
// squad all stand in the picture.
TEST(UnitsScreenshotTest, AMixedMeleeAtStageForty) {
  auto window = Window();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
  DrawWhenAsked* platform = drawn.get();
  const fs::path data = fs::temp_directory_path() / ("units_shots_" + engine::NewGuidText());
  const fs::path file = OutDir() / "stage40_melee.png";
  constexpr float kPixelsPerUnit = 10;
  constexpr uint32_t kSquad[] = {10111, 10121, 10101, 10122, 10112, 10102, 10123, 10103};
  Region soldierBox{}, enemyBox{};
  std::map<int, int> racesInView;  // race digit (0 goblin, 1 ogre, 2 troll) -> soldiers in view
  {
    stage_test::BattleRun run(40, 2, data, std::move(drawn));
    int frames = 0, summoned = 0;
    auto inView = [&](const AttackableObject* u) {
      return std::fabs(u->position().x - run.Battle()->GetCameraController()->X()) < 80;
    };
    // A soldier at blows in view, and soldiers of every race in view.
    auto melee = [&]() -> bool {
      StageManager* sm = run.Battle();
      if (!sm || !sm->IsPlaying() || summoned < static_cast<int>(std::size(kSquad))) return false;
      bool blows = false;
      int races = 0;
      for (auto& ref : sm->GetActorGroupManager().GetActorList()) {
        const auto* a = dynamic_cast<const Actor*>(ref.Get());
        if (!a || a->dead || !inView(a)) continue;
        blows = blows || (a->GetTarget(0) && inView(a->GetTarget(0)));
        races |= 1 << (a->m_ConfigID % 100 / 10);
      }
      return blows && races == 7;
    };
    while (!melee() && frames++ < 60 * 90) {
      run.Frame();
      StageManager* sm = run.Battle();
      if (!sm || !sm->IsPlaying()) continue;
      // The aircraft holds its fire, so no hit flash tints the fighters, and is kept flying.
      if (Plane* plane = sm->GetPlane()) {
        plane->autoFire = false;
        plane->maxHp = plane->currentHp = 1e9f;
      }
      if (frames % 20 == 0 && summoned < 2 * static_cast<int>(std::size(kSquad))) {
        const uint32_t cfg = kSquad[summoned % std::size(kSquad)];
        sm->ActorPrefabs.Set(static_cast<int>(cfg), const_cast<engine::GameObject*>(
                                                        engine::Resources::Load<engine::GameObject>("Prefabs/Hero" + std::to_string(cfg % 100)).Get()));
        ActorGroup* squad = sm->GetActorGroupManager().Group1();
        squad->CreateActor(PlayerDataClass::Actor(static_cast<uint32_t>(900 + summoned), cfg, 0, 5), 1,
                           squad->GetActorCount() + 1, false);
        // Stage 40's trolls outmatch a young squad: the soldiers hold out for the picture.
        if (AttackableObject* a = squad->GetActorList().back().Get()) a->maxHp = a->currentHp = 1e7f;
        ++summoned;
      }
    }
    ASSERT_TRUE(melee()) << "no soldier came to blows in view";
    platform->drawing = true;
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(file));
    StageManager* sm = run.Battle();
    const float cx = sm->GetCameraController()->X();
    auto box = [&](const AttackableObject* u) {
      const engine::Vector3 p = u->position();
      auto sx = [&](float x) { return std::clamp(static_cast<int>((x - cx) * kPixelsPerUnit + 960), 0, 1920); };
      auto sy = [&](float y) { return std::clamp(static_cast<int>(540 - y * kPixelsPerUnit), 0, 1080); };
      return Region{sx(p.x - u->Radius), sy(p.y + u->Height + 2), sx(p.x + u->Radius), sy(p.y)};
    };
    auto grow = [](Region& into, const Region& r, bool first) {
      into = first ? r : Region{std::min(into.x0, r.x0), std::min(into.y0, r.y0), std::max(into.x1, r.x1), std::max(into.y1, r.y1)};
    };
    bool firstSoldier = true, firstEnemy = true;
    for (auto& ref : sm->GetActorGroupManager().GetActorList()) {
      const auto* a = dynamic_cast<const Actor*>(ref.Get());
      if (!a || a->dead || !inView(a)) continue;
      ++racesInView[static_cast<int>(a->m_ConfigID % 100 / 10)];
      grow(soldierBox, box(a), firstSoldier);
      firstSoldier = false;
    }
    for (auto& e : sm->Enemies) {
      if (!e || e->dead || !inView(e.Get())) continue;
      grow(enemyBox, box(e.Get()), firstEnemy);
      firstEnemy = false;
    }
    ASSERT_FALSE(firstSoldier || firstEnemy) << "both camps in view";
  }
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_GT(shot.Count(soldierBox, kPlayerTrim), 100) << "the soldiers' blue trim";
  EXPECT_GT(shot.Count(enemyBox, kEnemyTrim), 100) << "the enemies' red trim";
  for (int race : {0, 1, 2}) EXPECT_GT(racesInView[race], 0) << "soldiers of race " << race << " in view";
  fs::remove_all(data);
}

// Every figure a battle can show, posed and drawn in one picture.
// A fallen soldier's soul in stage 1, drawn once it calls out (from its second bounce): its bubble
// over it, the line inside. The aircraft is kept clear of it so it is not caught first.
TEST(UnitsScreenshotTest, AFallenSoldiersSoulCallsOutToTheAircraft) {
  auto window = Window();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
  DrawWhenAsked* platform = drawn.get();
  const fs::path data = fs::temp_directory_path() / ("units_shots_" + engine::NewGuidText());
  const fs::path file = OutDir() / "soul_calls_out.png";
  Region bubble{};
  {
    stage_test::BattleRun run(1, 2, data, std::move(drawn));
    int frames = 0;
    while ((!run.Battle() || !run.Battle()->IsPlaying() || !run.Battle()->GetPlane()) && frames++ < 60 * 60) run.Frame();
    StageManager* sm = run.Battle();
    ASSERT_TRUE(sm && sm->IsPlaying());
    engine::GameObject* fallen = engine::SceneManager::GetActiveScene()->CreateObject("Fallen");
    const engine::Vector3 camAt = sm->GetCameraController()->gameObject()->transform().position();
    fallen->transform().setPosition({camAt.x - 40, camAt.y - 28, 0});  // on the ground, left of the view's centre
    ActorSoul* soul = sm->GetObjectPool()->CreateActorSoulItem(PlayerDataClass::Actor(901, 10101, 0, 5), &fallen->transform());
    ASSERT_NE(soul, nullptr);
    auto keepClear = [&] {
      if (Plane* plane = sm->GetPlane()) plane->transform().setPosition({sm->GetCameraController()->X() + 90, 70, 0});
    };
    frames = 0;
    while (soul->moveNum < 3 && frames++ < 60 * 60) {
      keepClear();
      run.Frame();
    }
    ASSERT_GE(soul->moveNum, 3) << "at " << soul->position().x << "," << soul->position().y << " camera " << camAt.x << "," << camAt.y;
    ASSERT_NE(soul->States(), ActorSoul::ActorSoulStates::Unused) << "caught before it called out";
    keepClear();
    platform->drawing = true;
    run.Frame();
    ASSERT_TRUE(platform->SaveScreenshot(file));
    engine::GameObject* talk = soul->m_TalkObj.Get();
    ASSERT_TRUE(talk && talk->activeInHierarchy());
    const engine::Vector3 p = talk->transform().position();
    const float cx = sm->GetCameraController()->X();
    const float cy = sm->GetCameraController()->gameObject()->transform().position().y;
    const int x = static_cast<int>((p.x - cx) * 10 + 960), y = static_cast<int>(540 - (p.y - cy) * 10);
    // The frame opens up and to the right of its tail, 28.2 by 9 units.
    bubble = {std::clamp(x, 0, 1920), std::clamp(y - 90, 0, 1080), std::clamp(x + 282, 0, 1920), std::clamp(y, 0, 1080)};
  }
  Shot shot(file);
  ASSERT_TRUE(shot.ok());
  EXPECT_GT(shot.Count(bubble, 0xffffff, 20), 12000) << "the bubble";
  EXPECT_GT(shot.Count(bubble, 0x26262e, 40), 300) << "its line, inside it";
  const Region below{bubble.x0, bubble.y1, bubble.x1, std::min(bubble.y1 + 60, 1080)};
  EXPECT_LT(shot.Count(below, 0x26262e, 40), 50) << "no words hang under the bubble";
  fs::remove_all(data);
}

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
  // A troll wizard's bolt flying left with its flame streaming behind it.
  if (engine::GameObject* bolt = place("Prefabs/Pool/TrollWizardStone", 0, 0, "idle", 0)) {
    bolt->GetComponent<TrollWizardBullet>()->setEnabled(false);  // posed in flight, not launched
    engine::Transform* fireAt = bolt->transform().Find("Fire");
    ASSERT_NE(fireAt, nullptr);
    engine::GameObject* fire = fireAt->gameObject();
    ParticlesOrientation::SetRotation(*fire, -30, true);
    for (int step = 0; step < 12; ++step) {
      bolt->transform().setPosition({120 - 2.0f * static_cast<float>(step), top - rowH * 5 - 60, 0});
      for (engine::ParticleSystem* ps : fire->GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->Play();
        ps->Advance(1 / 30.0f);
      }
    }
  }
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

// Arrows shot into an ogre and into the ground, and an ogre's stone dropped on it, drawn close
// up: what sticks in the body or the ground shows only outside it. The picture is compared with
// the same frame drawn without the projectiles, and without the ogre.
class StuckProjectilesShot : public UnitFixture {};

TEST_F(StuckProjectilesShot, WhatSticksInABodyOrTheGroundShowsOnlyOutsideIt) {
  auto window = Window();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  constexpr float kHalfHeight = 20, kPixelsPerUnit = 1080 / (2 * kHalfHeight), kCentreY = kGroundY + 8;
  camera->setEnabled(false);
  auto* view = camera->gameObject()->AddComponent<engine::Camera>();
  view->orthographicSize = kHalfHeight;
  view->backgroundColor = {0.62f, 0.8f, 0.95f, 1};
  camera->gameObject()->transform().setPosition({0, kCentreY, -10});
  // A chapter's ground block, its top at the ground line; the block itself stays still.
  engine::GameObject* block = engine::Instantiate(*Prefab("Prefabs/GroundBlocks/GroundBlocklevel01-1"),
                                                  engine::Vector3{-110, 0, 0}, engine::Vector3{});
  block->GetComponent<Block>()->setEnabled(false);
  auto* ogre = Enemy<OrgeWarrior>("Prefabs/Enemies/Enemy111", 0);
  Step(1);  // the ogre starts (and takes its body's size) ...
  ogre->maxHp = ogre->currentHp = 1e9f;
  ogre->setEnabled(false);  // ... then stands posed
  Actor* archer = stage_test::StageFixture::Enemy(-100);
  archer->side = Side::Justice;
  sm->Enemies.pop_back();
  std::vector<engine::GameObject*> thrown;
  auto shoot = [&](const char* prefab, engine::Vector3 from, engine::Vector3 velocity) {
    engine::GameObject* go = engine::Instantiate(*Prefab(prefab), from, engine::Vector3{});
    go->GetComponent<BaseArrow>()->Initialize(1, 0, from, velocity, sm, archer);
    thrown.push_back(go);
  };
  for (float y : {6.0f, 8.5f, 11.0f}) shoot("Prefabs/Pool/Arrow", {-22, kGroundY + y, 0}, {320, 4, 0});
  shoot("Prefabs/Pool/Arrow", {-24, kGroundY + 9, 0}, {40, -60, 0});
  shoot("Prefabs/Pool/Arrow", {14, kGroundY + 12, 0}, {-20, -90, 0});
  shoot("Prefabs/Pool/OrgeWarriorStone", {22, kGroundY + 6, 0}, {0, -40, 0});
  for (int i = 0; i < 90; ++i) {  // with the tweens, so the hit flash is over
    Step(1);
    engine::Tweens::Step();
  }
  int stuck = 0;
  for (engine::GameObject* go : thrown) stuck += go->GetComponent<BaseArrow>()->CurrentState() == ProjectileStates::Hitting;
  ASSERT_EQ(stuck, static_cast<int>(thrown.size())) << "every projectile stuck";
  EXPECT_EQ(thrown[0]->transform().parent(), ogre->m_BodyTransform.Get() ? &ogre->m_BodyTransform.Get()->transform() : nullptr);

  const fs::path dir = OutDir();
  auto shot = [&](const char* name) {
    engine::Time::BeginFrame(0);
    window->Present({&scene});
    EXPECT_TRUE(window->SaveScreenshot(dir / name));
  };
  shot("stuck_projectiles.png");
  for (engine::GameObject* go : thrown) go->SetActive(false);
  shot("stuck_projectiles_none.png");
  ogre->gameObject()->SetActive(false);
  shot("stuck_projectiles_no_ogre.png");

  Shot full(dir / "stuck_projectiles.png"), none(dir / "stuck_projectiles_none.png");
  Shot noOgre(dir / "stuck_projectiles_no_ogre.png");
  ASSERT_TRUE(full.ok() && none.ok() && noOgre.ok());
  // Pixel by pixel: where the ogre is drawn, and below the ground's top (a pixel of rounding
  // aside), nothing of a projectile shows; outside them, each shows.
  const int groundRow = static_cast<int>(540 + (kCentreY - kGroundY) * kPixelsPerUnit) + 2;
  int inOgre = 0, inGround = 0, outside = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      const test_support::Region px{x, y, x + 1, y + 1};
      if (full.CountDifferent(none, px) == 0) continue;
      if (none.CountDifferent(noOgre, px) > 0) ++inOgre;
      else if (y >= groundRow) ++inGround;
      else ++outside;
    }
  EXPECT_EQ(inOgre, 0) << "arrows drawn over the ogre's body";
  EXPECT_EQ(inGround, 0) << "arrows or the stone drawn in the ground";
  EXPECT_GT(outside, 6 * 150) << "the six projectiles' parts outside";
}

}  // namespace
}  // namespace units_test
