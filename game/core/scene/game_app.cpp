#include "game/core/scene/game_app.h"

#include "engine/setup/install_rooms.h"
#include "game/core/scene/scene_flow_components.h"

namespace GameApp {

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::InstallRooms();
  RegisterSceneFlowComponents();
}

void Configure(engine::EngineOptions& options) {
  if (options.startScene.empty()) options.startScene = kFirstScene;
}

}  // namespace GameApp
