#pragma once
// A pick-up: gold rises out of a killed enemy and homes in on the aircraft; weapon pick-ups and
// barrels fall to the ground, where a soldier throws one up to a balloon and the aircraft
// collects it. Loot comes from the pool and goes back to it when spent (Unused); pick-ups placed
// by spawn groups are destroyed when spent.
#include <any>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class Actor;
class BattleWorld;
class BonusBalloon;

class Bonus : public engine::ComponentOf<Bonus> {
 public:
  static constexpr const char* kTypeName = "Bonus";

  enum class BonusType { Gold = 0, Weapon = 1, Barrel = 2 };
  enum class BonusStates { Animating = 0, Attracting = 1, Throwing = 2, Rising = 3, Idle = 4, CreateBalloon = 5, Unused = 6 };

  BonusType m_BonusType = BonusType::Gold;
  int m_ItemId = 0;
  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);  // the ground a falling pick-up lands on
  float m_Speed = 60;
  float m_Amount = 0;
  int m_WeaponType = 0;
  float m_Radius = 2;
  float m_Height = 3;
  engine::ClipRef m_AbsorbAudio;  // played on collection
  float m_AbsorbVolume = 1;

  int Id() const { return m_ItemId; }
  BonusType Type() const { return m_BonusType; }
  float Radius() const { return m_Radius; }
  BonusStates States() const { return states; }
  bool Reusable() const { return reusable; }

  void Initialize(BattleWorld* _stageManager);
  // Loot launch from a killed unit.
  void Show(engine::Vector3 position, float _angle, BattleWorld* _stageManager);
  // Start of a pick-up placed by a spawn group (a placed gold pick-up is destroyed at once).
  void Show(BattleWorld* _stageManager);
  bool IsSoldierCollided(float minx, float miny, float maxx, float maxy) const;
  bool IsPlaneCollided(float minx, float miny, float maxx, float maxy) const;
  bool Pick(Actor* actor);
  void Absorb();
  void DoEffect(std::any param = {});
  void Abandon();
  // The carrying balloon was shot down: the pick-up falls again from rest.
  void Down();
  // Takes a balloon from the pool and hangs under it; false when the pool has none.
  bool CreateBalloon();
  BonusBalloon* Balloon() const;
  std::optional<engine::RaycastHit> IsGrounded(engine::Vector3 startPoint, engine::Vector3 endPoint) const;
  void ChangeStatus(BonusStates state, std::any param = {});

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Spend();
  // One flight step under gravity; true when it landed (the landing test runs unless rising).
  bool Fly(bool landingTest);
  BattleWorld* stageManager = nullptr;
  engine::Ref<BonusBalloon> mBonusBalloon;
  BonusStates states = BonusStates::Unused;
  engine::Vector3 velocity{};
  bool reusable = false;
};
