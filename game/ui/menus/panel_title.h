#pragma once
// The title screen, shown on the first menu visit of a process. Its play button starts stage 1
// at once for a player who has cleared nothing yet, else opens the main menu.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/framework/fade_ui.h"

class Panel_Title : public engine::ComponentOf<Panel_Title, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Title";
  static constexpr const char* kNoticeText = "Thank you for playing our game, we will make it better.";
  static constexpr const char* kBattleScene = "Battle";

  engine::Ref<engine::GameObject> m_ArrowLeft, m_ArrowRight;
  float arrowOffset = 10;
  engine::Ref<engine::Button> m_PlayButton, m_NoticeButton;

  void OnTitlePlayClick();
  void OnTitleNoticeClick();

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("m_ArrowLeft", m_ArrowLeft);
    v.Field("m_ArrowRight", m_ArrowRight);
    v.Field("m_PlayButton", m_PlayButton);
    v.Field("m_NoticeButton", m_NoticeButton);
  }
};
