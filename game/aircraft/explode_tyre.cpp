/*
 * Runs a tyre as a state machine: ChangeStatus performs what entering a state requires, and Update
 * runs the step of the current state. A suspended tyre waits, disabled, until Shoot makes it fall;
 * landing makes it roll, and the end of the rolling time makes it explode, after which it becomes
 * unused once the particles stop. Hitting an enemy while falling or rolling leads to a short
 * bounce that also ends in the explosion. Falling and rolling share velocity, and both test their
 * path with Ram before they move.
 */
#include "game/aircraft/explode_tyre.h"

#include <cmath>

#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/battle/battle_world.h"

namespace {
constexpr float kPi = 3.14159265f;
// The probe starts at y = 0 whatever the tyre's height, so only ground down to y = -60 is found.
constexpr float kGroundProbe = 60;
}  // namespace

void ExplodeTyre::VisitFields(engine::FieldVisitor& v) {
  VisitBase(v);
  v.Field("m_Radius", m_Radius);
  v.Field("m_Speed", m_Speed);
  v.Field("m_ExplodeRangeX", m_ExplodeRangeX);
  v.Field("m_ExplodeRangeY", m_ExplodeRangeY);
  v.Field("m_ExplodeDamage", m_ExplodeDamage);
  v.Field("m_ExplodeForce", m_ExplodeForce);
  v.Field("m_CollisionDamage", m_CollisionDamage);
  v.Field("m_Force", m_Force);
  v.Field("m_Weight", m_Weight);
  v.Field("m_Elasticity", m_Elasticity);
  v.Field("m_RollingTime", m_RollingTime);
  v.Field("m_BounceTime", m_BounceTime);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_SpriteRenderer", m_SpriteRenderer);
  v.Field("m_Explosion", m_Explosion);
  v.Field("m_Trail", m_Trail);
}

void ExplodeTyre::Initialize(engine::Vector3 point, Plane* plane) {
  InitializeBase(plane, m_ExplodeDamage);
  if (engine::SpriteRenderer* s = m_SpriteRenderer.Get()) {
    spriteRenderer = s;
    spriteTransform = &s->gameObject()->transform();
  }
  // Puts the trail one radius below the centre, where the tyre touches the ground.
  if (engine::TrailRenderer* t = m_Trail.Get()) t->gameObject()->transform().setLocalPosition({0, -m_Radius, 0});
  gameObject()->transform().setPosition(point);
}

void ExplodeTyre::Shoot(engine::Vector3 point, std::any param) {
  (void)param;
  gameObject()->transform().SetParent(nullptr);
  gameObject()->transform().setPosition(point);
  ChangeStatus(PlaneShootObjectStates::Falling);
}

void ExplodeTyre::Suspend(engine::Transform* holder) {
  gameObject()->transform().SetParent(holder, false);
  gameObject()->transform().setLocalPosition({0, 0, 0});
  // Also disables the component; entering Falling through Shoot enables it again.
  ChangeStatus(PlaneShootObjectStates::Suspending);
}

// Discards the tyre without a blast, since Explode is never entered.
void ExplodeTyre::Abondon() {
  gameObject()->transform().SetParent(nullptr);
  ChangeStatus(PlaneShootObjectStates::Unused);
}

// Without hide only the emission ends; with hide the renderer is disabled too.
void ExplodeTyre::StopTrail(bool hide) {
  engine::TrailRenderer* t = m_Trail.Get();
  if (!t) return;
  t->emitting = false;
  if (hide) t->setEnabled(false);
}

