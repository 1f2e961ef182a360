#include "game/units/projectiles/projectiles.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace {
constexpr float kFlightSeconds = 1.5f;
}

void BaseArrow::Initialize(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity,
                           StageManager* _stageManager, Actor* _owner) {
  stageManager = _stageManager;
  Launch(_damage, _force, _position, _velocity, _owner);
}

void BaseArrow::Reuse(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner) {
  gameObject()->SetActive(true);
  Launch(_damage, _force, _position, _velocity, _owner);
}

void BaseArrow::Launch(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner) {
  damage = _damage, force = _force, velocity = _velocity, owner = _owner;
  gameObject()->transform().setPosition(_position);
  life = kFlightSeconds;
  inUse = true;
}

void BaseArrow::Hide() {
  inUse = false;
  gameObject()->transform().SetParent(nullptr);
  gameObject()->SetActive(false);
}

void BaseArrow::Update() {
  if (!inUse) return;
  const float dt = engine::Time::deltaTime();
  gameObject()->transform().Translate(velocity * dt);
  life -= dt;
  if (life <= 0) Hide();
}

void SeismicWave::Initialize(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction,
                             StageManager* _stageManager, Actor* _owner) {
  stageManager = _stageManager;
  Reuse(_damage, _force, _addHpValue, _position, _direction, _owner);
}

void SeismicWave::Reuse(int _damage, float _force, int _addHpValue, engine::Vector3 _position, Direction _direction, Actor* _owner) {
  (void)_damage, (void)_force, (void)_addHpValue, (void)_direction;
  owner = _owner;
  gameObject()->SetActive(true);
  gameObject()->transform().setPosition(_position);
  states = SeismicWaveStates::Waving;
  life = kFlightSeconds;
}

void SeismicWave::Update() {
  if (states != SeismicWaveStates::Waving) return;
  life -= engine::Time::deltaTime();
  if (life > 0) return;
  states = SeismicWaveStates::Unused;
  gameObject()->SetActive(false);
}
