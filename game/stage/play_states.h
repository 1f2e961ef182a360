#pragma once
// The battle states after loading: Play (first entry starts everything; the sweep of objects
// left behind), Tutorial (the stage-1 joystick lesson), Pause (never entered), Finish and Over.
#include "game/stage/stage_manager.h"

class StageManager::PlayStatus : public StageManager::StageManagerStatus {
 public:
  explicit PlayStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Play) {}
  void Enter(std::any param) override;
  void Update() override;
  bool Started() const { return started; }
  // Removes what fell behind the camera from the world lists (every 2 s of real time).
  void Sweep();

 private:
  bool started = false;
  double lastTime = 0;
};

class StageManager::TutorialStatus : public StageManager::StageManagerStatus {
 public:
  explicit TutorialStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Tutorial) {}
  void Enter(std::any param) override;
  void Update() override;
  int CurrentDirection() const { return currentDirection; }

 private:
  void MoveLever(float dt);
  int currentDirection = 0;
  float limitValue = 100;
  float speed = 200;
  engine::Vector3 fingerOffset{70, -70, 0};
};

class StageManager::PauseStatus : public StageManager::StageManagerStatus {
 public:
  explicit PauseStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Pause) {}
};

// The end of the battle, won (Finish) or lost (Over): the end panel, the result sound and the
// level's report.
class StageManager::FinishStatus : public StageManager::StageManagerStatus {
 public:
  explicit FinishStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Finish) {}
  void Enter(std::any param) override;
};

class StageManager::OverStatus : public StageManager::StageManagerStatus {
 public:
  explicit OverStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Over) {}
  void Enter(std::any param) override;
};

// The endless road comes later; until then it only runs the sweep as Play does.
class StageManager::InfiniteStatus : public StageManager::StageManagerStatus {
 public:
  explicit InfiniteStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Infinite) {}
};
