#pragma once
// The player's aircraft: an attackable object of camp Justice with its own state machine. The
// battle creates and starts it (Initialize), feeds it pick-ups, scripted events and the stage
// timer; enemies damage it; the battle panels call its skills and crates and show its health,
// energy, weapon and faults.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/battle/fault_panel.h"
#include "game/units/base/attackable_object.h"

class CameraController;

class Plane : public engine::ComponentOf<Plane, AttackableObject> {
 public:
  static constexpr const char* kTypeName = "Plane";

  enum class PlaneStates { Idle = 0, Controlled = 1, Bounce = 2, GotHit = 3, Dying = 4, Dead = 5, ShowUp = 6, GoOut = 7, EventMove = 8 };
  enum class PlaneWeaponTypes { Cannon = 0, CobblestoneMachineGun = 1, ExplosionTyre = 2, Air2Air = 3 };
  // Byte flags of the active faults.
  enum FaultTypes : uint8_t { Normal = 0, WingSmoke = 1, WeaponSmoke = 2, Fire = 4, Broken = 8, LoseControl = 16 };

  // One active fault, bound to the fault panel's handler that shows its bar and takes the taps.
  struct PlaneFault {
    FaultTypes type = Normal;
    int level = 0;
    float value = 0;
    float percent = 0;
    FaultPanel::FaultHandler* handler = nullptr;
  };

  static constexpr int kStateCount = 9;

  // Template values.
  float m_Radius = 6;
  float m_Height = 4;
  float m_Speed = 40;  // fly-in and scripted-flight speed, units/s

  PlaneStates states = PlaneStates::Idle;
  int EnergyLevel = 0;
  PlaneWeaponTypes weaponType = PlaneWeaponTypes::CobblestoneMachineGun;
  float attack = 0;
  float speed = 0;
  std::vector<PlaneFault> faults;
  // stand-in: the automatic ground fire until the weapons come (tests switch it off to leave a
  // stage alone).
  bool autoFire = true;

  StageManager* GetStageManager() const { return stageManager; }
  CameraController* GetCameraController() const { return cameraController; }

  // Sets the aircraft up for the battle and starts its fly-in (ShowUp) from where the driver put it.
  void Initialize(CameraController* _cameraController, StageManager* _stageManager);
  void ChangeStatus(PlaneStates state, std::any param = {});
  // The final block's time limit ran out: the aircraft goes down.
  void Timeout();
  void SwitchWeapon(PlaneWeaponTypes type);
  void SetEnergyLevel(int lv);
  void CheckBonusCollide(float minx, float miny, float maxx, float maxy);
  void GenerateAirdrop(int id);
  void HitGround(engine::Vector3 point, engine::Vector3 normal);

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  int GetDirection() const override { return 1; }
  void CustomEvents_Begin() override;
  void CustomEvents_End() override;
  void CustomEvents_BeginTalk(const std::string& speakContent) override;
  void CustomEvents_EndTalk() override;
  void CustomEvents_Move(float x, float y, EventCallback callback) override;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void StepShowUp(float dt);
  void StepControlled(float dt);
  void StepDying(float dt);
  void StepGoOut(float dt);
  void StepEventMove(float dt);
  void StartDying();

  StageManager* stageManager = nullptr;
  CameraController* cameraController = nullptr;
  float stateTime = 0;
  bool overReported = false;
  engine::Vector3 eventTarget{};
  EventCallback eventCallback;
  float fireTimer = 0;
  std::string talk;
};
