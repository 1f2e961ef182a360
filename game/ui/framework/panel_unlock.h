#pragma once
// The pop-up that announces a unit type a first stage clear has unlocked: the unit's figure and
// its name with the word "unlocked". It consumes the pending unlock, so it announces each once.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_animate_unit.h"

class Panel_Unlock : public engine::ComponentOf<Panel_Unlock, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Unlock";
  static constexpr const char* kAnnouncement = "{0}\n<size=32>unlocked</size>";

  engine::Ref<UIAnimateUnit> m_AnimateUnit;
  engine::Ref<engine::Text> m_CharacterName;
  engine::Ref<engine::Button> m_CloseButton;

  void BeforeShow() override;
  void OnCloseClick() { Hide(0.2f); }
  static std::string Announcement(int characterId);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("m_AnimateUnit", m_AnimateUnit);
    v.Field("m_CharacterName", m_CharacterName);
    v.Field("m_CloseButton", m_CloseButton);
  }
};
