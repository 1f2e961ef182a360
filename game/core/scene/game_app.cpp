#include "game/core/scene/game_app.h"

#include <cstdio>
#include <memory>

#include "engine/resources/resources.h"
#include "engine/runtime/engine.h"
#include "engine/setup/install_rooms.h"
#include "engine/time/time.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/campaign.h"
#include "game/core/language.h"
#include "game/core/scene/scene_flow_components.h"
#include "game/data/save/player_data.h"
#include "game/stage/battle_components.h"
#include "game/stage/stage_manager.h"

namespace GameApp {

namespace {
std::unique_ptr<Autopilot> gAutopilot;
}  // namespace

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::InstallRooms();
  RegisterSceneFlowComponents();
  RegisterBattleComponents();
}

std::string StageProblem(const engine::EngineOptions& options) {
  if (!options.stage) return {};
  const int stage = *options.stage;
  if (stage > kLastStage)
    return "--stage wants a stage from 1 to " + std::to_string(kLastStage) + ", got " + std::to_string(stage);
  return {};
}

void Configure(engine::EngineOptions& options, const CampaignPlan* campaign) {
  // The text table is content like the rest: read from the run's content root (--content), and
  // read again for a run that may have another.
  Language::Reset();
  Language::SetTextLoader([](const std::string& path) { return engine::Resources::LoadText(path); });
  if (options.startScene.empty()) options.startScene = kFirstScene;
  const bool directBattle = options.stage && StageProblem(options).empty();
  if (directBattle) {
    options.startScene = kBattleScene;
    PlayerData::CurrStageLv = *options.stage;
  }
  // Every battle's end is one line on standard output; a headless battle started on its own has
  // nobody to press the end panel's buttons, so the run ends there, in order.
  const bool quitAtEnd = directBattle && options.headless && !options.autopilot;
  StageManager::OnBattleEnded = [quitAtEnd](const StageManager::BattleSummary& s) {
    std::printf("%s\n", s.Line().c_str());
    std::fflush(stdout);
    if (gAutopilot && gAutopilot->campaign()) gAutopilot->campaign()->OnBattleEnded(s.seconds, s.kills);
    if (quitAtEnd) engine::Engine::RequestQuit();
  };
  gAutopilot.reset();
  if (options.autopilot)
    gAutopilot = std::make_unique<Autopilot>(Autopilot::kFrameCap, campaign ? std::make_unique<Campaign>(*campaign) : nullptr);
  if (gAutopilot && directBattle) gAutopilot->ChangeStatus(Autopilot::AutopilotStates::Battle, *options.stage);
}

Autopilot* autopilot() { return gAutopilot.get(); }

void DropAutopilot() { gAutopilot.reset(); }

}  // namespace GameApp
