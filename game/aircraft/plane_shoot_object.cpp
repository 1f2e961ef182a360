/*
 * Gives projectiles their shared damage, visibility and blast helpers, and flies the cannon shell.
 * Initialize has to come before Shoot, which uses the owner without checking it. Once shot, the
 * shell moves in Update until it meets a unit or the ground, damages what is around it, and stays
 * active while its explosion plays. It then falls back to Unused, where it can be shot again.
 * Targets come from the unit lists of the owner's battle world.
 */
#include "game/aircraft/plane_shoot_object.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"

// ---- Base -------------------------------------------------------------------------------------

void PlaneShootObject::InitializeBase(Plane* plane, float baseDamage) {
  owner = plane;
  // The attack rate is read once here, so a later change doesn't reach a projectile already
  // initialized.
  damage = (plane ? plane->AttackRate() : 1) * baseDamage;
  visibleDistance = static_cast<float>(Cfg::HalfScreenUnitsWidth()) + m_VisibleRadius;
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

bool PlaneShootObject::IsVisible() const {
  const CameraController* cam = owner ? owner->GetCameraController() : nullptr;
  const float cx = cam ? cam->X() : 0;
  return gameObject()->transform().position().x - cx <= visibleDistance;
}

uint32_t PlaneShootObject::DrawDamage(float base) {
  return engine::RoundHalfToEvenToUInt(base * engine::Random::Range(Cfg::RandomAttackMinRate, Cfg::RandomAttackMaxRate));
}

void PlaneShootObject::Blast(const std::vector<engine::Ref<AttackableObject>>& units, engine::Vector3 p, float rangeX, float rangeY,
                             float baseDamage, float force, AttackableObject* source, const AttackableObject* skip) {
  const auto copy = units;
  for (const auto& ref : copy) {
    AttackableObject* u = ref.Get();
    // Death is checked as the walk reaches each unit, since an earlier explosion in the same blast
    // may have killed it.
    if (!u || u->dead || u == skip) continue;
    const engine::Vector3 q = u->position();
    // Each axis is tested alone and against the unit's position, not its outline. With ranges of
    // 12, a unit 12 across and 12 up is hit although it is about 17 away.
    if (std::fabs(q.x - p.x) > rangeX || std::fabs(q.y - p.y) > rangeY) continue;
    u->ExplodeDamage(DrawDamage(baseDamage), force, p, source);
  }
}

void PlaneShootObject::SetSpriteShown(bool on) {
  if (spriteRenderer) spriteRenderer->setEnabled(on);
}

void PlaneShootObject::PlayClip(const engine::Ref<engine::AudioClip>& clip) {
  if (clip && AudioManager::HasInstance()) AudioManager::Instance().PlaySound(clip.Get());
}

// ---- Cannon shell -----------------------------------------------------------------------------

void PlaneBullet::VisitFields(engine::FieldVisitor& v) {
  VisitBase(v);
  v.Field("m_Range", m_Range);
  v.Field("m_Speed", m_Speed);
  v.Field("m_Damage", m_Damage);
  v.Field("m_Force", m_Force);
  v.Field("m_Weight", m_Weight);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_Explosion", m_Explosion);
  v.Field("m_Trail", m_Trail);
  v.Field("m_FallClip", m_FallClip);
  v.Field("m_ExplodeClip", m_ExplodeClip);
}

void PlaneBullet::Initialize(engine::Vector3 point, Plane* plane) {
  InitializeBase(plane, m_Damage);
  gameObject()->transform().setPosition(point);
}

void PlaneBullet::Shoot(engine::Vector3 point, std::any param) {
  // The pointer form of any_cast gives null instead of throwing, so an empty param, or one of
  // another type such as double, falls back to the full share.
  const float* share = std::any_cast<float>(&param);
  const float k = share ? *share : 1.0f;
  // The aircraft's speed is added to the shell's: at 10 with a share of 0.5 and m_Speed at 30, the
  // shell leaves at 25.
  velocity = owner->Oriention() * (owner->Speed() + k * m_Speed);
  // Detached first, so the shell no longer moves with the aircraft and the point is set free of
  // any parent.
  gameObject()->transform().SetParent(nullptr);
  gameObject()->transform().setPosition(point);
  gameObject()->transform().setEulerAngles({0, 0, 0});
  ChangeStatus(PlaneShootObjectStates::Shooting);
}

void PlaneBullet::ChangeStatus(PlaneShootObjectStates s) {
  switch (s) {
    case PlaneShootObjectStates::Shooting:
      state = s;
      gameObject()->SetActive(true);
      SetSpriteShown(true);
      if (engine::TrailRenderer* t = m_Trail.Get()) {
        // A reused shell has just jumped to the muzzle; clearing drops the trail points of its
        // last flight.
        t->Clear();
        t->emitting = true;
      }
      if (m_FallClip && AudioManager::HasInstance()) whistleId = AudioManager::Instance().PlaySound(m_FallClip.Get());
      break;
    case PlaneShootObjectStates::Explode:
      state = s;
      if (engine::ParticleSystem* p = m_Explosion.Get()) p->Play();
      // Only the sprite is hidden. The object must stay active for the explosion to play and for
      // Update to notice its end.
      SetSpriteShown(false);
      if (engine::TrailRenderer* t = m_Trail.Get()) t->emitting = false;
      PlayClip(m_ExplodeClip);
      break;
    case PlaneShootObjectStates::Unused:
      state = s;
      gameObject()->SetActive(false);
      break;
    default: break;
  }
}

void PlaneBullet::StopWhistle() {
  if (whistleId && AudioManager::HasInstance()) AudioManager::Instance().StopSound(whistleId);
  // Clearing the id makes a second call do nothing, and keeps a later one from stopping a sound
  // with a stale id.
  whistleId = 0;
}

void PlaneBullet::Update() {
  switch (state) {
    case PlaneShootObjectStates::Shooting: StepShooting(engine::Time::deltaTime()); break;
    case PlaneShootObjectStates::Explode: {
      const engine::ParticleSystem* p = m_Explosion.Get();
      // A shell without an explosion effect is retired on its next update.
      if (!p || !p->isPlaying()) ChangeStatus(PlaneShootObjectStates::Unused);
      break;
    }
    case PlaneShootObjectStates::Unused: gameObject()->SetActive(false); break;
    default: break;
  }
}

void PlaneBullet::StepShooting(float dt) {
  const float g = Cfg::Gravity * dt;
  const engine::Vector3 o = gameObject()->transform().position();
  // Half of this frame's gravity goes into the move and the whole into the velocity afterwards,
  // which is exact for constant acceleration. With gravity -10 and dt 0.1, a level shell drops
  // 0.05, then 0.15: 0.2 in 0.2 s, whatever the frame rate.
  engine::Vector3 e = o + engine::Vector3{velocity.x, velocity.y + g / 2, 0} * dt;
  e.z = o.z;
  BattleWorld* sm = owner ? owner->GetStageManager() : nullptr;
  const bool visible = IsVisible();
  // Units are tested before the ground and only while the shell is visible. The first match in
  // list order is taken, enemies before neutrals, and the blast is centred on the start of this
  // step.
  if (visible && sm) {
    for (auto* list : {&sm->Enemies, &sm->Neutrals}) {
      for (const auto& ref : *list) {
        AttackableObject* u = ref.Get();
        if (!u || u->dead || !u->IsCollided(o, e)) continue;
        StopWhistle();
        Explode(u, o);
        return;
      }
    }
  }
  if (const auto hit = engine::Physics::Linecast(o, e, m_LayerMask)) {
    // Beyond the visible distance, a shell reaching the ground is retired without a blast.
    if (!visible) {
      ChangeStatus(PlaneShootObjectStates::Unused);
      return;
    }
    StopWhistle();
    gameObject()->transform().setPosition(hit->point);
    Explode(hit->point);
    return;
  }
  gameObject()->transform().setPosition(e);
  velocity.y += g;
}

// The square around the blast, then the unit struck (wherever it stands), each hit once.
void PlaneBullet::Explode(AttackableObject* target, engine::Vector3 p) {
  if (BattleWorld* sm = owner ? owner->GetStageManager() : nullptr) {
    // The struck unit is passed as the one to skip, so its only damage is the separate draw below.
    Blast(sm->Enemies, p, m_Range, m_Range, damage, m_Force, owner, target);
    Blast(sm->Neutrals, p, m_Range, m_Range, damage, m_Force, owner, target);
  }
  if (target) target->ExplodeDamage(DrawDamage(damage), m_Force, p, owner);
  ChangeStatus(PlaneShootObjectStates::Explode);
}

void PlaneBullet::Explode(engine::Vector3 hitPoint) { Explode(nullptr, hitPoint); }
