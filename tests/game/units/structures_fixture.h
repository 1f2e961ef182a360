#pragma once
// Structures and flyers in a battle without its loading: the units' fixture (driver, pool, camera,
// flat ground at y = -30, squads, the clock at 20 s), with the content pack's templates placed the
// way a spawn group places them and a bare aircraft body.
#include <gtest/gtest.h>

#include <string>

#include "game/aircraft/plane.h"
#include "tests/game/units/unit_fixture.h"

namespace structures_test {

using units_test::kFrame;
using units_test::kGroundY;

class StructuresFixture : public units_test::UnitFixture {
 protected:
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

  // A player's soldier of a roster entry (of unit type T) on the ground at x, started.
  template <class T = Warrior>
  T* SoldierAt(uint32_t cfgId, float x) {
    T* unit = UnitFixture::SoldierAt<T>(cfgId, x);
    Step(1, 0);
    return unit;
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

};

}  // namespace structures_test
