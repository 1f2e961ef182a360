#pragma once
// Enemy missiles placed like units: a fire bolt and a thrown spear. Each flies from where it was
// placed along its placement angle, bending under gravity if it is a heavy one, and ends at the
// first thing its path crosses among the aircraft and the flyers; nothing can hurt or stop it
// otherwise, and one that meets nothing flies on until the battle sweeps it away.
#include "game/stage/effect.h"
#include "game/units/base/fly_base.h"
#include "game/units/structures/structure_frame.h"

namespace FlyWeaponStatus {
enum class FyWeaponStates { Fly = 0, Dead = 1 };
}

class FlyWeapon : public engine::ComponentOf<FlyWeapon, StructureFrame<FlyWeapon, FlyWeaponStatus::FyWeaponStates, 2>>,
                  public FlyBase {
 public:
  static constexpr const char* kTypeName = "FlyWeapon";
  using FyWeaponStates = FlyWeaponStatus::FyWeaponStates;

  class FlyStatus : public Status {
   public:
    FlyStatus(FlyWeapon& o, FyWeaponStates s) : Status(o, s) {}
    void Enter(std::any param) override;
    void Update() override;
    engine::Vector3 MoveCector{};
  };
  class DeadStatus : public Status {
   public:
    DeadStatus(FlyWeapon& o, FyWeaponStates s) : Status(o, s) {}
    void Enter(std::any param) override;
  };

  bool m_IsGravity = false;

  FlyWeapon() { untouchable = true; }
  FlyWeapon(const FlyWeapon& o);

  AttackableObject* TargetObj() const { return mTargetObj.Get(); }
  engine::Vector3 LastPosition() const { return mLastPosition; }
  engine::Vector3 CurrPosition() const { return mCurrPosition; }

  // The hit test of one step: the aircraft, else the first enemy flyer, else the first neutral
  // flyer whose box the step crosses becomes the target.
  bool IsCollidedOnStep(engine::Vector3 lastPosition, engine::Vector3 currPosition);
  // A side test of its own, kept for the kinds; nothing asks it.
  bool PositionIsTrue(AttackableObject* _target, Side _side) override;

  void ApplyDamage(uint32_t, AttackableObject*, float) override {}
  void ExplodeDamage(uint32_t, float, engine::Vector3, AttackableObject*) override {}

  // What the hit does, the kind's own start and its turn to face a step.
  virtual void ApplyTargetDamage() {}
  virtual void Init() {}
  virtual void SetRotion(engine::Vector3 offset) { (void)offset; }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  // The z angle of the placement, in degrees.
  float PlacedAngle() const;
  engine::Ref<AttackableObject> mTargetObj;
  engine::Vector3 mLastPosition{}, mCurrPosition{};
};

// The fire bolt: bursts into area damage where it hits.
class FlyWeapon_Fire : public engine::ComponentOf<FlyWeapon_Fire, FlyWeapon> {
 public:
  static constexpr const char* kTypeName = "FlyWeapon_Fire";
  // The flame: its particle systems are turned to the flight.
  engine::Ref<engine::GameObject> m_FireObj;
  engine::Ref<Effect> m_HitEffect;

  FlyWeapon_Fire() = default;
  FlyWeapon_Fire(const FlyWeapon_Fire&) = default;

  void InitData(int id) override;
  void ApplyTargetDamage() override;
  void Init() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

// The spear: points along its flight and strikes its target like an arrow.
class FlyWeapon_Spear : public engine::ComponentOf<FlyWeapon_Spear, FlyWeapon> {
 public:
  static constexpr const char* kTypeName = "FlyWeapon_Spear";

  FlyWeapon_Spear() = default;
  FlyWeapon_Spear(const FlyWeapon_Spear&) = default;

  void InitData(int id) override;
  void ApplyTargetDamage() override;
  void SetRotion(engine::Vector3 offset) override;
};
