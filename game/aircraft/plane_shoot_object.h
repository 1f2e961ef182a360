#pragma once
// The aircraft's projectiles. Each is pooled by the aircraft (one list per weapon) and used again
// once it is back in Unused. This header holds the base and the cannon shell, which falls under
// gravity and explodes on the first unit or the ground it meets, damaging a square around it.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class Plane;
class AttackableObject;

class PlaneShootObject : public engine::Behaviour {
 public:
  enum class PlaneShootObjectStates { Shooting = 0, Suspending = 1, Falling = 2, Rolling = 3, Bouncing = 4, Explode = 5, Unused = 6 };

  float m_VisibleRadius = 10;

  virtual void Initialize(engine::Vector3 point, Plane* plane) = 0;
  virtual void Shoot(engine::Vector3 point, std::any param) = 0;
  virtual void Suspend(engine::Transform* holder) { (void)holder; }
  virtual void Abondon() {}

  float Damage() const { return damage; }
  PlaneShootObjectStates States() const { return state; }
  Plane* Owner() const { return owner; }
  // Ahead of the camera no further than the visible distance; behind it always counts.
  bool IsVisible() const;

  // A uniform draw of the damage spread, rounded half to even.
  static uint32_t DrawDamage(float base);
  // Every live unit of the list (walked as a copy: units may die of it) within rangeX and rangeY
  // of p, but `skip`, takes an explosion of its own damage draw from `source`.
  static void Blast(const std::vector<engine::Ref<AttackableObject>>& units, engine::Vector3 p, float rangeX, float rangeY, float baseDamage,
                    float force, AttackableObject* source, const AttackableObject* skip = nullptr);
  // Whether a unit's box (x +- radius, y .. y + height) meets a swept box.

 protected:
  PlaneShootObject() = default;
  PlaneShootObject(const PlaneShootObject& o) : Behaviour(o), m_VisibleRadius(o.m_VisibleRadius) {}
  void InitializeBase(Plane* plane, float baseDamage);
  void VisitBase(engine::FieldVisitor& v) { v.Field("m_VisibleRadius", m_VisibleRadius); }
  void SetSpriteShown(bool on);
  void PlayClip(const engine::Ref<engine::AudioClip>& clip);

  Plane* owner = nullptr;
  float visibleDistance = 10;
  float damage = 0;
  PlaneShootObjectStates state = PlaneShootObjectStates::Unused;
  engine::SpriteRenderer* spriteRenderer = nullptr;
};

class PlaneBullet final : public engine::ComponentOf<PlaneBullet, PlaneShootObject> {
 public:
  static constexpr const char* kTypeName = "PlaneBullet";

  float m_Range = 12;
  float m_Speed = 30;
  float m_Damage = 40;
  float m_Force = 40;
  float m_Weight = 0;
  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);
  engine::Ref<engine::ParticleSystem> m_Explosion;
  engine::Ref<engine::TrailRenderer> m_Trail;
  engine::Ref<engine::AudioClip> m_FallClip, m_ExplodeClip;

  engine::Vector3 velocity{1, 0, 0};

  void Initialize(engine::Vector3 point, Plane* plane) override;
  // `param` a float: the share of the shell's own speed (1 unless given).
  void Shoot(engine::Vector3 point, std::any param) override;
  void ChangeStatus(PlaneShootObjectStates s);
  void Explode(AttackableObject* target, engine::Vector3 hitPoint);
  void Explode(engine::Vector3 hitPoint);

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void StepShooting(float dt);
  void StopWhistle();
  uint32_t whistleId = 0;
};
