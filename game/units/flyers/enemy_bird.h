#pragma once
// A kamikaze bird of neither camp: it flies straight ahead and rams whatever its path crosses
// (the aircraft, a soldier, a pick-up balloon, an enemy); both sides of a ram take damage from
// their weights. A charger also watches for the aircraft or an enemy flyer ahead, winds up and
// charges along a fixed line at its top speed. A positive skeleton X scale faces left.
#include "game/units/base/fly_base.h"
#include "game/units/structures/structure_frame.h"

class EnemyBird;

namespace EnemyBirdStatus {
enum class EnemyBirdStates { Fly = 0, Ready = 1, Charge = 2, GotHit = 3, Dead = 4 };
}

class EnemyBird : public engine::ComponentOf<EnemyBird, StructureFrame<EnemyBird, EnemyBirdStatus::EnemyBirdStates, 5>>,
                  public FlyBase {
 public:
  static constexpr const char* kTypeName = "EnemyBird";
  using EnemyBirdStates = EnemyBirdStatus::EnemyBirdStates;

  class FlyStatus : public Status {
   public:
    FlyStatus(EnemyBird& o, EnemyBirdStates s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
    engine::Vector3 MoveCector{};
  };
  class ReadyStatus : public Status {
   public:
    ReadyStatus(EnemyBird& o, EnemyBirdStates s) : Status(o, s) {}
    void Enter(std::any param) override;
    void ReadyOver() { owner.ChangeStatus(EnemyBirdStates::Charge); }
  };
  class ChargeStatus : public Status {
   public:
    ChargeStatus(EnemyBird& o, EnemyBirdStates s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
  };
  class GotHitStatus : public Status {
   public:
    GotHitStatus(EnemyBird& o, EnemyBirdStates s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
    GotHitShiftInfo info;
  };
  class DeadStatus : public Status {
   public:
    DeadStatus(EnemyBird& o, EnemyBirdStates s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
    bool isCreateGold = false;
  };

  std::string m_Fly = "idle", m_Ready = "ready", m_Charge = "charge";
  bool m_isCharge = false;
  engine::Vector3 mTargetDirction{};

  EnemyBird() = default;
  EnemyBird(const EnemyBird& o);

  bool IsCharge() const { return m_isCharge; }
  bool FacesLeft() const { return GetSkeletonScaleX() > 0; }
  // The ram test of one step from last to current: hits the aircraft, else the first soldier,
  // pick-up balloon or enemy on the way (never the bird itself); both sides take the ram.
  bool IsCollidedOnStep(engine::Vector3 lastPosition, engine::Vector3 currPosition);
  // The aircraft, else the first enemy flyer, ahead of the bird within its alert distance.
  AttackableObject* GetAirTarget();
  // Moves to the next point of the step unless it rams something (then it stays this frame);
  // answers whether it moved.
  bool FlyStep(engine::Vector3 velocity);

  int GetDirection() const override { return IsInit && FacesLeft() ? -1 : 1; }
  void ApplyDamage(uint32_t damage, AttackableObject* source, float _force) override;
  void ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) override;
  void CustomEvents_Begin() override;
  void CustomEvents_End() override;
  void HandleAnimationComplete(const std::string& animationName) override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Pushed(const GotHitShiftInfo& push);
  ReadyStatus* readyStatus = nullptr;
};
