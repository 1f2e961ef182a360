// The aircraft's weapons: the ground weapon chosen by pick-ups and the always-on air-to-air shot,
// their fire timing by energy level, the projectile pools, the energy levels, skills and crates.
#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/aircraft/explode_tyre.h"
#include "game/aircraft/plane.h"
#include "game/aircraft/plane_shoot_object.h"
#include "game/aircraft/plane_skill_icon.h"
#include "game/core/cfg.h"
#include "game/stage/airdrop.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"

namespace {
size_t Index(Plane::PlaneWeaponTypes w) { return static_cast<size_t>(w); }
}  // namespace

// Air2Air and values outside the enum both leave the switch and get the air-to-air list, so there
// is a list to refer to in each case.
const std::vector<float>& Plane::Cooldowns(PlaneWeaponTypes w) const {
  switch (w) {
    case PlaneWeaponTypes::Cannon: return m_CannonCooldowns;
    case PlaneWeaponTypes::CobblestoneMachineGun: return m_StoneCooldowns;
    case PlaneWeaponTypes::ExplosionTyre: return m_TyreCooldowns;
    case PlaneWeaponTypes::Air2Air: break;
  }
  return m_A2ACooldowns;
}

// The interval of a weapon at an energy level; the lists were checked at set-up, and a level out
// of their range reads the nearest end rather than past it.
float Plane::CooldownAt(PlaneWeaponTypes w, int lv) const {
  const auto& list = Cooldowns(w);
  // Has to come before the clamp, whose upper bound would be -1 for an empty list. With three
  // entries, level 5 reads index 2 and level -1 reads index 0.
  if (list.empty()) return 1;
  return list[static_cast<size_t>(std::clamp(lv, 0, static_cast<int>(list.size()) - 1))];
}

// Picking up the weapon already in use raises the energy level instead of switching. The
// air-to-air shot can't be chosen here, since it fires on its own timer beside the ground weapon.
void Plane::SwitchWeapon(PlaneWeaponTypes type) {
  const int v = static_cast<int>(type);
  if (type == PlaneWeaponTypes::Air2Air || v < 0 || v >= kWeaponCount) return;
  if (type == currentAttackType) {
    SetEnergyLevel(EnergyLevel + 1);
    return;
  }
  // A tyre still held belongs to the weapon being left, so it is let go before the type changes
  // and the pointer is cleared.
  if (currentAttackType == PlaneWeaponTypes::ExplosionTyre && currentTyre) {
    currentTyre->Abondon();
    currentTyre = nullptr;
  }
  currentAttackType = type;
  shootInterval = CooldownAt(type, EnergyLevel);
  // Counts as a shot just fired, so the new weapon waits one full interval before its first.
  lastShootBulletTime = engine::Time::time();
  if (engine::SkeletonAnimation* s = SkeletonAnimation(); s && s->valid() && Index(type) < m_Weapons.size()) {
    s->skeleton().SetSkin(m_Weapons[Index(type)]);
    // A new skin doesn't replace the attachments already in the slots; resetting the slots to the
    // setup pose makes them take the new skin's.
    s->skeleton().SetSlotsToSetupPose();
  }
  if (stageManager) stageManager->SetWeaponType(static_cast<int>(type));
}

// Sets the level along with all that depends on it: both fire intervals, the drain timer, the
// energy and the bar. A negative level is ignored. A level past the last keeps the current one and
// fills its energy, so with three levels a pick-up at level 2 asks for 3 and gets a refill.
void Plane::SetEnergyLevel(int lv) {
  if (lv < 0) return;
  if (lv >= energyLevelCount) {
    currEnergy = maxEnergyLv2;
    lastEnergyTime = engine::Time::time();
    if (stageManager) stageManager->UpdateEnergyBar(EnergyLevel, 1);
    return;
  }
  EnergyLevel = lv;
  shootInterval = CooldownAt(currentAttackType, lv);
  a2aShootInterval = CooldownAt(PlaneWeaponTypes::Air2Air, lv);
  lastEnergyTime = engine::Time::time();
  const int max = lv < 2 ? maxEnergyLv1 : maxEnergyLv2;
  if (stageManager) stageManager->SetEnergyLevel(lv, max);
  // Level 0 holds no energy and doesn't drain; UpdateEnergy returns at once there.
  currEnergy = lv == 0 ? 0 : max;
}

