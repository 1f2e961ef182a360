#pragma once
// The goblin rider of both camps (103 enemy, 10103 the player's, 20103 boss). When its charge is
// ready and an opponent is in its engage range it rears, charges along the ground through every
// opposing unit in its path (each struck once, each slowing it by its weight, a too heavy one
// throwing it back), catches its breath with extra armour that shrinks with every unit struck,
// and walks back. An enemy knight whose charge cools down backs away from close soldiers. A live
// knight is never knocked back; only its death flight uses the hit.
#include <string>
#include <vector>

#include "game/units/types/type_kit.h"

class Knight;

namespace KnightStatus {

enum class KnightStates { Idle = 0, Ready, Charge, ChargeOver, Dead, GoBack, Walk, GotHit, Breath, Create, CustomEvent };
enum class KnightChargeStates { Acc = 0, Run, Brake, Stop, Breath };
constexpr int kStateCount = 11;

using Base = UnitStatus<Knight, KnightStates>;

class IdleStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
};

class WalkStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  float AniTimeScale = 1, speed = 0;
};

class ReadyStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
};

class ChargeStatus : public Base {
 public:
  ChargeStatus(Knight& k, KnightStates s);
  void Enter(std::any param) override;
  void Update() override;
  double enterTime = 0;
  KnightChargeStates currState = KnightChargeStates::Acc;
  float currSpeed = 0, addSpeedPerSec = 0, subSpeedRate = 0, minSpeed = 10, maxSpeed = 0, chargeForceRate = 0.006f;
  bool IsMoving = false;

 private:
  void Sweep(engine::Vector3 p0, engine::Vector3 p1);
};

class ChargeOverStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  void TurnBack();
  float currSpeed = 0, endX = 0;
  bool turn = false;
  double enemyStartTime = 0;
  float enemyDurTime = 3;
};

class BreathStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  double EnterTime = 0;
  float DurTime = 1.5f;
};

class GoBackStatus : public Base {
 public:
  using Base::Base;
  void Enter(std::any param) override;
  void Update() override;
  float currSpeed = 0, endX = 0, direction = 1;
};

using GotHitStatus = TypeStates::HeldThrowStatus<Knight>;
using DeadStatus = TypeStates::HeldFallStatus<Knight>;

}  // namespace KnightStatus

class Knight : public engine::ComponentOf<Knight, FighterType<Knight, KnightStatus::KnightStates, KnightStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "Knight";
  using States = KnightStatus::KnightStates;
  static constexpr States kEventEnd = States::Walk;
  static constexpr bool kFacesWhenThrown = true;
  static constexpr States kThrownLandsIn = States::Breath;  // so a thrown-back knight gets its armour too

  std::string m_Ready = "ready", m_Hit = "stop", m_Charge = "charge";
  engine::Ref<engine::GameObject> m_SmokeParticle;
  engine::Ref<engine::AudioClip> m_AtkHitClip, m_ChargeClip;

  std::vector<engine::Ref<AttackableObject>> AttackedObjects;
  GotHitData HitData;
  float mAdditionalForceRate = 0, mArmorValue = 0, mCurrArmorValue = 0;
  int mArmorTime = 3, mArmorDiffValue = 25;
  double mArmorBeginTime = -1000;

  Knight() = default;
  Knight(const Knight&) = default;

  // It refuses a change only while a scripted event holds it: its own states keep it dead.
  bool RefusesWhenDead() const { return false; }
  bool RedirectsOnGameOver(States s) const { return s == States::Walk; }

  AttackableObject* FindTarget(float rangeSqr);
  AttackableObject* FindTarget() { return FindTarget(m_EngageRange * m_EngageRange); }
  AttackableObject* EnemyFindThreat();
  void Engage();
  void GetArmorValue();
  uint32_t DiffDamage(uint32_t damage) const;
  void PlaySmokeParticle();
  void StopSmokeParticle();
  void OnFall() { StopSmokeParticle(); }
  void CorrectPosition(engine::Vector3& move);
  std::vector<AttackableObject*> Opponents() const;

  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 point, AttackableObject* source) override;
  void ActorGoBack(bool isAction) override;
  void SetAttribute(int cfgId, double value) override;
  void HandleAnimationComplete(const std::string& animationName) override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  KnightStatus::ChargeStatus* chargeStatus = nullptr;
};
