#pragma once
// What the executable (and the tests that run the whole game) set up around the engine: the
// component lists and loaders every scene file needs, the per-frame tween step, the first
// scene, and the autopilot when the run asks for it.
#include <string>

#include "engine/runtime/command_line.h"

class Autopilot;
struct CampaignPlan;

namespace GameApp {

// The first scene of the game: it loads the menus in the background.
inline constexpr const char* kFirstScene = "Loading";
inline constexpr const char* kBattleScene = "Battle";
inline constexpr int kLastStage = 100;

// Registers the engine's and the game's components and loaders, and steps the tweens each
// frame. Runs once per process; later calls do nothing.
void Register();
// Why the command line's --stage cannot be played ("" when it can, or when none was given).
std::string StageProblem(const engine::EngineOptions& options);
// Starts at the first loading scene unless the command line chose another scene; --stage N
// starts battle N directly. Every battle prints its summary line when it ends (a headless
// --stage run then quits). With --autopilot a new autopilot plays the run (one per run: an
// earlier one is dropped); given a campaign, the autopilot plays that campaign.
void Configure(engine::EngineOptions& options, const CampaignPlan* campaign = nullptr);
// This run's autopilot, or nullptr.
Autopilot* autopilot();
// Drops the autopilot of a run that cannot start (its content lacks the first scene): the run's
// error is its only word, with no autopilot result line after it.
void DropAutopilot();

}  // namespace GameApp
