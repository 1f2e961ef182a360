#pragma once
// The first scene's script: loads "MainScene" in the background with its activation held back,
// shows the progress as a percentage, "加载完成" once the menus are ready, and lets the player in
// with the enter button.
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

class LoadingScene : public engine::ComponentOf<LoadingScene> {
 public:
  static constexpr const char* kTypeName = "LoadingScene";
  static constexpr const char* kMenuScene = "MainScene";
  static constexpr const char* kReadyText = "加载完成";

  LoadingScene() = default;
  LoadingScene(const LoadingScene& o)
      : ComponentOf(o), ProgressText(o.ProgressText), m_EnterButton(o.m_EnterButton), m_NoticeButton(o.m_NoticeButton) {}

  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Button> m_EnterButton;
  engine::Ref<engine::Button> m_NoticeButton;
  std::shared_ptr<engine::AsyncOperation> LoadOperation;
  float ProgressValue = 0;

  engine::Routine LoadSceneAsync();
  void OnEnterClick();
  void OnNoticeClick();
  // The label for a progress value: "50 %", "12.3 %", or the ready text from 0.9 on.
  static std::string ProgressLabel(float progress);

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("ProgressText", ProgressText);
    v.Field("m_EnterButton", m_EnterButton);
    v.Field("m_NoticeButton", m_NoticeButton);
  }
};
