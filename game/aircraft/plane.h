#pragma once
// The player's aircraft: an attackable object of camp Justice with a nine-state machine. The
// battle creates and starts it (Initialize), feeds it pick-ups, scripted events and the stage
// timer; enemies damage it; the battle panels call its skills and crates and show its health,
// energy, weapon and faults.
//
// The work is split by concern: plane.cpp (set-up, states, damage, death), plane_flight.cpp
// (stick, casts, bounce, knock-back, ramming, hit tests), plane_weapons.cpp (weapons, energy,
// pools, skills, crates) and plane_fault.cpp (the faults and their repair).
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/audio/audio_clip.h"
#include "game/core/sound/audio_manager.h"
#include "game/units/base/attackable_object.h"

class CameraController;
class PlaneFault;
class PlaneShootObject;
class ExplodeTyre;
class PlaneSkillIcon;
class ActorTalking;
namespace engine {
class SkeletonAnimation;
}

class Plane : public engine::ComponentOf<Plane, AttackableObject> {
 public:
  static constexpr const char* kTypeName = "Plane";

  enum class PlaneStates { Idle = 0, Controlled = 1, Bounce = 2, GotHit = 3, Dying = 4, Dead = 5, ShowUp = 6, GoOut = 7, EventMove = 8 };
  enum class PlaneWeaponTypes { Cannon = 0, CobblestoneMachineGun = 1, ExplosionTyre = 2, Air2Air = 3 };
  // Byte flags of the active faults.
  enum FaultTypes : uint8_t { Normal = 0, WingSmoke = 1, WeaponSmoke = 2, Fire = 4, Broken = 8, LoseControl = 16 };

  static constexpr int kStateCount = 9;
  static constexpr int kWeaponCount = 4;
  static constexpr int kMaxFaults = 3;
  static constexpr int kFaultsTotalWeight = 260;
  // Seconds of the fly-in and fly-out at their fixed pace, units per second.
  static constexpr float kShowUpSpeed = 36;
  static constexpr float kEventStepSeconds = 0.017f;

  // Knock-back: the direction and the distance still to be pushed.
  struct GotHitShiftInfo {
    engine::Vector3 direction{};
    float magnitude = 0;
  };
  // A scripted move's target and what to call on arrival.
  struct EventMoveInfo {
    float posX = 0, posY = 0;
    EventCallback callback;
  };

  // The fault kinds live in plane_fault.h; the panel's slots hold them by this name too.
  using PlaneFault = ::PlaneFault;

  // ---- Template values ----
  std::string m_IdleAnim = "fly", m_LookDown = "fly", m_LookUp = "fly", m_Dying = "fly", m_Death = "dead";
  std::vector<std::string> m_Weapons;
  std::vector<engine::Ref<engine::GameObject>> m_Bullets;
  // Muzzles per weapon: a child transform, or when the template gives none, the offset from
  // the aircraft's position in m_ShootOffsets.
  std::vector<engine::Ref<engine::GameObject>> m_ShootPoints;
  std::vector<engine::Vector3> m_ShootOffsets{{8, -1, 0}, {8, 0, 0}, {0, -5, 0}, {9, 1, 0}};
  std::vector<float> m_CannonCooldowns{1.2f, 0.9f, 0.6f};
  std::vector<float> m_StoneCooldowns{0.25f, 0.18f, 0.12f};
  std::vector<float> m_TyreCooldowns{1.6f, 1.2f, 0.8f};
  std::vector<float> m_A2ACooldowns{0.6f, 0.45f, 0.3f};
  int m_Radius = 6;
  int m_ExplosionRange = 20, m_ExplosionDamage = 200, m_ExplosionForce = 60;
  std::vector<engine::Ref<engine::ParticleSystem>> m_Explosion;
  float m_BounceSpeed = 40;
  float m_Gravity = 30;
  float m_AngularSpeed = 90;
  float m_TopLimit = 44;
  float m_FrontLimitRate = 0.85f, m_BackLimitRate = 0.85f;
  int m_GroundLayer = engine::Layers::MaskOf(engine::Layers::kGround), m_CeilLayer = engine::Layers::MaskOf(engine::Layers::kCeil);
  engine::Ref<engine::GameObject> m_SpriteMask;
  std::vector<engine::Ref<PlaneSkillIcon>> m_SkillIcons;
  std::vector<std::string> m_SkillSprites;  // sprite paths per skill index
  engine::Ref<engine::SpriteRenderer> m_SummonFlag;
  engine::Ref<ActorTalking> m_Talking;  // the bubble scripted scenes open; may be absent
  std::vector<engine::Ref<engine::ParticleSystem>> m_WeaponSmokeParticles, m_WingSmokeParticles, m_FireParticles, m_BlowUpParticles;
  engine::Ref<engine::ParticleSystem> m_WeaponSmokeUpgradeParticle, m_WingSmokeUpgradeParticle, m_FireUpgradeParticle, m_BlowupUpgradeParticle;
  engine::Ref<engine::AudioClip> m_CannonShoot, m_CobblestoneShoot, m_Hit, m_FallClip, m_CrashClip, m_HitGroundClip, m_FaultClip, m_BuffClip;

