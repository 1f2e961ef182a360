#pragma once
// The battle as its parts see it: units, projectiles, structures, flyers, pick-ups and the
// aircraft reach the camps' lists, the pool, the camera, the aircraft, the few calls they make on
// the driver, and the battle screen's gauges through this one interface. The driver
// (StageManager) implements it; the parts include this header, never the driver or the screen,
// so a part's includes say what it touches. Nothing here includes the parts themselves.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

class AttackableObject;
class Actor;
class ActorGroupManager;
class Airdrop;
class Bonus;
class CameraController;
class ObjectPool;
class Plane;
class PlaneFault;
namespace engine {
class GameObject;
}
namespace PlayerDataClass {
class Actor;
}

// A repair slot of the battle screen, as a fault drives it.
class FaultSlot {
 public:
  virtual void Refresh() = 0;
  virtual void Dismiss() = 0;
  // The frame of the bar in use (the long one once escalated) and the repair button.
  virtual void Tint(bool longBar, engine::Color c) = 0;
  virtual void ShakeLongBar() = 0;

 protected:
  ~FaultSlot() = default;
};

class BattleWorld {
 public:
  enum class StageManagerStates { Loading = 0, Play = 1, Infinite = 2, Pause = 3, Tutorial = 4, Finish = 5, Over = 6 };

  // Battle counters (read and written by the parts).
  int AllEnemyCount = 0;
  int GoldValue = 0;
  int KillEnemyCount = 0;

  // The world lists (order carries no meaning; entries leave by swap removal).
  std::vector<engine::Ref<AttackableObject>> Enemies, Bosses, Neutrals, Actors1;
  std::vector<engine::Ref<Bonus>> Bonuses;
  std::vector<engine::Ref<Airdrop>> Airdrops;
  std::vector<engine::Ref<Actor>> Soldiers;

  // What the battle is.
  virtual int StageId() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool FaultEnabled() const = 0;
  virtual bool FirstFault() const = 0;
  virtual void SetFirstFault(bool value) = 0;
  virtual float FrontLimitation() const = 0;
  virtual float BackLimitation() const = 0;
  virtual CameraController* GetCameraController() const = 0;
  virtual ObjectPool* GetObjectPool() const = 0;
  virtual ActorGroupManager& GetActorGroupManager() = 0;
  virtual Plane* GetPlane() const = 0;
  // The loaded template of a soldier type, or none.
  virtual const engine::GameObject* ActorPrefab(int cfgId) = 0;

  // Steering, as the player holds it.
  virtual bool DirectionControlled() const = 0;
  virtual engine::Vector2 Direction() const = 0;
  virtual float Angle() const = 0;

  // The driver's calls.
  virtual void ChangeStatus(StageManagerStates states, std::any param = {}) = 0;
  virtual void EnemyDead(uint32_t id, bool isBoss) = 0;
  virtual void GameOver() = 0;
  virtual void GameComplete() = 0;
  virtual void SkillSummon() = 0;
  virtual void CreateReviveItem(const PlayerDataClass::Actor& _actor) = 0;

  // What the battle screen shows; each does nothing while the battle has no screen.
  virtual void SetBloodBar(float leftPercentage) = 0;
  virtual void SetEnergyLevel(int level, int maxEnergy) = 0;
  virtual void UpdateEnergyBar(int level, float fillAmount) = 0;
  virtual void SetWeaponType(int type) = 0;
  // Each squad's soldier count, read from the squads.
  virtual void SetActorCount() = 0;
  virtual void AddSummonValue(int value) = 0;
  // The fault slots in place of the skill bar (and back once the last fault is gone).
  virtual void ShowFaultPanel(bool shown) = 0;
  // Gives `fault` a free slot; false when none is free.
  virtual bool BindFault(PlaneFault* fault) = 0;

 protected:
  ~BattleWorld() = default;
};
