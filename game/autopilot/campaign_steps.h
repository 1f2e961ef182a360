#pragma once
// The autopilot's steps between battles: spending the gold through the menus (campaign only) and
// starting a stage from the chapter map and its card.
#include <set>
#include <string>

#include "game/autopilot/autopilot.h"
#include "game/autopilot/campaign_planner.h"
#include "game/autopilot/menu_moves.h"

namespace AutopilotSteps {

// On the main menu: closes what pops up (an unlock, a tip, the reborn screen, whose heal it
// takes), then makes purchase after purchase as the planner chooses, on the merge board, in the
// hangar and on the home page's offers, until nothing more is worth buying; then the chapter map.
class Spend final : public Autopilot::AutopilotStatus {
 public:
  // Purchases in one visit, at most (a guard against a purchase the screens keep refusing).
  static constexpr int kMaxPurchases = 80;

  explicit Spend(Autopilot& owner) : AutopilotStatus(owner, Autopilot::AutopilotStates::Spend) {}
  const char* Name() const override { return "spending"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override;

 private:
  void Plan(const Purchase& p);
  void Judge(MenuMoves::Result result);
  void Leave();

  MenuMoves moves_;
  std::set<Purchase::Kind> refused_;
  Purchase pending_;
  std::string before_;
  std::string visitGold_;  // the gold at the visit's first choice
  int purchases_ = 0;
  bool looked_ = false;
};

// From the main menu to the battle of the stage it is entered with (int): the chapter map, the
// stage's chapter, its icon and the card's start. One press at a time, each chosen from what the
// map shows, so a map that opens on another chapter's page is walked back first.
class ChooseStage final : public Autopilot::AutopilotStatus {
 public:
  // Presses on the way, at most.
  static constexpr int kMaxPresses = 12;

  explicit ChooseStage(Autopilot& owner) : AutopilotStatus(owner, Autopilot::AutopilotStates::ChooseStage) {}
  const char* Name() const override { return "chapter map"; }
  void Enter(std::any param) override;
  void Update() override;
  std::string Waiting() const override;

 private:
  MenuMoves moves_;
  int stage_ = 0;
  int presses_ = 0;
  bool started_ = false;
};

}  // namespace AutopilotSteps