  // Read and not used: the aircraft's size is m_Radius and its speeds come from the table
  // (older templates still carry these two).
  float m_Height = 0, m_Speed = 0;

  // ---- Run-time state (read by the panels, the pick-ups and tests) ----
  // The current state (changed only through ChangeStatus).
  PlaneStates states = PlaneStates::Idle;
  int EnergyLevel = 0;
  int currEnergy = 0;
  float attack = 5;
  float speed = 0;
  float speedScale = 1;
  float shootCoolDownScale = 1;
  float attackRate = 1;
  int maxEnergyLv1 = 100, maxEnergyLv2 = 100;
  bool controlled = true;
  // Off, the weapons hold their fire (battle tests that leave a stage to itself).
  bool autoFire = true;
  uint8_t currentFault = Normal;
  std::vector<std::shared_ptr<PlaneFault>> faults;
  // Draw order and weights of the fault kinds.
  static constexpr std::array<std::pair<FaultTypes, int>, 6> kFaultWeights{{
      {WeaponSmoke, 100}, {WingSmoke, 100}, {Broken, 0}, {Fire, 50}, {LoseControl, 10}, {Normal, 0}}};

  Plane();
  Plane(const Plane& o);
  ~Plane() override;

  BattleWorld* GetStageManager() const { return stageManager; }
  CameraController* GetCameraController() const { return cameraController; }
  engine::Transform* SpriteMask() const;
  float Speed() const { return speed * speedScale; }
  float Gravity() const { return m_Gravity; }
  float AngularSpeed() const { return m_AngularSpeed; }
  float TopLimit() const { return m_TopLimit; }
  float FrontLimit() const { return frontLimit; }
  float BackLimit() const { return backLimit; }
  engine::Vector3 Velocity() const { return velocity; }
  engine::Vector3 Oriention() const;
  float GetEulerRoll() const;
  engine::SkeletonAnimation* SkeletonAnimation() const;
  PlaneWeaponTypes CurrentAttackType() const { return currentAttackType; }
  double LastShootBulletTime() const { return lastShootBulletTime; }
  double LastA2AShootTime() const { return lastA2AShootTime; }
  float Attack() const { return attack; }
  float AttackRate() const { return attackRate; }
  // The energy levels the interval lists allow (the cannon list's length, checked at set-up).
  int EnergyLevelCount() const { return energyLevelCount; }
  float ShootInterval() const { return shootInterval; }
  float A2AShootInterval() const { return a2aShootInterval; }
  const std::vector<PlaneShootObject*>& Pool(PlaneWeaponTypes w) const { return pools[static_cast<size_t>(w)]; }
  bool SummonFlagShown() const { return summonFlagCounter > 0 && summonFlagShown; }
  const std::string& TalkText() const { return talkText; }

  // Sets the aircraft up for the battle and starts its fly-in (ShowUp) from where the driver put it.
  void Initialize(CameraController* _cameraController, BattleWorld* _stageManager);
  // A value outside the nine states re-enters the current one.
  void ChangeStatus(PlaneStates state, std::any param = {});
  // The final block's time limit ran out: the aircraft goes down.
  void Timeout();

  // Weapons, energy, skills and crates.
  void SwitchWeapon(PlaneWeaponTypes type);
  void SetEnergyLevel(int lv);
  void UpdateEnergy();
  void UpdateWeaponCooldown();
  void Shoot();
  void ShootAir2AirStone();
  void ShootPlaneBullet();
  void ShootCobblestones();
  void ShootExplosionTyresEx();
  void Cooldown();
  void ExplodeTyreReady();
  void ShootExplosionTyres();
  void UseSkill(int id);
  void GenerateAirdrop(int id);

