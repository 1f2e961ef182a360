#pragma once
// The aircraft in a test battle: the stage fixture's driver, pool and camera, a heads-up display
// with its repair slots, a flat ground at y = -30, and the aircraft made from an inline template
// with projectile templates of its own, started the way the battle starts it.
#include <string>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/services/device.h"
#include "game/aircraft/plane.h"
#include "game/aircraft/plane_fault.h"
#include "game/aircraft/plane_shoot_object.h"
#include "game/data/save/player_data.h"
#include "game/ui/battle/battle_panel.h"
#include "tests/game/stage/stage_fixture.h"

namespace aircraft_test {

constexpr float kDt = 1.0f / 60;
constexpr float kGroundTop = -30;

class PlaneFixture : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    engine::Device::OverrideMobile(false);
    engine::Input::Reset();
    engine::GameObject* ground = scene.CreateObject("Ground");
    ground->layer = engine::Layers::kGround;
    ground->transform().setPosition({0, kGroundTop - 15, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {4000, 30, 20};

    engine::GameObject* hud = scene.CreateObject("BattlePanel");
    panel = hud->AddComponent<BattlePanel>();
    engine::GameObject* faultsObj = scene.CreateObject("FaultPanel");
    faults = faultsObj->AddComponent<FaultPanel>();
    panel->m_FaultPanel = faults;
    panel->SetStageManager(sm);
    sm->m_BattlePanel = panel;
    faults->Initialize(sm);

    // A figure of its own, which the invincibility tint paints.
    engine::GameObject* prefab = Template(R"({"name": "Plane", "components": {"SpriteRenderer": {}, "Plane": {"m_Radius": 6,
        "m_CannonCooldowns": [1.0, 0.5, 0.25], "m_StoneCooldowns": [0.2, 0.1, 0.05], "m_TyreCooldowns": [1.5, 1.0, 0.5],
        "m_A2ACooldowns": [0.4, 0.3, 0.2]}}})");
    Plane* templ = prefab->GetComponent<Plane>();
    templ->m_Bullets = {Template(R"({"name": "Shell", "components": {"PlaneBullet": {"m_Range": 10, "m_Speed": 30, "m_Damage": 40}}})"),
                        Template(R"({"name": "Stone", "components": {"Cobblestone": {"m_Speed": 25, "m_Damage": 20}}})"),
                        Template(R"({"name": "Tyre", "components": {"ExplodeTyre": {"m_ExplodeDamage": 80}}})"),
                        Template(R"({"name": "A2A", "components": {"A2AStone": {"m_Speed": 80, "m_Damage": 10}}})")};
    planePrefab = prefab;
  }

  void TearDown() override {
    engine::Input::Reset();
    engine::Device::OverrideMobile(std::nullopt);
    StageFixture::TearDown();
  }

  // The battle starts (stage 2, faults on from an account that has cleared stage 5) and enters
  // play: the aircraft is made at its start and flies in.
  Plane* StartPlay(bool faultsOn = false) {
    PlayerData::CurrStageLv = 2;
    PlayerData::Account.StageLv = faultsOn ? 5 : 0;
    sm->setEnabled(true);
    Frames(1, 0);
    sm->PlanePrefab = planePrefab;
    sm->ChangeStatus(StageManager::StageManagerStates::Play);
    plane = sm->GetPlane();
    return plane;
  }

  // Play with the aircraft already flown in and steered (Controlled), at `at`, camera still.
  Plane* Flying(engine::Vector3 at = {0, 10, 0}, bool faultsOn = false) {
    StartPlay(faultsOn);
    plane->gameObject()->transform().setPosition(at);
    plane->ChangeStatus(Plane::PlaneStates::Controlled);
    return plane;
  }

  void Keys(bool left, bool right, bool up, bool down) {
    engine::Input::SetKey(engine::KeyCode::A, left);
    engine::Input::SetKey(engine::KeyCode::D, right);
    engine::Input::SetKey(engine::KeyCode::W, up);
    engine::Input::SetKey(engine::KeyCode::S, down);
  }

  int Live(Plane::PlaneWeaponTypes w) const {
    int n = 0;
    for (const PlaneShootObject* p : plane->Pool(w))
      if (p->States() != PlaneShootObject::PlaneShootObjectStates::Unused) ++n;
    return n;
  }

  // A plain unit of the neutral camp (a bird, the grass) at (x, y), listed with the neutrals.
  Actor* Neutral(float x, float y) {
    Actor* a = Enemy(x);
    a->side = Side::Neutral;
    a->gameObject()->transform().setPosition({x, y, 0});
    sm->Enemies.pop_back();
    sm->Neutrals.emplace_back(a);
    return a;
  }

  // A wing-smoke fault bound to the first repair slot as a hit would bind it; none when no slot took it.
  std::shared_ptr<PlaneFault> WingSmokeInItsSlot() {
    auto fault = PlaneFault::Make(plane, Plane::WingSmoke);
    if (!faults->BindHandler(fault.get())) return nullptr;
    plane->faults.push_back(fault);
    plane->currentFault |= Plane::WingSmoke;
    faults->Show();
    return fault;
  }

  void Step(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

  BattlePanel* panel = nullptr;
  FaultPanel* faults = nullptr;
  Plane* plane = nullptr;
  engine::GameObject* planePrefab = nullptr;
};

}  // namespace aircraft_test