// Performs the entry actions, then stores the state; a value that is not handled returns early and
// leaves the state unchanged. The rammed object matters only for Bouncing, where it sets the
// direction.
void ExplodeTyre::ChangeStatus(PlaneShootObjectStates s, AttackableObject* rammed) {
  switch (s) {
    case PlaneShootObjectStates::Suspending:
      gameObject()->SetActive(true);
      SetSpriteShown(true);
      setEnabled(false);
      StopTrail(false);
      break;
    case PlaneShootObjectStates::Falling:
      gameObject()->SetActive(true);
      SetSpriteShown(true);
      setEnabled(true);
      velocity = {0, 0, 0};
      gameObject()->transform().SetParent(nullptr);
      StopTrail(false);
      break;
    case PlaneShootObjectStates::Rolling:
      setEnabled(true);
      startTime = engine::Time::time();
      // Degrees per second for rolling without slip: speed over circumference gives turns per
      // second, times 360. A radius of 0.5 at speed 3.14 gives about one turn, or 360.
      angularSpeed = m_Radius > 0 ? m_Speed / (2 * kPi * m_Radius) * 360 : 0;
      break;
    case PlaneShootObjectStates::Bouncing: {
      StopTrail(false);
      enterTime = engine::Time::time();
      const engine::Vector3 d = rammed ? position3() - rammed->position() : engine::Vector3{1, 0, 0};
      // d points from the rammed object to the tyre. A mostly sideways hit leaves at 45 degrees,
      // so (-2, 1) goes up and left; otherwise the direction of d is kept but turned upwards, so
      // (3, -4) becomes (0.6, 0.8). Both have length one, which lets m_Speed alone set the pace.
      if (std::fabs(d.y) < std::fabs(d.x)) {
        const float sx = d.x < 0 ? -1.0f : 1.0f;
        bouncingDirection = {sx * 0.70710678f, 0.70710678f, 0};
      } else {
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        bouncingDirection = len > 0 ? engine::Vector3{d.x / len, std::fabs(d.y) / len, 0} : engine::Vector3{0, 1, 0};
      }
      break;
    }
    case PlaneShootObjectStates::Explode:
      if (engine::ParticleSystem* p = m_Explosion.Get()) p->Play();
      SetSpriteShown(false);
      StopTrail(true);
      break;
    case PlaneShootObjectStates::Unused:
      StopTrail(true);
      gameObject()->SetActive(false);
      break;
    default: return;  // Shooting and anything else are not tyre states
  }
  state = s;
}

// Returns the height of the tyre's centre when it rests on the ground at x, not the ground's own
// height. If the ray hits nothing, the current height is returned.
float ExplodeTyre::CheckGround(float x) const {
  const auto hit = engine::Physics::Raycast({x, 0, 0}, {0, -1, 0}, kGroundProbe, m_LayerMask);
  return hit ? hit->point.y + m_Radius : position3().y;
}

void ExplodeTyre::Update() {
  const float dt = engine::Time::deltaTime();
  switch (state) {
    case PlaneShootObjectStates::Suspending:
      gameObject()->SetActive(true);
      setEnabled(false);
      break;
    case PlaneShootObjectStates::Falling: StepFalling(dt); break;
    case PlaneShootObjectStates::Rolling: StepRolling(dt); break;
    case PlaneShootObjectStates::Bouncing: StepBouncing(dt); break;
    case PlaneShootObjectStates::Explode: {
      const engine::ParticleSystem* p = m_Explosion.Get();
      // The object has to stay active until the particles finish; with no effect set it is retired
      // on the next update.
      if (!p || !p->isPlaying()) ChangeStatus(PlaneShootObjectStates::Unused);
      break;
    }
    case PlaneShootObjectStates::Unused: gameObject()->SetActive(false); break;
    default: break;
  }
}

// Tests the path from o to t, widened by the radius, and stops at the first enemy in list order,
// not the nearest. The box takes its left side from o and its right side from t, so it expects
// movement to the right or none. On true the state is already Bouncing, and the caller must return
// without moving or changing state.
bool ExplodeTyre::Ram(engine::Vector3 o, engine::Vector3 t) {
  BattleWorld* sm = owner ? owner->GetStageManager() : nullptr;
  if (!sm) return false;
  const float minx = o.x - m_Radius, miny = std::min(o.y, t.y) - m_Radius;
  const float maxx = t.x + m_Radius, maxy = std::max(o.y, t.y) + m_Radius;
  for (const auto& ref : sm->Enemies) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsCollided(engine::Vector2{o.x, o.y}, engine::Vector2{t.x, t.y}, m_Radius, minx, miny, maxx, maxy))
      continue;
    // Clamped first because converting a negative float to an unsigned integer is undefined.
    e->ApplyDamage(static_cast<uint32_t>(std::max(0.0f, m_CollisionDamage)), owner, m_Force);
    ChangeStatus(PlaneShootObjectStates::Bouncing, e);
    return true;
  }
  return false;
}

