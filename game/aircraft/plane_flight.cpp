// The aircraft's movement and contact: the stick inside a window that scrolls with the camera,
// the roll, ground and ceiling casts with the bounce back toward the middle line, knock-back,
// pick-ups on the swept path, ramming, and the aircraft's own hit tests.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/aircraft/plane_shoot_object.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/core/math_helper.h"
#include "game/core/services/sdk_controller.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor.h"

namespace {
constexpr float kRadToDeg = 57.2957795f;
}  // namespace

// Adds the stick's shift to step and turns angle toward the stick's angle. True means the roll was
// driven this frame; on false the caller levels it with ResetAngle. Without control step is left
// as it came, so the aircraft still follows the camera.
bool Plane::ControlledMovement(float& angle, engine::Vector3& step) {
  const float dt = engine::Time::deltaTime();
  if (!stageManager || !stageManager->DirectionControlled() || !controlled) {
    PlayLoop(m_IdleAnim);
    return false;
  }
  // A shift for this frame, not a speed, so the 0.01 thresholds below compare distance moved per
  // frame.
  const engine::Vector2 s = stageManager->Direction() * (speed * speedScale * dt);
  step += engine::Vector3{s.x, s.y, 0};
  const float wanted = stageManager->Angle();
  if (s.y >= 0.01f) {
    // The climb turns at m_AngularSpeed and stops at the wanted angle. An angle already beyond it
    // drops to it at once; the dive below mirrors this.
    angle = std::min(angle + m_AngularSpeed * dt, wanted);
    SetRoll(angle);
    PlayLoop(m_LookUp);
    return true;
  }
  if (s.y <= -0.01f) {
    angle -= m_AngularSpeed * dt;
    if (angle < wanted) angle = wanted;
    SetRoll(angle);
    PlayLoop(m_LookDown);
    return true;
  }
  // With hardly any vertical movement the sideways shift stays in step, but false lets the roll
  // ease back to level.
  PlayLoop(s.x < 0 ? m_LookUp : m_LookDown);
  return false;
}

void Plane::ResetAngle(float& angle) {
  const float d = m_AngularSpeed * engine::Time::deltaTime();
  // Clamping at zero keeps the roll from swinging past level: at 3 degrees with a step of 5 it
  // ends at 0, not -2.
  if (angle > 0) angle = std::max(0.0f, angle - d);
  else if (angle < 0) angle = std::min(0.0f, angle + d);
  SetRoll(angle);
}

// Sweeps a sphere of the aircraft's radius along dir. hit is written only on contact, so it means
// nothing after a false result.
bool Plane::IsGrounded(engine::Vector3 start, engine::Vector3 dir, float distance, engine::RaycastHit& hit) const {
  const auto h = engine::Physics::SphereCast(start, static_cast<float>(m_Radius), dir, distance, m_GroundLayer);
  if (h) hit = *h;
  return h.has_value();
}

bool Plane::IsCeiled(engine::Vector3 start, engine::Vector3 dir, float distance, engine::RaycastHit& hit) const {
  const auto h = engine::Physics::SphereCast(start, static_cast<float>(m_Radius), dir, distance, m_CeilLayer);
  if (h) hit = *h;
  return h.has_value();
}

// Ground first, then ceiling; a contact bounces. Otherwise the move and the pick-ups on the way.
bool Plane::MoveChecked(engine::Vector3 o, engine::Vector3 t) {
  const engine::Vector3 d = t - o;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A step of zero length has no direction; skipping the casts avoids dividing by zero.
  if (len > 0) {
    const engine::Vector3 dir{d.x / len, d.y / len, 0};
    engine::RaycastHit hit;
    if (IsGrounded(o, dir, len, hit) || IsCeiled(o, dir, len, hit)) {
      // HitGround has already changed the status, and the aircraft stays at o. The false result
      // tells callers to stop, or a finished bounce or push would overwrite the new status with
      // Controlled.
      HitGround(hit.point, hit.normal);
      return false;
    }
  }
  gameObject()->transform().setPosition(t);
  const float r = static_cast<float>(m_Radius);
  CheckBonusCollide(o.x - r, std::min(o.y, t.y) - r, t.x + r, std::max(o.y, t.y) + r);
  return true;
}

