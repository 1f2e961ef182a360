#pragma once
// The autopilot's steps on the menus' side of the road. The battle step is in battle_pilot.h.
#include "game/core/autopilot/autopilot.h"

namespace AutopilotSteps {

using States = Autopilot::AutopilotStates;

// The loading scene: waits until the menus are ready and Enter can be pressed, presses it, and
// goes on once the menu scene is there.
class EnterGame final : public Autopilot::AutopilotStatus {
 public:
  explicit EnterGame(Autopilot& owner) : AutopilotStatus(owner, States::EnterGame) {}
  const char* Name() const override { return "loading"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override;

 private:
  bool pressed_ = false;
};

// The title: presses play once the title has faded in; the battle scene takes over from there.
// A player who has cleared a stage gets the main menu instead: a campaign spends there first,
// and the next stage is started from the chapter map.
class StartStage final : public Autopilot::AutopilotStatus {
 public:
  explicit StartStage(Autopilot& owner) : AutopilotStatus(owner, States::StartStage) {}
  const char* Name() const override { return "title"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override;

 private:
  bool pressed_ = false;
};

// After the battle: the way back through "AfterBattle" to the main menu, which ends the road
// once it has faded in; a campaign goes on from there (spending, then the next stage or a retry)
// until it is won or a stage is lost on every attempt. Enter takes the battle's
// Autopilot::BattleReport.
class BackToMenu final : public Autopilot::AutopilotStatus {
 public:
  explicit BackToMenu(Autopilot& owner) : AutopilotStatus(owner, States::BackToMenu) {}
  const char* Name() const override { return "back to the menus"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override { return "the main menu"; }

 private:
  void CampaignGoesOn();
  Autopilot::BattleReport report_;
};

// The road's end: nothing more to do while the run quits.
class Done final : public Autopilot::AutopilotStatus {
 public:
  explicit Done(Autopilot& owner) : AutopilotStatus(owner, States::Done) {}
  const char* Name() const override { return "done"; }
  void Update() override {}
  std::string Waiting() const override { return "the quit"; }
};

}  // namespace AutopilotSteps
