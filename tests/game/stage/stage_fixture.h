#pragma once
// A battle's objects in a test scene, without the battle's loading: the driver (switched off, so
// its start-up does not load a stage; tests call what they need), its pool and the camera, plus
// templates written inline and plain enemies placed by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/resources/template_loader.h"
#include "game/core/scene/game_app.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "tests/support/scene_fixture.h"

namespace stage_test {

class StageFixture : public test_support::SceneFixture {
 protected:
  StageFixture() : SceneFixture("Battle") {}

  void SetUp() override {
    SceneFixture::SetUp();
    GameApp::Register();
    engine::Random::Seed(1);
    AttackableObject::seed = 0;
    engine::GameObject* camObject = scene.CreateObject("Main Camera");
    camera = camObject->AddComponent<CameraController>();
    engine::GameObject* smObject = scene.CreateObject("StageManager");
    sm = smObject->AddComponent<StageManager>();
    sm->setEnabled(false);
    pool = smObject->AddComponent<ObjectPool>();
    pool->SetStageManager(sm);
    camera->m_StageManager = sm;
    sm->m_Camera = camera;
  }

  void TearDown() override {
    SceneFixture::TearDown();
    templates.clear();
  }

  // A template from its JSON text (kept for the test's length).
  engine::GameObject* Template(const std::string& json) {
    auto parsed = engine::ParseJson(json, "test template");
    EXPECT_TRUE(parsed.has_value()) << json;
    templates.push_back(engine::BuildTemplate(*parsed, "test template"));
    return templates.back().get();
  }

  // A plain enemy, set up and listed, standing at x.
  Actor* Enemy(float x, bool boss = false, float radius = 2) {
    engine::GameObject* go = scene.CreateObject("Enemy");
    go->transform().setPosition({x, -30, 0});
    auto* a = go->AddComponent<Actor>();
    a->m_IsBoss = boss;
    a->side = Side::Evil;
    a->IsInit = true;
    a->Radius = radius;
    a->Height = 6;
    a->maxHp = a->currentHp = 100;
    a->id = AttackableObject::seed++;
    sm->Enemies.emplace_back(a);
    if (boss) sm->Bosses.emplace_back(a);
    return a;
  }

  // A placed block with the given borders (its own template, made once per call).
  Block* PlacedBlock(float left, float right, float enter = 0, bool final = false) {
    engine::GameObject* go = scene.CreateObject("Block");
    auto* b = go->AddComponent<Block>();
    b->m_LeftBorder = left;
    b->m_RightBorder = right;
    b->m_TotalLength = left + right;
    b->m_EnterDistance = enter;
    b->m_Final = final;
    return b;
  }

  float CameraX() const { return camera->X(); }
  void SetCameraX(float x) { camera->gameObject()->transform().setPosition({x, 0, -10}); }

  CameraController* camera = nullptr;
  StageManager* sm = nullptr;
  ObjectPool* pool = nullptr;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
};

}  // namespace stage_test
