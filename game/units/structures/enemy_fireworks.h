#pragma once
// The fireworks launcher: an anti-air structure that nothing can hurt. Once something it watches
// for has come within its alert distance it launches rocket after rocket straight up, for ever;
// a rocket bursts near the aircraft or a flyer, or when its short life ends, and the burst hurts
// everything near it.
#include "game/stage/effect.h"
#include "game/units/structures/structure_frame.h"

namespace EnemyFireworksStatus {
enum class EnemyFireworksStutes { Idle = 0, Shoot = 1, Up = 2 };
}

class EnemyFireworks
    : public engine::ComponentOf<EnemyFireworks, StructureFrame<EnemyFireworks, EnemyFireworksStatus::EnemyFireworksStutes, 3>> {
 public:
  static constexpr const char* kTypeName = "EnemyFireworks";
  using EnemyFireworksStutes = EnemyFireworksStatus::EnemyFireworksStutes;

  class IdleStatus : public StructureStates::IdleStatus<EnemyFireworks> {
   public:
    using StructureStates::IdleStatus<EnemyFireworks>::IdleStatus;
    void Update() override;
  };
  class ShootStatus : public Status {
   public:
    ShootStatus(EnemyFireworks& o, EnemyFireworksStutes s) : Status(o, s) {}
    void Update() override;
    void ShootAniOver() { owner.ChangeStatus(EnemyFireworksStutes::Up); }
  };
  class UpStatus : public Status {
   public:
    UpStatus(EnemyFireworks& o, EnemyFireworksStutes s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
    int speed = 30;
    float minTime = 0.8f, maxTime = 1.5f;
    float lifeTime = 0;
    double timeOut = 0;
    bool effectIsInit = false;

   private:
    void Burst(engine::Vector3 at);
  };

  std::string m_ShootAni = "shoot";
  engine::Ref<engine::GameObject> m_ShootEffect;  // the rocket
  engine::Ref<Effect> m_BombEffect;

  EnemyFireworks() { untouchable = true; }
  EnemyFireworks(const EnemyFireworks& o);

  // The aircraft, else the first live flyer among the enemies, within range of the position on
  // both axes (each by its own radius); none otherwise.
  AttackableObject* GetAirTarget(float _range, engine::Vector3 _position);
  void SetAnimation(const std::string& _name) { PlayOnce(_name); }

  void ApplyDamage(uint32_t, AttackableObject*, float) override {}
  void ExplodeDamage(uint32_t, float, engine::Vector3, AttackableObject*) override {}
  bool PositionIsTrue(AttackableObject*, Side) override { return true; }
  void HandleAnimationComplete(const std::string& animationName) override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  ShootStatus* shootStatus = nullptr;
};
