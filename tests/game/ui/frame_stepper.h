#pragma once
// Steps frames the way the game loop does (scenes, routines, tweens, destroys, scene changes),
// with a fixed frame time, for interface tests.
#include "engine/core/dispatcher.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace test_ui {

inline void Frame(float dt = 0.02f) {
  engine::Time::BeginFrame(dt);
  engine::Dispatcher::Main().Drain();
  engine::Resources::Update();
  engine::SceneManager::BeginFrame();
  engine::SceneManager::Update();
  engine::SceneManager::RunRoutines();
  engine::Tweens::Step();
  engine::SceneManager::LateUpdate();
  engine::SceneManager::FlushDestroyed();
  engine::SceneManager::ApplySceneChanges();
  engine::Input::BeginFrame();
}

inline void Seconds(float s, float dt = 0.02f) {
  const int n = static_cast<int>(s / dt + 0.5f);
  for (int i = 0; i < n; ++i) Frame(dt);
}

}  // namespace test_ui
