#pragma once
// The autopilot in the battle. Until the battle exists the battle scene is a placeholder, and
// this step only presses its exit button; the real pilot (steering the aircraft through the
// joystick until the stage ends) replaces it here, with the same ends: it is entered with the
// stage number (int), and hands an Autopilot::BattleReport to the BackToMenu step once the game
// has left the battle.
#include "game/core/autopilot/autopilot.h"

namespace AutopilotSteps {

class Battle final : public Autopilot::AutopilotStatus {
 public:
  explicit Battle(Autopilot& owner) : AutopilotStatus(owner, Autopilot::AutopilotStates::Battle) {}
  const char* Name() const override { return "battle"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override;

 private:
  int stage_ = 0;
  bool pressed_ = false;
};

}  // namespace AutopilotSteps