void Plane::StepControlled(float dt) {
  (void)dt;
  float angle = GetEulerRoll();
  // The camera's velocity is added without dt, so it counts as a shift per frame. Starting from it
  // carries the aircraft along with the scrolling window.
  engine::Vector3 step = cameraController ? cameraController->Velocity() : engine::Vector3{};
  if (!ControlledMovement(angle, step)) ResetAngle(angle);
  velocity = step;
  const engine::Vector3 o = position();
  // The limits act on the target before the casts, so contact is tested on the path really flown.
  // velocity keeps the step as it was before them.
  engine::Vector3 t{o.x + step.x, std::min(o.y + step.y, m_TopLimit), o.z};
  const float cx = cameraController ? cameraController->X() : o.x;
  // The window is measured from the camera: with the camera at 100 and a frontLimit of 20, x stops
  // at 120.
  if (t.x > cx + frontLimit) t.x = cx + frontLimit;
  else if (t.x < cx + backLimit) t.x = cx + backLimit;
  if (!MoveChecked(o, t)) return;
  Ram(o, t);
}

// The first live enemy on the swept path is rammed: it takes the aircraft's blow, then the
// aircraft takes the enemy's, read before the enemy was damaged (it may die of it).
void Plane::Ram(engine::Vector3 o, engine::Vector3 t) {
  if (!stageManager) return;
  const float r = static_cast<float>(m_Radius);
  const float minx = o.x - r, miny = std::min(o.y, t.y) - r, maxx = t.x + r, maxy = std::max(o.y, t.y) + r;
  AttackableObject* rammed = nullptr;
  for (const auto& ref : stageManager->Enemies) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsCollided(engine::Vector2{o.x, o.y}, engine::Vector2{t.x, t.y}, r, minx, miny, maxx, maxy)) continue;
    rammed = e;
    break;
  }
  if (!rammed) return;
  const float enemyWeight = rammed->weight;
  const Actor* actor = rammed->AsActor();
  // A target that isn't an Actor deals no attack damage, but its weight still sets the force of
  // the push.
  const float enemyAttack = actor ? actor->AtkValue() : 0;
  // The blow can destroy the unit, and the raw pointer wouldn't show it. The reference is asked
  // again afterwards.
  const engine::Ref<AttackableObject> keep(rammed);
  const float f1 = weight * Cfg::CollisionRatio;
  // The floor at zero matters because converting a negative float to an unsigned integer is
  // undefined.
  rammed->ApplyDamage(static_cast<uint32_t>(std::max(0.0f, f1 * attack)), this, f1);
  const float f2 = enemyWeight * Cfg::CollisionRatio;
  // The source only steers the push: a unit destroyed by the blow pushes from where it stood.
  AttackableObject* source = keep.Get();
  if (source) ApplyDamage(static_cast<uint32_t>(std::max(0.0f, f2 * enemyAttack)), source, f2);
  else ApplyDamage(static_cast<uint32_t>(std::max(0.0f, f2 * enemyAttack)), nullptr, f2);
  PlayClip(m_Hit);
}

void Plane::StepBounce(float dt) {
  const float d = m_BounceSpeed * dt;
  float move;
  bool finished = false;
  // bounceShift is the distance left and bounceDir its sign. With 2.5 left and 1 per frame the
  // moves are 1, 1 and 0.5; the last one takes exactly the rest and hands control back.
  if (d >= bounceShift) {
    move = bounceShift * static_cast<float>(bounceDir);
    bounceShift = 0;
    finished = true;
  } else {
    bounceShift -= d;
    move = d * static_cast<float>(bounceDir);
  }
  engine::Vector3 step = engine::Vector3{0, move, 0} + (cameraController ? cameraController->Velocity() : engine::Vector3{});
  velocity = step;
  const engine::Vector3 o = position();
  if (!MoveChecked(o, o + step)) return;
  if (finished) ChangeStatus(PlaneStates::Controlled);
}

void Plane::StepGotHit(float dt) {
  const float d = m_BounceSpeed * dt;
  float move;
  bool finished = false;
  // The push is spent like the bounce: magnitude is the distance left, used up at m_BounceSpeed
  // along the push direction.
  if (gotHit.magnitude <= d) {
    move = gotHit.magnitude;
    gotHit.magnitude = 0;
    finished = true;
  } else {
    gotHit.magnitude -= d;
    move = d;
  }
  engine::Vector3 step = (cameraController ? cameraController->Velocity() : engine::Vector3{}) + gotHit.direction * move;
  // A push out of the depth still shortens the sideways share, but the aircraft keeps its flight
  // plane: pushed away from units on both sides it would drift ever deeper, past the ground.
  step.z = 0;
  velocity = step;
  const engine::Vector3 o = position();
  if (!MoveChecked(o, o + step)) return;
  if (finished) ChangeStatus(PlaneStates::Controlled);
}

