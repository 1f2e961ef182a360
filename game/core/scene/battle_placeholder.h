#pragma once
// Stands in for the battle until the battle scene exists: it names the chosen stage and its exit
// button leaves through "AfterBattle", as a finished battle does.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

class BattlePlaceholder : public engine::ComponentOf<BattlePlaceholder> {
 public:
  static constexpr const char* kTypeName = "BattlePlaceholder";
  static constexpr const char* kExitScene = "AfterBattle";

  engine::Ref<engine::Text> m_StageLabel;
  engine::Ref<engine::Button> m_ExitButton;

  void Start() override;
  void OnExitClick();
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_StageLabel", m_StageLabel);
    v.Field("m_ExitButton", m_ExitButton);
  }
};