void Plane::UpdateEnergy() {
  if (EnergyLevel == 0) return;
  if (engine::Time::time() - lastEnergyTime >= Cfg::PlaneEnergyInterval) {
    --currEnergy;
    // Moves on by one interval rather than to the present, so the part of a frame left over isn't
    // lost. After a long frame the missed units go one per call until the timer has caught up.
    lastEnergyTime += Cfg::PlaneEnergyInterval;
  }
  if (currEnergy <= 0) {
    // SetEnergyLevel fills the lower level's energy and reports it to the stage, so an unfed
    // weapon steps down 2, 1, 0 with a full drain at levels 2 and 1, and the bar needs no update
    // here.
    SetEnergyLevel(EnergyLevel - 1);
    return;
  }
  const int max = EnergyLevel < 2 ? maxEnergyLv1 : maxEnergyLv2;
  if (stageManager) stageManager->UpdateEnergyBar(EnergyLevel, max > 0 ? static_cast<float>(currEnergy) / max : 0);
}

void Plane::UpdateWeaponCooldown() {
  if (!autoFire) return;
  const double now = engine::Time::time();
  // The scale multiplies both intervals, so a smaller one fires faster: 0.5 s at a scale of 0.5
  // gives a shot each 0.25 s. The two timers run independently.
  if (now - lastShootBulletTime >= shootInterval * shootCoolDownScale) Shoot();
  if (now - lastA2AShootTime >= a2aShootInterval * shootCoolDownScale) ShootAir2AirStone();
}

void Plane::Shoot() {
  if (!controlled) return;  // the timer stays: the weapon fires at once when control returns
  switch (currentAttackType) {
    case PlaneWeaponTypes::Cannon: ShootPlaneBullet(); break;
    case PlaneWeaponTypes::CobblestoneMachineGun: ShootCobblestones(); break;
    case PlaneWeaponTypes::ExplosionTyre: ShootExplosionTyresEx(); break;
    case PlaneWeaponTypes::Air2Air: break;
  }
  // Stamped with the present time even when no projectile could be had, so a failed shot waits a
  // full interval too, and a long frame doesn't bring a burst of shots.
  lastShootBulletTime = engine::Time::time();
}

// Prefers the live position of the weapon's muzzle object. Without one it adds the configured
// offset to the aircraft's position, unrotated, or no offset at all when the list is too short.
engine::Vector3 Plane::MuzzlePosition(PlaneWeaponTypes w) const {
  const size_t i = Index(w);
  if (i < m_ShootPoints.size())
    if (engine::GameObject* muzzle = m_ShootPoints[i].Get()) return muzzle->transform().position();
  const engine::Vector3 offset = i < m_ShootOffsets.size() ? m_ShootOffsets[i] : engine::Vector3{};
  return position() + offset;
}

// The first free projectile of the weapon's pool, or a new one from its template (made == true:
// the caller initialises it). None, with a log line once, when the template is missing.
PlaneShootObject* Plane::TakeFromPool(PlaneWeaponTypes w, bool& made) {
  made = false;
  auto& pool = pools[Index(w)];
  // A projectile is free again once its own state returns to Unused. The pool doesn't shrink here;
  // it grows whenever a shot finds all of its projectiles busy.
  for (PlaneShootObject* p : pool)
    if (p->States() == PlaneShootObject::PlaneShootObjectStates::Unused) return p;
  const engine::GameObject* prefab = Index(w) < m_Bullets.size() ? m_Bullets[Index(w)].Get() : nullptr;
  if (!prefab) {
    if (pool.empty()) engine::Log::Error("Plane: no projectile template for weapon " + std::to_string(static_cast<int>(w)));
    return nullptr;
  }
  engine::GameObject* obj = engine::Instantiate(*prefab);
  PlaneShootObject* shot = obj->GetComponent<PlaneShootObject>();
  if (!shot) {
    engine::Log::Error("Plane: the projectile template of weapon " + std::to_string(static_cast<int>(w)) + " carries no projectile");
    // The copy is already in the scene, so it is removed rather than left there with nothing to
    // drive it.
    engine::Destroy(obj);
    return nullptr;
  }
  pool.push_back(shot);
  made = true;
  return shot;
}

void Plane::ShootPlaneBullet() {
  PlayClip(m_CannonShoot);
  const engine::Vector3 muzzle = MuzzlePosition(PlaneWeaponTypes::Cannon);
  // Each shell is set up and shot before the next is taken, as one still Unused would be handed
  // out twice. k travels in a std::any as a float, and the shell has to read it back as exactly
  // that type.
  for (float k : {1.0f, 0.0f}) {
    bool made = false;
    PlaneShootObject* shell = TakeFromPool(PlaneWeaponTypes::Cannon, made);
    if (!shell) return;
    if (made) shell->Initialize(muzzle, this);
    shell->Shoot(muzzle, k);
  }
}

void Plane::ShootCobblestones() {
  PlayClip(m_CobblestoneShoot);
  const engine::Vector3 muzzle = MuzzlePosition(PlaneWeaponTypes::CobblestoneMachineGun);
  bool made = false;
  PlaneShootObject* stone = TakeFromPool(PlaneWeaponTypes::CobblestoneMachineGun, made);
  if (!stone) return;
  if (made) stone->Initialize(muzzle, this);  // a new stone launches itself
  else stone->Shoot(muzzle, {});
}

