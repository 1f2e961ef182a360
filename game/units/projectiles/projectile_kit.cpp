/*
 * Moves a pooled projectile frame by frame and settles what it hits. Launch fills in the flight
 * and enters Shooting; from then on Update calls Fly, which tests one step against the aircraft,
 * the units and the ground, in that order. Strike deals the damage and tells Fly whether the
 * flight is over, while ChangeStatus does the work of entering each state. The subclass supplies
 * Rules() and the hooks. Initialize has to come before any Reuse, because it alone sets the stage
 * and collects the sprites and the trail.
 */
#include "game/units/projectiles/projectile_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_group.h"

namespace {

constexpr float kDegrees = 57.29578f;

// Damage travels as a float; hits take it as an unsigned whole number, clamped (a cast out of
// range is undefined).
uint32_t WholeDamage(float d) {
  // Written as a negated test so that NaN ends up here too, along with zero and negative damage.
  if (!(d > 0)) return 0;
  // As a float the maximum rounds up to 4294967296, so >= catches every value the cast below could
  // not hold.
  if (d >= static_cast<float>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(d);
}

void Play(const engine::Ref<engine::AudioClip>& clip) {
  if (clip) AudioManager::Instance().PlaySound(clip, 1, false);
}

}  // namespace

// Copies the template values only. The sprite and trail pointers belong to the source's own
// objects, so a copy starts without them, in the Unused state, until Initialize finds its own.
BaseArrow::BaseArrow(const BaseArrow& o)
    : engine::Behaviour(o), m_LayerMask(o.m_LayerMask), m_Radius(o.m_Radius), m_isShootShield(o.m_isShootShield),
      m_GotShield(o.m_GotShield), m_GotActor(o.m_GotActor), m_AtkHitClip(o.m_AtkHitClip) {}

void BaseArrow::VisitFields(engine::FieldVisitor& v) {
  engine::Behaviour::VisitFields(v);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_Radius", m_Radius);
  v.Field("m_isShootShield", m_isShootShield);
  v.Field("m_GotShield", m_GotShield);
  v.Field("m_GotActor", m_GotActor);
  v.Field("m_AtkHitClip", m_AtkHitClip);
}

Actor* BaseArrow::Owner() const { return owner.Peek(); }

// The sprites and their orders are collected before Launch, since entering Shooting restores each
// sprite from the order at the same index. The orders must be read before a stick changes them.
void BaseArrow::Initialize(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity,
                           BattleWorld* _stageManager, Actor* _owner) {
  stageManager = _stageManager;
  sprites = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
  templateOrders.clear();
  for (const engine::SpriteRenderer* r : sprites) templateOrders.push_back(r->sortingOrder);
  trail = gameObject()->GetComponentInChildren<engine::TrailRenderer>(true);
  Launch(_damage, _force, _position, _velocity, _owner);
}

void BaseArrow::Reuse(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner) {
  gameObject()->SetActive(true);
  Launch(_damage, _force, _position, _velocity, _owner);
}

// Velocity and position are set before the state changes, because OnShootingEnter may already read
// them.
void BaseArrow::Launch(float _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity, Actor* _owner) {
  isUsing = true;
  damage = _damage, force = _force, velocity = _velocity;
  owner = _owner;
  // The camp is kept with the flight: it chooses the victims even once the thrower is gone.
  ownerSide = _owner ? _owner->side : Side::Neutral;
  gameObject()->transform().setPosition(_position);
  ChangeStatus(ProjectileStates::Shooting);
}

void BaseArrow::Hide() { ChangeStatus(ProjectileStates::Unused); }

void BaseArrow::ChangeStatus(ProjectileStates s, bool stamped) {
  state = s;
  switch (s) {
    case ProjectileStates::Shooting:
      SetMask(false, 0, false);
      // A reused projectile flies at its own orders again, not at those of its last stick.
      RestoreSortingOrders();
      SetTrail(true);
      firstStrikeTold = planeStruck = false;
      collidedIds.clear();
      OnShootingEnter();
      break;
    case ProjectileStates::Hitting:
      // A real hit restarts the stay; a projectile that only left the play area keeps the stamp
      // of its previous stop, so it is put away at once unless that stop is recent.
      if (stamped || Rules().strike == StrikeRule::Stop) timeOut = engine::Time::realtimeSinceStartup();
      if (stamped) SetMask(true, 0, false);
      SetTrail(false);
      OnHittingEnter();
      break;
    // A stuck projectile may hang under its victim, so it is detached first and does not share
    // that parent's fate while it waits in the pool.
    case ProjectileStates::Unused:
      gameObject()->transform().SetParent(nullptr, true);
      gameObject()->SetActive(false);
      SetMask(false, 0, false);
      break;
  }
}

void BaseArrow::SetMask(bool outsideOnly, int sortingOrder, bool changeOrder) {
  for (size_t i = 0; i < sprites.size(); ++i) {
    sprites[i]->maskInteraction = outsideOnly ? engine::SpriteMaskInteraction::VisibleOutsideMask
                                              : engine::SpriteMaskInteraction::None;
    // Offsets are taken from the first sprite: template orders 5 and 6 placed at -1 become -1 and
    // 0, so the parts keep their order among themselves.
    if (changeOrder) sprites[i]->sortingOrder = sortingOrder + templateOrders[i] - templateOrders[0];
  }
}

void BaseArrow::RestoreSortingOrders() {
  for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->sortingOrder = templateOrders[i];
}

void BaseArrow::SetTrail(bool emitting) {
  if (trail) trail->emitting = emitting;
}

void BaseArrow::Update() {
  switch (state) {
    case ProjectileStates::Shooting:
      Fly();
      break;
    case ProjectileStates::Hitting:
      // timeOut holds the moment of the stop, not a deadline. The clock is real time, so the stay
      // runs on while game time is frozen.
      if (engine::Time::realtimeSinceStartup() - timeOut > Rules().stay) ChangeStatus(ProjectileStates::Unused);
      break;
    case ProjectileStates::Unused:
      break;
  }
}

// Lists whom this flight may strike, by the side kept at launch. The result is a separate list, so
// a strike that changes the stage's lists does not disturb the loop in Fly. Empty references are
// left out, and without a stage there are no victims.
std::vector<AttackableObject*> BaseArrow::Candidates() const {
  std::vector<AttackableObject*> out;
  if (!stageManager) return out;
  auto add = [&](const auto& list) {
    for (const auto& r : list)
      if (AttackableObject* o = r.Get()) out.push_back(o);
  };
  if (ownerSide == Side::Justice) add(stageManager->Enemies);
  else add(stageManager->GetActorGroupManager().GetActorList());
  if (ownerSide == Side::Evil) add(stageManager->Actors1);
  add(stageManager->Neutrals);
  return out;
}

// The thin test may report a shield; the thick one leaves `shield` false. The thick test also gets
// the box around the step, grown by the radius: from (0, 0) to (3, -1) with radius 1 it spans (-1,
// -2) to (4, 1).
bool BaseArrow::Touches(AttackableObject* victim, engine::Vector3 a, engine::Vector3 b, bool& shield) const {
  shield = false;
  const engine::Vector2 s{a.x, a.y}, e{b.x, b.y};
  if (!Rules().thick) return victim->IsCollided(s, e, shield);
  return victim->IsCollided(s, e, m_Radius, std::min(a.x, b.x) - m_Radius, std::min(a.y, b.y) - m_Radius,
                            std::max(a.x, b.x) + m_Radius, std::max(a.y, b.y) + m_Radius);
}

void BaseArrow::Fly() {
  const ProjectileRules& rules = Rules();
  const float dt = engine::Time::deltaTime();
  const float g = rules.gravity ? -100 * dt : 0;
  // Half of this frame's gravity goes into the step and the whole into the velocity afterwards,
  // which is exact for constant acceleration at any frame rate. With velocity.y 50 and dt 0.1, g
  // is -10, the step rises 4.5 and the velocity becomes 40.
  const engine::Vector3 step = engine::Vector3{velocity.x, velocity.y + g / 2, velocity.z} * dt;
  engine::Transform& t = gameObject()->transform();
  const engine::Vector3 a = t.position(), b = a + step;
  const bool moving = step.x != 0 || step.y != 0;
  // While time is frozen the step is empty: keep the last heading, cast no empty ray.
  if (rules.turnAlongPath && moving) t.setEulerAngles({0, 0, std::atan2(step.y, step.x) * kDegrees});

  bool shield = false;
  Plane* plane = stageManager ? stageManager->GetPlane() : nullptr;
  // Only Evil projectiles test the aircraft. This check does not look at collidedIds, so
  // planeStruck is what keeps a stone from striking again on each frame it overlaps.
  if (ownerSide == Side::Evil && plane && !(rules.planeOncePerFlight && planeStruck) && Touches(plane, a, b, shield)) {
    if (Strike(plane, a, b, shield, true)) return;
  }
  // Victims are tried in list order, not by distance, so when one step touches several, the first
  // in the list ends a sticking or stopping flight.
  for (AttackableObject* victim : Candidates()) {
    if (victim->dead) continue;
    // Sticking projectiles need no such check: their first strike ends the flight and they record
    // no ids.
    if (rules.strike != StrikeRule::Stick &&
        std::find(collidedIds.begin(), collidedIds.end(), victim->Id()) != collidedIds.end())
      continue;
    if (!Touches(victim, a, b, shield)) continue;
    if (Strike(victim, a, b, shield, false)) return;
  }
  if (moving && engine::Physics::Linecast(a, b, m_LayerMask)) {
    // Stuck in the ground just short of it, turned along the last step.
    if (rules.groundSound) Play(m_AtkHitClip);
    ChangeStatus(ProjectileStates::Hitting, true);
    return;
  }
  // Reached only when nothing ended the flight; a projectile that stuck or stopped has not been
  // moved to b.
  t.setPosition(b);
  velocity.y += g;
  if (OutOfPlay(b)) ChangeStatus(ProjectileStates::Hitting);
}

// The floor at -200 holds for every projectile; the ceiling and the sides only where the rules ask
// for them. Without a camera the sides are not tested.
bool BaseArrow::OutOfPlay(engine::Vector3 p) const {
  if (p.y < -200) return true;
  if (!Rules().leavesPlayArea) return false;
  if (p.y > 200) return true;
  CameraController* cam = stageManager ? stageManager->GetCameraController() : nullptr;
  if (!cam) return false;
  return std::fabs(cam->gameObject()->transform().position().x - p.x) > static_cast<float>(Cfg::ScreenUnitsWidth()) + m_Radius;
}

// The order matters: BeforeStrike runs ahead of the damage, and AfterStrike follows it so that it
// sees the health that is left. The state changes last.
bool BaseArrow::Strike(AttackableObject* victim, engine::Vector3 a, engine::Vector3 b, bool shield, bool isPlane) {
  const ProjectileRules& rules = Rules();
  ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr;
  engine::Transform& t = gameObject()->transform();
  const bool shieldHit = m_isShootShield && shield;
  BeforeStrike(victim);
  bool putAway = false;
  if (rules.strike == StrikeRule::Stick) {
    if (pool) pool->CreateArrowHit(b);
    if (isPlane) {
      // Into the aircraft's mask, where the part inside its body is hidden.
      t.SetParent(static_cast<Plane*>(victim)->SpriteMask(), true);
      engine::Vector3 local = t.localPosition();
      t.setLocalPosition({local.x, local.y, -1});
      Play(m_GotActor);
    } else {
      victim->PushArrow(this);
      // PushArrow may put this projectile away during the call; it must then not be turned back to
      // Hitting below.
      putAway = state == ProjectileStates::Unused;
      Play(shieldHit ? m_GotShield : m_GotActor);
    }
  } else {
    // The effect takes the negated heading: a step of (3, -3) points at -45 degrees and gives 45.
    if (rules.strike == StrikeRule::PassThrough && pool) pool->CreateCollisionEffect(b, -std::atan2(b.y - a.y, b.x - a.x) * kDegrees);
    Play(m_AtkHitClip);
  }
  victim->ApplyArrowDamage(WholeDamage(damage), force, a, b, &t, shieldHit, Owner());
  AfterStrike(victim);
  if (rules.strike != StrikeRule::Stick) {
    collidedIds.push_back(victim->Id());
    // The thrower hears of the first strike of a flight only; entering Shooting resets the flag.
    if (!firstStrikeTold) {
      firstStrikeTold = true;
      if (Actor* o = Owner()) o->GotHitTarget(victim);
    }
  }
  if (isPlane) planeStruck = true;
  switch (rules.strike) {
    case StrikeRule::Stick:
      // A victim without a body to hold it already put the projectile away.
      if (!putAway) {
        ChangeStatus(ProjectileStates::Hitting, true);
        // Must follow ChangeStatus, which sets the mask but leaves the orders alone. The first
        // sprite goes to 1 on the aircraft and to -1 on a unit.
        SetMask(true, isPlane ? 1 : -1, true);
      }
      return true;
    case StrikeRule::Stop:
      // Stop restarts the stay even unstamped; passing false only leaves the sprite masks as they
      // are.
      ChangeStatus(ProjectileStates::Hitting, false);
      return true;
    case StrikeRule::PassThrough:
      // Fly goes on with the remaining victims, so one step of a stone can strike several.
      return false;
  }
  return true;
}
