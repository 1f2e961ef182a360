/*
 * Keeps one carrier object for the process-wide queue; Enqueue goes straight to the engine's
 * dispatcher and needs no carrier.
 */
#include "game/core/services/main_thread_dispatcher.h"

#include "engine/core/dispatcher.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

MainThreadDispatcher& MainThreadDispatcher::Init() {
  if (instance) return *instance;
  engine::GameObject* go = engine::GameObject::Create("MainThreadDispatcher");
  instance = go->AddComponent<MainThreadDispatcher>();
  engine::SceneManager::DontDestroyOnLoad(go);
  return *instance;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) { engine::Dispatcher::Main().Enqueue(std::move(action)); }

void MainThreadDispatcher::OnDestroy() {
  // Only the registered carrier clears the pointer, after which Init can make a new one.
  if (instance == this) instance = nullptr;
}
