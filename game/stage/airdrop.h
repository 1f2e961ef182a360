#pragma once
// A supply crate that parachutes down and gives a buff to the unit of the right camp that
// reaches it. It comes from the pool and goes back to it when spent (Unused).
#include <any>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/units/base/buff.h"

class Actor;
class StageManager;

class Airdrop : public engine::ComponentOf<Airdrop> {
 public:
  static constexpr const char* kTypeName = "Airdrop";

  enum class AirdropStates { Open = 0, Fall = 1, Land = 2, Idle = 3, Unused = 4 };
  enum class PickTargets { Soldiers = 0, Enemies = 1, All = 2 };

  int m_ItemId = 0;
  float m_DropSpeed = 10;
  PickTargets m_PickTarget = PickTargets::Soldiers;
  float m_Radius = 3;
  float m_Height = 4;
  BuffTypes m_BuffType = BuffTypes::Unknown;
  BuffTargets m_BuffTarget = BuffTargets::Player;
  HandleRepetitionPatterns m_HandleRepetitionPattern = HandleRepetitionPatterns::Refresh;
  float m_Amount = 0;
  float m_Duration = 0;
  int m_EffectRadius = 0;

  int Id() const { return m_ItemId; }
  float Radius() const { return m_Radius; }
  PickTargets PickTarget() const { return m_PickTarget; }
  AirdropStates States() const { return states; }

  void Initialize(StageManager* _stageManager);
  void Show(engine::Vector3 position);
  bool IsCollided(float minx, float miny, float maxx, float maxy) const;
  // The crate is taken by `actor`: its buff goes out by m_BuffTarget, once; a spent crate gives nothing.
  void DoEffect(Actor* actor);
  void Abandon();
  void ChangeStatus(AirdropStates state, std::any param = {});

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  StageManager* stageManager = nullptr;
  AirdropStates states = AirdropStates::Unused;
};