  // Flight and contact.
  bool ControlledMovement(float& angle, engine::Vector3& step);
  void ResetAngle(float& angle);
  void HitGround(engine::Vector3 point, engine::Vector3 normal);
  void CheckBonusCollide(float minx, float miny, float maxx, float maxy);
  bool IsGrounded(engine::Vector3 start, engine::Vector3 dir, float distance, engine::RaycastHit& hit) const;
  bool IsCeiled(engine::Vector3 start, engine::Vector3 dir, float distance, engine::RaycastHit& hit) const;
  bool IsCollided(engine::Vector3 a, engine::Vector3 b) override;
  bool IsCollided(engine::Vector2 start, engine::Vector2 end, bool& shootShield);
  bool IsCollided(engine::Vector2 start, engine::Vector2 end, float radius, float minx, float miny, float maxx, float maxy);

  // Faults.
  void GenerateFault();
  // The draw's total and the kind a draw `a` in [0, total) gives, with `active` the kinds held.
  static int FaultDrawTotal(uint8_t active);
  static FaultTypes DrawFault(uint8_t active, int a);
  void UpdateFaults();
  void FaultRepaired(PlaneFault* fault);
  static void TurnOnParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& list);
  static void TurnOffParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& list);
  // Refreshes the health bar from the hit points.
  void RefreshBloodBar();

  // Damage.
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ApplyArrowDamage(uint32_t damage, AttackableObject* source, float _force) override;
  // The arrow form with the flight segment: the push follows the projectile's path.
  void ApplyArrowDamage(uint32_t damage, float force, engine::Vector3 startPoint, engine::Vector3 endPoint,
                        engine::Transform* arrowTransform, bool shootShield, AttackableObject* source) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void ApplyFireDamage(uint32_t damage);
  int GetDirection() const override { return 1; }

  void CustomEvents_Begin() override;
  void CustomEvents_End() override;
  void CustomEvents_BeginTalk(const std::string& speakContent) override;
  void CustomEvents_EndTalk() override;
  void CustomEvents_Move(float x, float y, EventCallback callback) override;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // The states: entry and per-frame step of each.
  void Enter(PlaneStates s, std::any& param);
  void StepState();
  void Upkeep(bool withWeaponsAndFaults);
  void UpdateSummonFlag(float dt);
  void StepShowUp(float dt);
  void StepControlled(float dt);
  void StepBounce(float dt);
  void StepGotHit(float dt);
  void StepDying(float dt);
  void StepDead();
  void StepGoOut(float dt);
  void StepEventMove();
  void EnterDying();
  void EnterDead(const std::any& param);
  void CrashExplosion();
  // The common part of the three damage entries; true when the hit left hit points and the
  // state reacts with a fault chance and a push.
  bool TakeHit(uint32_t damage, bool reactsInGotHit);
  void KnockBack(engine::Vector3 direction, float force);
  // Moves by `step` unless ground or ceiling is met on the way, collecting pick-ups on the way.
  // False when a contact ended the step.
  bool MoveChecked(engine::Vector3 o, engine::Vector3 t);
  void Ram(engine::Vector3 o, engine::Vector3 t);
  void PlayLoop(const std::string& name);
  void SetRoll(float angle);
  engine::Vector3 MuzzlePosition(PlaneWeaponTypes w) const;
  PlaneShootObject* TakeFromPool(PlaneWeaponTypes w, bool& made);
  const std::vector<float>& Cooldowns(PlaneWeaponTypes w) const;
  float CooldownAt(PlaneWeaponTypes w, int lv) const;
  void CheckIntervalLists();
  void LoadDefaultBullets();
  void PlayClip(const engine::Ref<engine::AudioClip>& clip);

  BattleWorld* stageManager = nullptr;
  CameraController* cameraController = nullptr;
  float frontLimit = 0, backLimit = 0;
  engine::Vector3 velocity{1, 0, 0};
  PlaneWeaponTypes currentAttackType = PlaneWeaponTypes::CobblestoneMachineGun;
  float shootInterval = 0, a2aShootInterval = 0;
  double lastShootBulletTime = 0, lastA2AShootTime = 0, lastEnergyTime = 0;
  int energyLevelCount = 1;
  std::array<std::vector<PlaneShootObject*>, kWeaponCount> pools;
  ExplodeTyre* currentTyre = nullptr;
  float summonFlagTimer = 10, summonFlagCounter = 10;
  bool summonFlagShown = false;
  // State records.
  float bounceShift = 0;
  int bounceDir = 1;
  GotHitShiftInfo gotHit;
  uint32_t fallSoundId = 0;
  bool deadNotified = false;
  engine::Vector3 eventTarget{};
  EventCallback eventCallback;
  std::string talkText;
};
