#pragma once
// The stones: each hits one unit. The air-to-air stone (always on) flies straight; the machine
// gun's stone drops under gravity. Apart from the flight they behave alike.
#include "game/aircraft/plane_shoot_object.h"

class StoneShot : public PlaneShootObject {
 public:
  float m_Speed = 60;
  float m_Damage = 10;
  float m_Force = 10;
  float m_Weight = 0;
  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);
  engine::Ref<engine::ParticleSystem> m_Spark;
  engine::Ref<engine::TrailRenderer> m_Trail;
  engine::Ref<engine::AudioClip> m_Hit;

  engine::Vector3 velocity{1, 0, 0};

  // A new stone is launched at once.
  void Initialize(engine::Vector3 point, Plane* plane) override;
  void Shoot(engine::Vector3 point, std::any param) override;
  void ChangeStatus(PlaneShootObjectStates s, std::any param = {});
  void Update() override;

 protected:
  StoneShot() = default;
  StoneShot(const StoneShot& o) = default;
  void VisitStone(engine::FieldVisitor& v);
  bool falls = false;  // under gravity (the machine gun's) or straight (air-to-air)

 private:
  void StepShooting(float dt);
  void EnterExplode(const std::any& param);
  bool useParticle = false;
  double enterTime = 0;
};

class Cobblestone final : public engine::ComponentOf<Cobblestone, StoneShot> {
 public:
  static constexpr const char* kTypeName = "Cobblestone";
  Cobblestone() { falls = true; }
  void VisitFields(engine::FieldVisitor& v) override { VisitStone(v); }
};

class A2AStone final : public engine::ComponentOf<A2AStone, StoneShot> {
 public:
  static constexpr const char* kTypeName = "A2AStone";
  A2AStone() = default;
  void VisitFields(engine::FieldVisitor& v) override { VisitStone(v); }
};
