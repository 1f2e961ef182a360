#pragma once
// The tyre bomb: dropped from the aircraft it falls, lands with a rebound, rolls forward along the
// ground and explodes after its rolling time, or shortly after it has rammed an enemy, damaging
// every enemy in a box around it.
#include "game/aircraft/plane_shoot_object.h"

class ExplodeTyre final : public engine::ComponentOf<ExplodeTyre, PlaneShootObject> {
 public:
  static constexpr const char* kTypeName = "ExplodeTyre";

  float m_Radius = 2.5f;
  float m_Speed = 30;
  float m_ExplodeRangeX = 14, m_ExplodeRangeY = 12;
  float m_ExplodeDamage = 90;
  float m_ExplodeForce = 60;
  float m_CollisionDamage = 20;
  float m_Force = 20;
  float m_Weight = 0;
  float m_Elasticity = 0.4f;
  float m_RollingTime = 2.5f;
  float m_BounceTime = 0.3f;
  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);
  engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
  engine::Ref<engine::ParticleSystem> m_Explosion;
  engine::Ref<engine::TrailRenderer> m_Trail;

  engine::Vector3 velocity{0, -1, 0};

  void Initialize(engine::Vector3 point, Plane* plane) override;
  void Shoot(engine::Vector3 point, std::any param) override;
  void Suspend(engine::Transform* holder) override;
  void Abondon() override;
  void ChangeStatus(PlaneShootObjectStates s, AttackableObject* rammed = nullptr);
  // The ground's height under x plus the radius, or the tyre's own height when nothing is below.
  float CheckGround(float x) const;
  void Explode();

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void StepFalling(float dt);
  void StepRolling(float dt);
  void StepBouncing(float dt);
  // The first live enemy the step from o to t runs into takes the ram; true when one did.
  bool Ram(engine::Vector3 o, engine::Vector3 t);
  void StopTrail(bool hide);
  engine::Vector3 position3() const { return gameObject()->transform().position(); }
  engine::Transform* spriteTransform = nullptr;
  double startTime = 0, enterTime = 0;
  float angularSpeed = 0;
  engine::Vector3 bouncingDirection{0, 1, 0};
};
