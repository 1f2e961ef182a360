/*
 * Drives a background load that the player releases: the routine refreshes the label once a frame,
 * while OnEnterClick shares LoadOperation with it and lifts the hold on activation.
 */
#include "game/core/scene/loading_scene.h"

#include <cstdio>

#include "engine/core/log.h"

void LoadingScene::Start() {
  if (engine::Button* enter = m_EnterButton.Get()) enter->onClick.AddListener([this] { OnEnterClick(); });
  if (engine::Button* notice = m_NoticeButton.Get()) notice->onClick.AddListener([this] { OnNoticeClick(); });
  StartRoutine(LoadSceneAsync());
}

std::string LoadingScene::ProgressLabel(float progress) {
  const float value = progress < 0.9f ? progress : 1.0f;
  if (value >= 0.9f) return kReadyText;
  char text[32];
  // %.7g drops trailing zeros, so 0.5 prints as "50 %" rather than "50.00000 %".
  std::snprintf(text, sizeof text, "%.7g %%", static_cast<double>(value * 100.0f));
  return text;
}

engine::Routine LoadingScene::LoadSceneAsync() {
  LoadOperation = engine::SceneManager::LoadSceneAsync(kMenuScene);
  LoadOperation->allowSceneActivation = false;
  while (!LoadOperation->isDone()) {
    const float progress = LoadOperation->progress();
    ProgressValue = progress < 0.9f ? progress : 1.0f;
    if (engine::Text* label = ProgressText.Get()) label->text = ProgressLabel(progress);
    co_await engine::NextFrame();
  }
}

void LoadingScene::OnEnterClick() {
  // There is no operation before the routine has begun the load. Progress is not checked, so a
  // click during loading already permits activation.
  if (LoadOperation) LoadOperation->allowSceneActivation = true;
}

void LoadingScene::OnNoticeClick() { engine::Log::Info("Open Notice"); }
