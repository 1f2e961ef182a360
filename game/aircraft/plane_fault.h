#pragma once
// One active fault of the aircraft, shown in a repair slot of the fault panel. Its repair value
// drains over time; taps on the slot fill it; full repairs the fault, empty escalates it (hit
// points lost, a longer bar). The kinds add their effect on binding and undo it on repair.
#include <cstdint>

#include "game/aircraft/plane.h"
#include "game/battle/battle_world.h"

class PlaneFault {
 public:
  static constexpr float kStartValue = 30;
  static constexpr float kStartLimit = 100;
  static constexpr float kLoseSpeed = 25;
  static constexpr float kTapValue = 20;
  static constexpr float kLimitStep = 50;
  static constexpr float kPausePerLevel = 0.6f;
  static constexpr float kShineStep = 0.4f;
  static constexpr int kShineSteps = 4;
  static constexpr float kRemoveDelay = 0.5f;

  PlaneFault(Plane* owner, Plane::FaultTypes type, float upgradeDamage);
  virtual ~PlaneFault() = default;

  Plane* Owner() const { return owner; }
  Plane::FaultTypes Type() const { return type; }
  FaultSlot* Handler() const { return handler; }
  int CurrentLevel() const { return currentLevel; }
  float CurretPercent() const { return currentPercent; }
  float CurrentValue() const { return currentValue; }
  float CurrentLimitValue() const { return currentLimitValue; }
  bool Repaired() const { return repaired; }

  virtual void Attach(FaultSlot* _handler);
  virtual void Dismiss();
  virtual void Repair();
  virtual void Upgrade();
  virtual void Update();
  virtual void DoEffect() {}
  void OnBtnClick();

  // The kind's fault object, or none for Normal (and any value that is not a kind).
  static std::shared_ptr<PlaneFault> Make(Plane* owner, Plane::FaultTypes type);

 protected:
  void Redraw();
  Plane* owner;
  Plane::FaultTypes type;
  FaultSlot* handler = nullptr;
  double lastCountTime = 0;
  float reduceDelay = 0;
  float currentLimitValue = kStartLimit;
  int currentLevel = 1;
  float currentValue = kStartValue;
  float currentPercent = kStartValue / kStartLimit;
  float loseSpeed = kLoseSpeed;
  float upgradeDamage;
  int shineCount = 0;
  float shineTimer = kShineStep;
  float repairedCounter = kRemoveDelay;
  bool repaired = false;
};

// Effects-and-scale kinds: smoke on the wings halves the speed, on the weapon doubles the fire
// intervals; fire burns hit points each second; a broken hull only smokes.
class ParticleFault : public PlaneFault {
 public:
  ParticleFault(Plane* owner, Plane::FaultTypes type, float upgradeDamage, std::vector<engine::Ref<engine::ParticleSystem>>& particles,
                engine::Ref<engine::ParticleSystem>& upgradeParticle)
      : PlaneFault(owner, type, upgradeDamage), particles(particles), upgradeParticle(upgradeParticle) {}
  void Attach(FaultSlot* _handler) override;
  void Repair() override;
  void Upgrade() override;

 protected:
  virtual void Apply(bool on) { (void)on; }
  std::vector<engine::Ref<engine::ParticleSystem>>& particles;
  engine::Ref<engine::ParticleSystem>& upgradeParticle;
};

class WingSmokeFault final : public ParticleFault {
 public:
  explicit WingSmokeFault(Plane* owner) : ParticleFault(owner, Plane::WingSmoke, 50, owner->m_WingSmokeParticles, owner->m_WingSmokeUpgradeParticle) {}

 protected:
  void Apply(bool on) override { owner->speedScale = on ? 0.5f : 1.0f; }
};

class WeaponSmokeFault final : public ParticleFault {
 public:
  explicit WeaponSmokeFault(Plane* owner)
      : ParticleFault(owner, Plane::WeaponSmoke, 50, owner->m_WeaponSmokeParticles, owner->m_WeaponSmokeUpgradeParticle) {}

 protected:
  void Apply(bool on) override { owner->shootCoolDownScale = on ? 2.0f : 1.0f; }
};

class FireFault final : public ParticleFault {
 public:
  static constexpr uint32_t kBurn = 10;
  explicit FireFault(Plane* owner) : ParticleFault(owner, Plane::Fire, 100, owner->m_FireParticles, owner->m_FireUpgradeParticle) {}
  void DoEffect() override { owner->ApplyFireDamage(kBurn); }
};

class BrokenFault final : public ParticleFault {
 public:
  explicit BrokenFault(Plane* owner) : ParticleFault(owner, Plane::Broken, 100, owner->m_BlowUpParticles, owner->m_BlowupUpgradeParticle) {}
};

// No steering and no fire; the aircraft glows red in a slow pulse until repaired.
class LoseControlFault final : public PlaneFault {
 public:
  explicit LoseControlFault(Plane* owner) : PlaneFault(owner, Plane::LoseControl, 200) {}
  void Attach(FaultSlot* _handler) override;
  void Update() override;
  void Repair() override;
  float Phase() const { return currentPhase; }

 private:
  void ApplyFill();
  float currentPhase = 0.6f;
  float currentDelta = -1;
};
