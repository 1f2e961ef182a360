#pragma once
// Structures and flyers in a battle without its loading: the driver, pool and camera of the stage
// fixture, flat ground at y = -30, the squads, and the content pack's templates placed the way a
// spawn group places them. The clock starts at 20 s, past the half-cooldown window of the start.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/units/base/actor_group.h"
#include "game/units/types/warrior.h"
#include "tests/game/stage/stage_fixture.h"

namespace structures_test {

inline constexpr float kGroundY = -30;
inline constexpr float kFrame = 1.0f / 60.0f;

class StructuresFixture : public stage_test::StageFixture {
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

  // A template's object placed as a spawn group does: set up, listed by its tag with the units it
  // returns, and started (one frame of no time).
  template <class T>
  T* Place(const std::string& path, engine::Vector3 at, float angle = 0) {
    engine::GameObject* go = engine::Instantiate(*Prefab(path), at, engine::Vector3{0, 0, angle});
    T* thing = go->GetComponent<T>();
    EXPECT_TRUE(thing) << path;
    if (!thing) return nullptr;
    ListByTag(thing);
    for (Actor* carried : thing->InitStageData(sm)) {
      carried->InitStageData(sm);
      ListByTag(carried);
    }
    Step(1, 0);
    return thing;
  }

  void ListByTag(Actor* a) {
    const std::string& tag = a->gameObject()->tag;
    if (tag == "Evil") sm->Enemies.emplace_back(a);
    else if (tag == "Neutral") sm->Neutrals.emplace_back(a);
  }

  // A player's soldier of a roster entry, made by squad 1 and moved to x on the ground.
  Warrior* SoldierAt(uint32_t cfgId, float x) {
    sm->ActorPrefabs.Set(static_cast<int>(cfgId),
                         const_cast<engine::GameObject*>(Prefab("Prefabs/Hero" + std::to_string(cfgId % 100))));
    ActorGroup* squad = sm->GetActorGroupManager().Group1();
    squad->CreateActor(PlayerDataClass::Actor(static_cast<uint32_t>(squad->MaxActorCount() + 1), cfgId, 0, 0), 1,
                       squad->GetActorCount() + 1, false);
    auto* w = dynamic_cast<Warrior*>(squad->GetActorList().back().Get());
    w->gameObject()->transform().setPosition({x, kGroundY, 0});
    Step(1, 0);
    return w;
  }

  // A bare aircraft body (not flying on its own) of the given size at a point.
  Plane* AircraftAt(engine::Vector3 at, float radius = 6, float height = 4) {
    engine::GameObject* go = scene.CreateObject("Plane");
    go->transform().setPosition(at);
    auto* p = go->AddComponent<Plane>();
    p->IsInit = true;
    p->Radius = radius;
    p->Height = height;
    p->maxHp = p->currentHp = 1000;
    sm->SetPlane(p);
    return p;
  }

  bool Listed(const std::vector<engine::Ref<AttackableObject>>& list, const AttackableObject* o) const {
    for (const auto& r : list)
      if (r.Peek() == o) return true;
    return false;
  }

  void Step(int n = 1, float dt = kFrame) { Frames(n, dt); }
};

}  // namespace structures_test
