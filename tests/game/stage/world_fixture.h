#pragma once
// A battle's objects in a test scene without loading a stage: the driver (switched off, so its
// start-up loads nothing), its pool and the camera, plus plain units placed by hand.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "game/core/scene/game_app.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "tests/support/scene_fixture.h"

namespace world_test {

class WorldFixture : public test_support::SceneFixture {
 protected:
  WorldFixture() : SceneFixture("Battle") {}

  void SetUp() override {
    SceneFixture::SetUp();
    GameApp::Register();
    engine::Random::Seed(1);
    AttackableObject::seed = 0;
    camera = scene.CreateObject("Main Camera")->AddComponent<CameraController>();
    SetCameraX(0);
    engine::GameObject* smObject = scene.CreateObject("StageManager");
    sm = smObject->AddComponent<StageManager>();
    sm->setEnabled(false);
    pool = smObject->AddComponent<ObjectPool>();
    pool->SetStageManager(sm);
    camera->m_StageManager = sm;
    sm->m_Camera = camera;
  }

  // A unit of character `cfg` standing at x, listed by its camp.
  template <class T = Actor>
  T* Unit(int cfg, float x, Side side = Side::Evil) {
    engine::GameObject* go = scene.CreateObject("Unit" + std::to_string(cfg));
    go->transform().setPosition({x, -30, 0});
    T* a = go->AddComponent<T>();
    a->m_ConfigID = cfg;
    a->side = side;
    a->IsInit = true;
    a->Radius = 2;
    a->Height = 6;
    a->maxHp = a->currentHp = 100;
    a->id = AttackableObject::seed++;
    if (side == Side::Evil) sm->Enemies.emplace_back(a);
    else if (side == Side::Neutral) sm->Neutrals.emplace_back(a);
    else sm->GetActorGroupManager().GetActorList().emplace_back(a);
    return a;
  }

  float CameraX() const { return camera->X(); }
  void SetCameraX(float x) { camera->gameObject()->transform().setPosition({x, 0, -10}); }

  CameraController* camera = nullptr;
  StageManager* sm = nullptr;
  ObjectPool* pool = nullptr;
};

}  // namespace world_test
