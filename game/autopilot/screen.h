#pragma once
// What the autopilot's steps look at on the screen: the scene shown and its interface objects.
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace AutopilotScreen {

inline bool In(const char* scene) {
  const engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == scene;
}

// The first object of type T in the scene shown (also an inactive one when asked), or null.
template <class T>
T* Find(bool includeInactive = false) {
  const engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->FindObjectOfType<T>(includeInactive) : nullptr;
}

// Whether a screen (a component on its root) is shown.
template <class T>
bool Shown(const T* screen) {
  return screen && screen->gameObject()->activeInHierarchy();
}

}  // namespace AutopilotScreen
