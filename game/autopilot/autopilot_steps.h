#pragma once
// The autopilot's steps on the menus' side of the road, and the watch over the battle step
// (the battle is flown by battle_pilot.h).
#include "game/autopilot/autopilot.h"
#include "game/autopilot/battle_pilot.h"

class StageManager;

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

// The battle as the battle pilot flies it, watched: how a lost battle ended (the time ran out,
// or the aircraft was destroyed) for the result line, and the battle's screens for the road.
// Flown idle, the pilot is not asked until the battle has ended: no steering, no repairs. Only a
// lesson that holds the battle until the stick moves gets a tap, or the battle would never start.
class WatchedBattle final : public Autopilot::AutopilotStatus {
 public:
  // The play under way is shown on the road this long after it starts (the view has settled).
  static constexpr int kPlayShownAfter = 60;

  explicit WatchedBattle(Autopilot& owner) : AutopilotStatus(owner, States::Battle), pilot_(owner) {}
  const char* Name() const override { return pilot_.Name(); }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override { return pilot_.Waiting(); }
  bool Endless() const override { return pilot_.Endless(); }
  std::string EndlessResult() const override { return pilot_.EndlessResult(); }

 private:
  void Watch(const StageManager& battle);
  // Flown idle: true when the pilot has nothing to do this frame.
  bool IdleHolds(const StageManager& battle);

  Battle pilot_;
  bool lessonShown_ = false;
  int playFrames_ = 0;
  bool tapDown_ = false;
};

// After the battle: the way back through "AfterBattle" to the main menu (the title for a player
// who has cleared no stage), which ends the road once it has faded in; a campaign goes on from there (spending, then the next stage or a retry)
// until it is won or a stage is lost on every attempt. Enter takes the battle's
// Autopilot::BattleReport.
class BackToMenu final : public Autopilot::AutopilotStatus {
 public:
  explicit BackToMenu(Autopilot& owner) : AutopilotStatus(owner, States::BackToMenu) {}
  const char* Name() const override { return "back to the menus"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override { return "the main menu (or the title), faded in"; }

 private:
  // Frames the menu scene takes to start its screens.
  static constexpr int kMenuStartFrames = 2;
  void CampaignGoesOn();
  Autopilot::BattleReport report_;
  int framesOnMenu_ = 0;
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
