/*
 * Keeps the record and the simulated calendar of a run of battles, and answers which stage comes
 * next. A battle passes through OnBattleStarted, OnBattleEnded and OnBackOnMenu in that order,
 * filling current_ until the last one adds it to the report. inBattle_ ties the three together: an
 * end or a return without a start changes nothing.
 */
#include "game/autopilot/campaign.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/aircraft/plane.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"

namespace {

// The wall clock's start: a Monday morning, far from midnight, so the first day's offers all run.
constexpr engine::LocalDate kStartDate{2027, 1, 4, 8, 0, 0};

// The digits come out reversed from the account's own order, so LastIncome turns them round again
// before subtracting.
std::string GoldDigits() {
  const std::string digits = Helper::ReverseNumber(PlayerData::Account.Gold);
  return digits.empty() ? "0" : digits;
}

// Saved levels count from zero; 0 here means the chosen aircraft is not among the owned ones.
int PlaneLevel() {
  const PlayerDataClass::Plane* plane = PlayerData::Planes.Items.Find(PlayerData::Battle.PlaneId);
  return plane ? plane->level + 1 : 0;
}

// The aircraft's health left in the battle now showing, in percent.
int PlaneHealthLeft() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const StageManager* battle = scene ? scene->FindObjectOfType<StageManager>() : nullptr;
  const Plane* plane = battle ? battle->GetPlane() : nullptr;
  if (!plane || plane->maxHp <= 0) return 0;
  return static_cast<int>(std::lround(100 * std::clamp(plane->currentHp / plane->maxHp, 0.0f, 1.0f)));
}

void Print(const std::string& line) {
  engine::Log::Info(line);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

// stage_ may read plan_.first only because plan_ is declared before it in the class.
Campaign::Campaign(CampaignPlan plan) : plan_(std::move(plan)), stage_(plan_.first), started_(std::chrono::steady_clock::now()) {
  engine::Clock::SetFixed(engine::Clock::FromDate(kStartDate));
}

// With StageLv 4, stage 5 and any below it pass and stage 6 is refused.
std::string Campaign::StageProblem() const {
  const int open = PlayerData::Account.StageLv + 1;
  if (stage_ > open)
    return "stage " + std::to_string(stage_) + " is not open yet (cleared up to " +
           std::to_string(PlayerData::Account.StageLv) + ")";
  return {};
}

// Soldiers without a table row are left out. Health 200 and attack 30 at saved level 1 give 200 *
// 30 * 2 / 100 = 120.
long long Campaign::SquadPower() {
  double power = 0;
  for (const auto& [uid, actor] : PlayerData::Actors.Items) {
    (void)uid;
    const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(static_cast<int>(actor.CfgId));
    if (row) power += static_cast<double>(row->生命值) * row->攻击力 * (actor.Level + 1);
  }
  return static_cast<long long>(power / 100);
}

void Campaign::OnBattleStarted(int stage) {
  current_ = CampaignBattle{};
  current_.stage = stage;
  current_.attempt = attempt_;
  current_.goldBefore = GoldDigits();
  current_.power = SquadPower();
  current_.planeLevel = PlaneLevel();
  inBattle_ = true;
}

// Call it once per battle and while the battle scene is still active: the health is read from that
// scene, and a second call would move the clock on again.
void Campaign::OnBattleEnded(double seconds, int kills) {
  if (!inBattle_) return;
  current_.seconds = seconds;
  current_.kills = kills;
  current_.health = PlaneHealthLeft();
  // The player's own time passes with the battle.
  engine::Clock::AdvanceSeconds(seconds);
}

Campaign::Next Campaign::OnBackOnMenu(const std::string& outcome) {
  if (!inBattle_) return Next::Spend;
  inBattle_ = false;
  current_.result = outcome;
  current_.goldAfter = GoldDigits();
  report_.Add(current_);
  Print(CampaignReport::Line(current_));
  if (!plan_.csv.empty()) report_.WriteCsv(plan_.csv);
  // Nine battles are each followed by a short break; the tenth jumps to the next day's 08:00,
  // counted from the start date so that battle lengths never shift the morning.
  if (++battlesToday_ < kBattlesADay) {
    engine::Clock::AdvanceSeconds(kMenuBreakSeconds);
  } else {
    battlesToday_ = 0;
    engine::Clock::SetFixed(engine::Clock::FromDate(kStartDate) + ++day_ * engine::Clock::kTicksPerDay);
  }

  if (outcome == "won") {
    if (stage_ >= plan_.last) return Next::Won;
    ++stage_;
    attempt_ = 1;
    return Next::Spend;
  }
  // Any outcome but "won" uses up an attempt, "left" included.
  if (attempt_ >= CampaignPlan::kAttempts) {
    lostForGood_.push_back(stage_);
    return Next::Failed;
  }
  ++attempt_;
  return Next::Spend;
}

// Gold before is taken at the battle's start, so spending in the menus does not lower the figure.
std::string Campaign::LastIncome() const {
  const auto& battles = report_.battles();
  for (auto b = battles.rbegin(); b != battles.rend(); ++b)
    if (b->result == "won") return Helper::Sub(Helper::Reverse(b->goldAfter), Helper::Reverse(b->goldBefore));
  return "0";
}

// Real elapsed time, untouched by the game clock set above.
double Campaign::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

std::string Campaign::Summary() const { return report_.Summary(WallSeconds(), lostForGood_); }