void Plane::HitGround(engine::Vector3 point, engine::Vector3 normal) {
  // Invincibility spares only the hit points; the effect, the shake and the bounce still follow.
  if (!IsInvincible()) currentHp = std::max(0.0f, currentHp - Cfg::PlaneHitGroundDamage);
  PlayClip(m_HitGroundClip);
  // Turns the surface normal into the effect's angle. Flat ground (0, 1) gives 90, a ceiling (0,
  // -1) gives 270 after the mirroring below, and a wall facing left (-1, 0) gives 0. The floor
  // under the length avoids dividing by zero, and the clamp keeps rounding from leaving the range
  // acos accepts.
  float a = std::acos(std::clamp(-normal.x / std::max(1e-6f, std::sqrt(normal.x * normal.x + normal.y * normal.y)), -1.0f, 1.0f)) * kRadToDeg;
  if (normal.y < 0) a = 360 - a;
  if (ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr) pool->CreateHitGroundEffect(point, a);
  if (cameraController) cameraController->Shake();
  if (currentHp > 0) {
    RefreshBloodBar();
    // The signed way to the middle line: at height -5 with the line at 2 the shift is 7, upward.
    // From above the line it is negative.
    ChangeStatus(PlaneStates::Bounce, Cfg::PlaneMiddleLine - position().y);
    return;
  }
  SDKController::Instance().LogEvent("20");
  if (stageManager) stageManager->SetBloodBar(0.01f);
  ChangeStatus(PlaneStates::Dying);
}

void Plane::CheckBonusCollide(float minx, float miny, float maxx, float maxy) {
  if (!stageManager) return;
  auto& list = stageManager->Bonuses;
  // Walking from the back means that removing an entry at i leaves the lower indices, still to be
  // visited, unchanged.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= list.size()) continue;  // an absorb may have shortened the list
    Bonus* b = list[static_cast<size_t>(i)].Get();
    if (!b || b->Type() == Bonus::BonusType::Gold || b->States() == Bonus::BonusStates::Unused) continue;
    if (!b->IsPlaneCollided(minx, miny, maxx, maxy)) continue;
    b->Absorb();
    if (static_cast<size_t>(i) < list.size()) Helper::SwapRemoveAt(list, i);
  }
}

// ---- Hit tests --------------------------------------------------------------------------------

bool Plane::IsCollided(engine::Vector3 a, engine::Vector3 b) {
  bool shield = false;
  return IsCollided(engine::Vector2{a.x, a.y}, engine::Vector2{b.x, b.y}, shield);
}

// Tests a shot's segment in three steps. It misses if both ends lie beyond the same side of the
// box, hits if either end is inside the box, and otherwise must cross the circle. With radius 2 at
// the origin, a shot ending at (1.9, 1.9) hits, while one from (2.6, 1) to (1, 2.6) cuts the
// corner and misses.
bool Plane::IsCollided(engine::Vector2 start, engine::Vector2 end, bool& shootShield) {
  shootShield = false;
  if (dead) return false;
  const engine::Vector3 p = position();
  const float r = static_cast<float>(m_Radius);
  const float minx = p.x - r, maxx = p.x + r, miny = p.y - r, maxy = p.y + r;
  if ((start.y < miny && end.y < miny) || (start.y > maxy && end.y > maxy) || (start.x < minx && end.x < minx) ||
      (start.x > maxx && end.x > maxx))
    return false;
  auto inside = [&](engine::Vector2 q) { return q.x >= minx && q.x <= maxx && q.y >= miny && q.y <= maxy; };
  if (inside(start) || inside(end)) return true;
  return MathHelper::CircleSegmentIntersection({p.x, p.y}, r, start, end);
}

bool Plane::IsCollided(engine::Vector2 start, engine::Vector2 end, float radius, float minx, float miny, float maxx, float maxy) {
  if (dead) return false;
  const engine::Vector3 p = position();
  const float r = static_cast<float>(m_Radius);
  // Here the body stands on the position, from p.y up to p.y + h, with its centre one radius
  // higher.
  const float h = 2 * r;
  if (maxy < p.y || maxx < p.x - r || p.x + r < minx || p.y + h < miny) return false;
  // With h at twice the radius this comes to r + radius: 3 for an aircraft of 2 and a swept body
  // of 1. Comparing squares, 9 here, saves the root.
  const float reach = (h / 2 + r) / 2 + radius;
  return MathHelper::SqrMinDistanceFromPointToSegment(start, end, {p.x, p.y + h / 2}) <= reach * reach;
}
