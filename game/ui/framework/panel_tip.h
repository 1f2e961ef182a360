#pragma once
// The menus' one message box. The message text is the first child of the pop-up's first child.
#include <string>

#include "game/ui/framework/fade_ui.h"

class Panel_Tip : public engine::ComponentOf<Panel_Tip, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Tip";

  std::string txt_Notice;

  void SetNotice(const std::string& txt) { txt_Notice = txt; }
  void BeforeShow() override;
  // The close button: the pop-up goes at once, without a fade or hooks.
  void OnCloseClick() { Deactivate(); }

  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("m_CloseButton", m_CloseButton);
  }
  void Awake() override;

  engine::Ref<engine::GameObject> m_CloseButton;
};
