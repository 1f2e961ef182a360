/*
 * Flies a stone from launch to impact and gives it back for reuse. Shoot sets the velocity and
 * enters Shooting; from then on Update calls StepShooting, which tests the stretch covered in this
 * frame against units and then the ground. A hit enters Explode with a direction vector, leaving
 * the view enters it with none, and EnterExplode picks the spark or the trail's fade accordingly.
 * When that has run out the stone becomes Unused, the state the aircraft's pool looks for.
 */
#include "game/aircraft/plane_stones.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/battle/battle_world.h"

namespace {
constexpr float kDegToRad = 0.0174532925f;
}

void StoneShot::VisitStone(engine::FieldVisitor& v) {
  VisitBase(v);
  v.Field("m_Speed", m_Speed);
  v.Field("m_Damage", m_Damage);
  v.Field("m_Force", m_Force);
  v.Field("m_Weight", m_Weight);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_Spark", m_Spark);
  v.Field("m_Trail", m_Trail);
  v.Field("m_Hit", m_Hit);
}

void StoneShot::Initialize(engine::Vector3 point, Plane* plane) {
  // Shoot reads the owner's roll and speed, so the base is set up before the launch.
  InitializeBase(plane, m_Damage);
  Shoot(point, {});
}

void StoneShot::Shoot(engine::Vector3 point, std::any param) {
  (void)param;
  // A spread of six degrees below to five above the roll.
  const float a = (owner->GetEulerRoll() + static_cast<float>(engine::Random::Range(-6, 6))) * kDegToRad;
  velocity = engine::Vector3{std::cos(a), std::sin(a), 0} * (owner->Speed() + m_Speed);
  gameObject()->transform().SetParent(nullptr);
  gameObject()->transform().setPosition(point);
  ChangeStatus(PlaneShootObjectStates::Shooting);
}

void StoneShot::ChangeStatus(PlaneShootObjectStates s, std::any param) {
  switch (s) {
    case PlaneShootObjectStates::Shooting:
      state = s;
      gameObject()->SetActive(true);
      SetSpriteShown(true);
      if (engine::TrailRenderer* t = m_Trail.Get()) {
        // Shoot has just moved the stone; without the clear, a reused one would draw a streak from
        // its last place to the muzzle.
        t->Clear();
        t->emitting = true;
      }
      break;
    case PlaneShootObjectStates::Explode:
      state = s;
      EnterExplode(param);
      break;
    case PlaneShootObjectStates::Unused:
      state = s;
      gameObject()->transform().SetParent(nullptr);
      gameObject()->SetActive(false);
      break;
    default: break;
  }
}

// The spark points back along the flight (or off the ground); out of view the stone just fades.
void StoneShot::EnterExplode(const std::any& param) {
  if (engine::TrailRenderer* t = m_Trail.Get()) t->emitting = false;
  SetSpriteShown(false);
  // The pointer form of any_cast gives null for an empty param, which is how StepShooting reports
  // a stone out of view.
  const engine::Vector3* v = std::any_cast<engine::Vector3>(&param);
  engine::ParticleSystem* spark = m_Spark.Get();
  if (v && IsVisible()) {
    PlayClip(m_Hit);
    const float len = std::sqrt(v->x * v->x + v->y * v->y);
    float theta = len > 0 ? std::acos(std::clamp(v->x / len, -1.0f, 1.0f)) : 0;  // angle between (-1, 0) and -v
    // acos covers just half a turn, so a level or upward v takes the other half: (0, -10) gives
    // 1.57 and (0, 10) gives 4.71.
    if (v->y >= 0) theta = 2 * 3.14159265f - theta;
    if (spark) {
      spark->startRotation = theta;
      spark->Play();
    }
    useParticle = spark != nullptr;
    if (useParticle) return;
  }
  useParticle = false;
  // Taken from the same clock that Update reads for the fade; with no trail the fade is 0 and the
  // next Update frees the stone.
  enterTime = engine::Time::realtimeSinceStartup();
}

void StoneShot::Update() {
  switch (state) {
    case PlaneShootObjectStates::Shooting: StepShooting(engine::Time::deltaTime()); break;
    case PlaneShootObjectStates::Explode: {
      if (useParticle) {
        const engine::ParticleSystem* p = m_Spark.Get();
        if (!p || !p->isPlaying()) ChangeStatus(PlaneShootObjectStates::Unused);
        break;
      }
      const engine::TrailRenderer* t = m_Trail.Get();
      const float fade = t ? t->time : 0;
      if (engine::Time::realtimeSinceStartup() - enterTime >= fade) ChangeStatus(PlaneShootObjectStates::Unused);
      break;
    }
    case PlaneShootObjectStates::Unused: gameObject()->SetActive(false); break;
    default: break;
  }
}

void StoneShot::StepShooting(float dt) {
  if (!IsVisible()) {
    ChangeStatus(PlaneShootObjectStates::Explode);
    return;
  }
  const float g = falls ? Cfg::Gravity * dt : 0;
  // Moving by the average of the old and new velocity is exact under constant gravity at any frame
  // rate: with velocity.y 10 and g -1 the stone moves at 9.5 in this frame and keeps 9 for the
  // next.
  const engine::Vector3 mean{velocity.x, velocity.y + g / 2, 0};
  const engine::Vector3 o = gameObject()->transform().position();
  engine::Vector3 e = o + mean * dt;
  e.z = o.z;
  BattleWorld* sm = owner ? owner->GetStageManager() : nullptr;
  AttackableObject* hitUnit = nullptr;
  if (sm) {
    // The whole segment from o to e is tested, so a fast stone can't jump over a thin unit. The
    // first live match in list order takes the hit, enemies before neutrals.
    for (const auto* list : {&sm->Enemies, &sm->Neutrals}) {
      for (const auto& ref : *list) {
        AttackableObject* u = ref.Get();
        if (u && !u->dead && u->IsCollided(o, e)) {
          hitUnit = u;
          break;
        }
      }
      if (hitUnit) break;
    }
  }
  if (hitUnit) {
    hitUnit->ApplyArrowDamage(DrawDamage(damage), owner, m_Force);
    ChangeStatus(PlaneShootObjectStates::Explode, falls ? mean : velocity);
    return;
  }
  if (const auto hit = engine::Physics::Linecast(o, e, m_LayerMask)) {
    gameObject()->transform().setPosition(hit->point);
    // EnterExplode turns the spark against the vector it gets, so the negated normal makes it
    // point out of the ground: normal (0, 1) is passed as (0, -1).
    ChangeStatus(PlaneShootObjectStates::Explode, engine::Vector3{-hit->normal.x, -hit->normal.y, 0});
    return;
  }
  gameObject()->transform().setPosition(e);
  velocity.y += g;
}
