#include "game/stage/bonus_balloon.h"

#include "engine/scene/game_object.h"

// stand-in: the balloon's flight, hits and fall come later; it holds its pick-up until removed.
void BonusBalloon::Initialize(StageManager* _stageManager) {
  stageManager = _stageManager;
  side = Side::Neutral;
}

void BonusBalloon::Show(engine::Transform* bonusTransform, Bonus* bonus, Bonus::BonusType type) {
  (void)bonus, (void)type;
  if (bonusTransform) bonusTransform->SetParent(&gameObject()->transform(), true);
  dead = false;
  gameObject()->SetActive(true);
  ChangeStatus(BalloonStates::Move);
}

void BonusBalloon::ChangeStatus(BalloonStates state) {
  states = state;
  if (state == BalloonStates::Dead) dead = true;
}

void BonusBalloon::DestroyObj() {
  ChangeStatus(BalloonStates::Dead);
  gameObject()->SetActive(false);
}

void BonusBalloon::Update() {}
