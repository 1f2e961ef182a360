#pragma once
// The balloon that carries a lifted weapon pick-up or barrel around the upper part of the view;
// of camp Neutral, listed in StageManager::Actors1 where enemy attacks find it. Dead is also its
// free state in the pool.
#include "game/stage/bonus.h"
#include "game/units/base/actor.h"

class BonusBalloon : public engine::ComponentOf<BonusBalloon, Actor> {
 public:
  static constexpr const char* kTypeName = "BonusBalloon";

  enum class BalloonStates { Idle = 0, Move = 1, Leave = 2, GotHit = 3, Dead = 4 };

  BalloonStates States() const { return states; }
  void Initialize(StageManager* _stageManager);
  void Show(engine::Transform* bonusTransform, Bonus* bonus, Bonus::BonusType type);
  void ChangeStatus(BalloonStates state);
  // Back to its free state for reuse, instead of being destroyed.
  void DestroyObj() override;
  void Update() override;

 private:
  BalloonStates states = BalloonStates::Dead;
};
