#pragma once
// Units in a battle without its loading: the driver, pool and camera of the stage fixture, flat
// ground at y = -30, the squads, and the content pack's unit templates. The clock starts at 20 s
// so the half-cooldown window of the first 10 s of game time is closed unless a test opens it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "game/units/base/actor_group.h"
#include "game/units/types/warrior.h"
#include "tests/game/stage/stage_fixture.h"

namespace units_test {

inline constexpr float kGroundY = -30;
inline constexpr float kFrame = 1.0f / 60.0f;

class UnitFixture : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    engine::Resources::SetContentRoot(GAME_CONTENT_DIR);
    engine::Time::Reset(20);
    engine::GameObject* ground = scene.CreateObject("Ground");
    ground->layer = engine::Layers::kGround;
    ground->transform().setPosition({0, kGroundY - 5, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {100000, 10, 1};
    sm->GetActorGroupManager().InitActorGroupManager(sm);
  }

  const engine::GameObject* Prefab(const std::string& path) {
    engine::Ref<engine::GameObject> t = engine::Resources::Load<engine::GameObject>(path);
    EXPECT_TRUE(t.Get()) << path;
    return t.Get();
  }

  // An enemy from its template, bound to the battle and listed, standing at x.
  template <class T = Warrior>
  T* Enemy(const std::string& path, float x, float z = 0) {
    engine::GameObject* go = engine::Instantiate(*Prefab(path), engine::Vector3{x, kGroundY, z}, engine::Vector3{});
    T* unit = go->GetComponent<T>();
    EXPECT_TRUE(unit) << path;
    unit->InitStageData(sm);
    sm->Enemies.emplace_back(unit);
    return unit;
  }

  // A player's soldier of a roster entry (of unit type T), made by squad 1 behind the camera.
  template <class T = Warrior>
  T* Soldier(uint32_t cfgId, uint32_t level = 0) {
    sm->ActorPrefabs.Set(static_cast<int>(cfgId), const_cast<engine::GameObject*>(Prefab("Prefabs/Hero" + std::to_string(cfgId % 100))));
    ActorGroup* squad = sm->GetActorGroupManager().Group1();
    squad->CreateActor(PlayerDataClass::Actor(static_cast<uint32_t>(squad->MaxActorCount() + 1), cfgId, 0, level), 1,
                       squad->GetActorCount() + 1, false);
    return dynamic_cast<T*>(squad->GetActorList().back().Get());
  }

  // A soldier moved to x on the ground (soldiers are made behind the camera).
  template <class T = Warrior>
  T* SoldierAt(uint32_t cfgId, float x, float z = 0) {
    T* w = Soldier<T>(cfgId);
    EXPECT_TRUE(w) << cfgId;
    if (w) w->gameObject()->transform().setPosition({x, kGroundY, z});
    return w;
  }

  void Step(int n = 1, float dt = kFrame) { Frames(n, dt); }
};

}  // namespace units_test
