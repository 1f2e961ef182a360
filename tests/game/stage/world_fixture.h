#pragma once
// The stage fixture with the camera at the road's start, plus plain units of any character and
// camp placed by hand.
#include <string>

#include "tests/game/stage/stage_fixture.h"

namespace world_test {

using stage_test::StageFixture;

class WorldFixture : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    SetCameraX(0);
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

};

}  // namespace world_test