void ExplodeTyre::StepFalling(float dt) {
  const float g = Cfg::Gravity * dt;
  const engine::Vector3 o = position3();
  // The mean speed over the step, exact for constant gravity. With Gravity -10, dt 0.1 and a speed
  // of -2, g is -1, m is -2.5, the tyre drops 0.25 and ends at -3.
  const float m = velocity.y + g / 2;
  engine::Vector3 t{o.x, o.y + m * dt, o.z};
  const float ground = CheckGround(o.x);
  bool landed = false;
  if (ground >= o.y + m * dt) {
    t.y = ground;
    // Landing starts the forward motion and turns the fall into a hop: m = -2.5 with elasticity
    // 0.4 gives 1 upwards, which the first rolling step picks up.
    velocity = {m_Speed, -m * m_Elasticity, 0};
    landed = true;
  } else {
    velocity = {0, velocity.y + g, 0};
  }
  // A hit takes precedence over landing, so Rolling is not entered in that frame.
  if (Ram(o, t)) return;
  gameObject()->transform().setPosition(t);
  if (landed) ChangeStatus(PlaneShootObjectStates::Rolling);
}

void ExplodeTyre::StepRolling(float dt) {
  // A tyre that leaves the view is retired without a blast.
  if (!IsVisible()) {
    ChangeStatus(PlaneShootObjectStates::Unused);
    return;
  }
  const engine::Vector3 o = position3();
  // The 50 is half of the 100 used below, giving the mean speed of the step again. On flat ground
  // this dips the tyre slightly each frame, 0.02 at dt 0.02, and the ground test lifts it back,
  // which keeps it in contact.
  engine::Vector3 t = o + engine::Vector3{velocity.x, velocity.y - 50 * dt, 0} * dt;
  t.z = o.z;
  if (spriteTransform) {
    // The angle decreases, which turns the sprite clockwise to suit movement to the right.
    float z = spriteTransform->localEulerAngles().z - angularSpeed * dt;
    if (z < 0) z += 360;
    spriteTransform->setLocalEulerAngles({0, 0, z});
  }
  const float ground = CheckGround(t.x);
  if (ground >= t.y) {
    // The trail starts at the first ground contact of the roll, not during the fall.
    if (engine::TrailRenderer* tr = m_Trail.Get()) {
      tr->setEnabled(true);
      tr->emitting = true;
    }
    t.y = ground;
    velocity = {m_Speed, 0, 0};
  } else {
    velocity = {m_Speed, velocity.y - 100 * dt, 0};
  }
  if (Ram(o, t)) return;
  gameObject()->transform().setPosition(t);
  if (engine::Time::time() - startTime >= m_RollingTime) Explode();
}

void ExplodeTyre::StepBouncing(float dt) {
  // A straight flight with no gravity, ground test or further ramming, ended by time alone.
  gameObject()->transform().Translate(bouncingDirection * (m_Speed * dt));
  if (engine::Time::time() - enterTime >= m_BounceTime) Explode();
}

// Every live enemy in the box takes the blast with its own draw; neutral units are spared.
void ExplodeTyre::Explode() {
  // Without an owner or a stage nobody is hurt, but the explosion still plays and the tyre is
  // still retired.
  if (BattleWorld* sm = owner ? owner->GetStageManager() : nullptr)
    Blast(sm->Enemies, position3(), m_ExplodeRangeX, m_ExplodeRangeY, damage, m_ExplodeForce, owner);
  ChangeStatus(PlaneShootObjectStates::Explode);
}
