#include "game/core/scene/game_app.h"

#include <memory>

#include "engine/setup/install_rooms.h"
#include "game/core/autopilot/autopilot.h"
#include "game/core/scene/scene_flow_components.h"
#include "game/stage/battle_components.h"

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

void Configure(engine::EngineOptions& options) {
  if (options.startScene.empty()) options.startScene = kFirstScene;
  gAutopilot.reset();
  if (options.autopilot) gAutopilot = std::make_unique<Autopilot>();
}

Autopilot* autopilot() { return gAutopilot.get(); }

}  // namespace GameApp
