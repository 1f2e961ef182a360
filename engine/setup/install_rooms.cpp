/*
 * Registers the engine's components, hooks tween stepping into the frame loop and, on request,
 * connects sound to the device.
 */
#include "engine/setup/install_rooms.h"

#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/render/register.h"
#include "engine/resources/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/register.h"

namespace engine {

void InstallRooms() {
  static bool installed = false;
  if (installed) return;
  // A repeated call must not add a second frame hook, which would step the tweens twice a frame.
  installed = true;
  RegisterRenderComponents();
  RegisterUIComponents();
  RegisterAudio();
  RegisterAnim();
  ComponentRegistry::Add<BoxCollider>();
  ComponentRegistry::Add<CharacterController>();
  Engine::AddFrameHook([] { Tweens::Step(); });
  Tweens::KillAllOnSceneUnload();
}

bool UseDeviceAudio() {
  if (!Audio::UseMixer()) return false;
  // Added only after UseMixer succeeds, so a failed start leaves no shutdown hook.
  Engine::AddQuitHook([] { Audio::Shutdown(); });
  return true;
}

}  // namespace engine
