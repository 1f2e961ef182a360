#pragma once
// The units' projectiles that the object pool hands out and takes back: arrows and spears (one
// base), the ogre's batted stone, the troll wizard's bullet and the ogre wizard's seismic wave.
// Each is free for reuse once it is in its Unused state.
#include "engine/core/math.h"
#include "engine/scene/component.h"

class Actor;
class StageManager;

// stand-in: until the units' projectiles land, a projectile flies its velocity for a moment and
// then goes back to the pool; it hits nothing.
class BaseArrow : public engine::Behaviour {
 public:
  virtual void Initialize(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity,
                          StageManager* _stageManager, Actor* _owner);
  virtual void Reuse(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner);
  virtual void Hide();

  StageManager* GetStageManager() const { return stageManager; }
  Actor* Owner() const { return owner; }
  float Damage() const { return damage; }
  void Update() override;

 protected:
  void Launch(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner);
  bool InUse() const { return inUse; }
  StageManager* stageManager = nullptr;
  Actor* owner = nullptr;
  float damage = 0, force = 0, life = 0;
  engine::Vector3 velocity{};
  bool inUse = false;
};

class Arrow : public engine::ComponentOf<Arrow, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "Arrow";
  enum class ArrowStates { Shooting = 0, Hitting = 1, Unused = 2 };
  ArrowStates States() const { return InUse() ? ArrowStates::Shooting : ArrowStates::Unused; }
};

class TrollJavelinSpear : public engine::ComponentOf<TrollJavelinSpear, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "TrollJavelinSpear";
  enum class SpearStates { Shooting = 0, Hitting = 1, Unused = 2 };
  SpearStates States() const { return InUse() ? SpearStates::Shooting : SpearStates::Unused; }
};

class Stone : public engine::ComponentOf<Stone, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "Stone";
  enum class StoneStates { Shooting = 0, Hitting = 1, Unused = 2 };
  StoneStates States() const { return InUse() ? StoneStates::Shooting : StoneStates::Unused; }
};

class TrollWizardBullet : public engine::ComponentOf<TrollWizardBullet, BaseArrow> {
 public:
  static constexpr const char* kTypeName = "TrollWizardBullet";
  enum class WizardBulletStates { Shooting = 0, Hitting = 1, Unused = 2 };
  WizardBulletStates States() const { return InUse() ? WizardBulletStates::Shooting : WizardBulletStates::Unused; }
};

class SeismicWave : public engine::ComponentOf<SeismicWave> {
 public:
  static constexpr const char* kTypeName = "SeismicWave";
  enum class SeismicWaveStates { Waving = 0, Unused = 1 };
  enum class Direction { Right = 0, Left = 1 };

  void Initialize(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction,
                  StageManager* _stageManager, Actor* _owner);
  void Reuse(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction, Actor* _owner);
  SeismicWaveStates States() const { return states; }
  StageManager* GetStageManager() const { return stageManager; }
  void Update() override;

 private:
  StageManager* stageManager = nullptr;
  Actor* owner = nullptr;
  SeismicWaveStates states = SeismicWaveStates::Unused;
  float life = 0;
};