void Plane::ShootAir2AirStone() {
  if (!controlled) return;
  PlayClip(m_CobblestoneShoot);
  // Stamped before the pool is asked, so a shot without a projectile still waits its interval.
  // Without control the timer is left alone, as in Shoot.
  lastA2AShootTime = engine::Time::time();
  const engine::Vector3 muzzle = MuzzlePosition(PlaneWeaponTypes::Air2Air);
  bool made = false;
  PlaneShootObject* stone = TakeFromPool(PlaneWeaponTypes::Air2Air, made);
  if (!stone) return;
  if (made) stone->Initialize(muzzle, this);
  else stone->Shoot(muzzle, {});
}

void Plane::ShootExplosionTyresEx() {
  const engine::Vector3 muzzle = MuzzlePosition(PlaneWeaponTypes::ExplosionTyre);
  bool made = false;
  PlaneShootObject* tyre = TakeFromPool(PlaneWeaponTypes::ExplosionTyre, made);
  if (!tyre) return;
  // Unlike the stones, a new tyre gets both calls: Initialize to set it up, then Shoot to launch
  // it.
  if (made) tyre->Initialize(muzzle, this);
  tyre->Shoot(muzzle, {});
}

// The held-tyre variant: a tyre hangs under the holder until it is dropped.
void Plane::Cooldown() {
  if (currentAttackType == PlaneWeaponTypes::ExplosionTyre) ExplodeTyreReady();
}

void Plane::ExplodeTyreReady() {
  // One tyre hangs at a time; a repeated call keeps it instead of taking a second from the pool.
  if (currentTyre && currentTyre->States() == PlaneShootObject::PlaneShootObjectStates::Suspending) return;
  bool made = false;
  PlaneShootObject* shot = TakeFromPool(PlaneWeaponTypes::ExplosionTyre, made);
  // Suspend belongs to ExplodeTyre, so the cast screens out both an empty result and a projectile
  // of another kind.
  auto* tyre = dynamic_cast<ExplodeTyre*>(shot);
  if (!tyre) return;
  if (made) tyre->Initialize(MuzzlePosition(PlaneWeaponTypes::ExplosionTyre), this);
  currentTyre = tyre;
  engine::GameObject* holder = Index(PlaneWeaponTypes::ExplosionTyre) < m_ShootPoints.size() ? m_ShootPoints[2].Get() : nullptr;
  tyre->Suspend(holder ? &holder->transform() : &gameObject()->transform());
}

void Plane::ShootExplosionTyres() {
  if (!currentTyre) ExplodeTyreReady();
  if (!currentTyre) return;
  currentTyre->Shoot(currentTyre->gameObject()->transform().position(), {});
  // The tyre flies on by itself and stays in the pool; clearing the pointer lets ExplodeTyreReady
  // hang the next one.
  currentTyre = nullptr;
}

// Applies the skill, then shows its icon. Ids 16, 18 and 20 have an effect here, 17 and 19 show
// just the icon, and other ids do no more than play the clip.
void Plane::UseSkill(int id) {
  if (dead) return;
  PlayClip(m_BuffClip);
  switch (id) {
    case 16:
      if (stageManager) stageManager->SkillSummon();
      summonFlagCounter = summonFlagTimer;
      summonFlagShown = true;
      if (engine::SpriteRenderer* flag = m_SummonFlag.Get()) flag->setEnabled(true);
      break;
    case 18: GetBuff(Buff::CreateBuff(BuffTypes::Invincible, HandleRepetitionPatterns::Refresh, 8, 0)); break;
    case 20: GetBuff(Buff::CreateBuff(BuffTypes::Recover, HandleRepetitionPatterns::Overlying, 10, 40)); break;
    default: break;
  }
  if (id < 16 || id > 20) return;
  // The loop goes on after a free icon is found, because Show needs the number of all busy ones.
  // With none free the skill still works, without a picture.
  int busy = 0;
  PlaneSkillIcon* free = nullptr;
  for (auto& ref : m_SkillIcons) {
    PlaneSkillIcon* icon = ref.Get();
    if (!icon) continue;
    if (icon->State() != PlaneSkillIcon::States::idle) ++busy;
    else if (!free) free = icon;
  }
  if (!free) return;
  // The sprites are listed from id 16 on: 16 reads index 0 and 20 reads index 4.
  const size_t index = static_cast<size_t>(id - 16);
  free->Show(index < m_SkillSprites.size() ? m_SkillSprites[index] : std::string(), busy);
}

void Plane::GenerateAirdrop(int id) {
  ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr;
  // Without a stage manager, a pool or a crate for this id nothing is dropped; otherwise the crate
  // appears where the aircraft is now.
  if (Airdrop* crate = pool ? pool->CreateAirdorp(id) : nullptr) crate->Show(position());
}
