#pragma once
// The autopilot in the battle. It plays as a player with the keys would: it holds the steering
// keys to keep the aircraft at a useful height near the front of the fight, flies over to the
// crates and barrels it can reach, turns its keys aside from what is thrown or flies at the
// aircraft and from the enemies it would ram unwanted (battle_dodge.h), taps the repair slot of
// every fault, and once the battle has ended presses the end panel's video (the way out that pays
// the most). It only presses keys and buttons; it never writes game state. It is entered with the
// stage number (int), and hands an Autopilot::BattleReport ("won" or "lost") to the BackToMenu
// step once the game has left the battle.
#include <string>

#include "game/autopilot/autopilot.h"
#include "game/autopilot/battle_dodge.h"

class StageManager;
namespace engine {
class Scene;
}

namespace AutopilotSteps {

// The stage manager of `scene` (the battle's), or null.
const StageManager* BattleOf(const engine::Scene* scene);

class Battle final : public Autopilot::AutopilotStatus {
 public:
  explicit Battle(Autopilot& owner) : AutopilotStatus(owner, Autopilot::AutopilotStates::Battle) {}
  const char* Name() const override { return "battle"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override;
  bool Endless() const override { return endless_; }
  std::string EndlessResult() const override;

 private:
  void Steer(const StageManager& battle);
  BattleDodge::Keys Dodge(const StageManager& battle, const BattleDodge::Flight& flight, const BattleDodge::Keys& wanted,
                          uint32_t rammed);
  void Repair(const StageManager& battle);
  void LeaveByEndPanel(const StageManager& battle);
  void Hold(bool left, bool right, bool up, bool down);
  BattleDodge::ThreatReader threats_;
  int stage_ = 0;
  std::string outcome_;
  bool keyDown_ = false;
  bool pressed_ = false;
  bool videoPressed_ = false;
  bool endless_ = false;
  int blocks_ = 0;
  int kills_ = 0;
  int gold_ = 0;
};

}  // namespace AutopilotSteps
