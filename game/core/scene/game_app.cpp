#include "game/core/scene/game_app.h"

#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/register.h"
#include "engine/resources/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/register.h"
#include "game/core/scene/scene_flow_components.h"

namespace GameApp {

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudio();
  engine::RegisterAnim();
  engine::ComponentRegistry::Add<engine::BoxCollider>();
  engine::ComponentRegistry::Add<engine::CharacterController>();
  RegisterSceneFlowComponents();
  engine::Engine::AddFrameHook([] { engine::Tweens::Step(); });
  engine::Tweens::KillAllOnSceneUnload();
}

void Configure(engine::EngineOptions& options) {
  if (options.startScene.empty()) options.startScene = kFirstScene;
}

}  // namespace GameApp
