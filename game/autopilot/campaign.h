#pragma once
// The campaign the autopilot plays (--campaign): stage after stage of a range, each retried after
// spending until it is won or has been lost three times. It keeps the run's record (one line per
// battle, a summary, a CSV) and the run's wall clock: the clock is set to a fixed morning when the
// campaign is made and moves on by each battle's game time and a short break in the menus, and a
// player who has flown a day's battles comes back the next morning (the soldiers' idle gold runs
// overnight and the day's timed offers begin again), so the offers come due as they would for a
// player, and a seeded campaign repeats exactly.
//
// It decides only what comes next; the steps press the buttons.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/autopilot/campaign_report.h"

struct CampaignPlan {
  static constexpr int kAttempts = 3;
  int first = 1, last = 100;
  std::filesystem::path csv;  // empty: no CSV
};

class Campaign {
 public:
  // Seconds a player spends in the menus between two battles, on the wall clock.
  static constexpr double kMenuBreakSeconds = 60;
  // Battles a player flies in a day before stopping until the next morning.
  static constexpr int kBattlesADay = 10;

  explicit Campaign(CampaignPlan plan);

  const CampaignPlan& plan() const { return plan_; }
  // The stage to play next, and which attempt at it that is.
  int stage() const { return stage_; }
  int attempt() const { return attempt_; }
  // Why the next stage cannot be started from the chapter map ("" when it can).
  std::string StageProblem() const;

  // What the steps report.
  void OnBattleStarted(int stage);
  void OnBattleEnded(double seconds, int kills);
  enum class Next { Spend, Won, Failed };
  // Back on the main menu after a battle that ended `outcome` ("won", "lost", "left"): records the
  // battle's line (printed, and the CSV rewritten) and moves on.
  Next OnBackOnMenu(const std::string& outcome);

  const CampaignReport& report() const { return report_; }
  // The gold the last won battle brought (stored digits; "0" before the first).
  std::string LastIncome() const;
  double WallSeconds() const;
  std::string Summary() const;
  std::vector<int> LostForGood() const { return lostForGood_; }

  // The player's squad power: each owned soldier's health times attack at its level, summed, over
  // a hundred. A rough figure to see the squad grow against the stages.
  static long long SquadPower();

 private:
  CampaignPlan plan_;
  int stage_;
  int attempt_ = 1;
  CampaignBattle current_;
  bool inBattle_ = false;
  int day_ = 0, battlesToday_ = 0;
  CampaignReport report_;
  std::vector<int> lostForGood_;
  std::chrono::steady_clock::time_point started_;
};
