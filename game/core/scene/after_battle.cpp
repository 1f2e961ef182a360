/*
 * Runs the way out of a battle as one routine: unloading and silencing come before the co_await,
 * the menu load only after it resumes.
 */
#include "game/core/scene/after_battle.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "game/core/sound/audio_manager.h"

engine::Routine AfterBattle::Passage() {
  const size_t freed = engine::Resources::UnloadUnused();
  engine::Log::Info("AfterBattle: freed " + std::to_string(freed) + " unused resources");
  AudioManager::Instance().StopAllSound();
  co_await engine::NextFrame();
  engine::SceneManager::LoadScene(kMenuScene);
}
