#pragma once
// The pause overlay: freezes time while it shows; resume lets time run again, exit leaves the
// battle through "AfterBattle" without a reward.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

class StageManager;

class PausePanel : public engine::ComponentOf<PausePanel> {
 public:
  static constexpr const char* kTypeName = "PausePanel";
  static constexpr const char* kExitScene = "AfterBattle";

  engine::Ref<engine::Button> m_ResumeButton;
  engine::Ref<engine::Button> m_ExitButton;
  engine::Ref<engine::Text> m_StageName;
  engine::Ref<engine::Text> m_StageInfo;

  void Show();
  void OnResumeClick();
  void OnExitClick();
  bool Showing() const { return showing; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool showing = false;
};
