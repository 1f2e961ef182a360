#pragma once
// The end-of-battle panel: victory or defeat by the battle's state when it is shown, the kills
// and the gold, and the way out of the battle.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

class StageManager;

class BattleEndPanel : public engine::ComponentOf<BattleEndPanel> {
 public:
  static constexpr const char* kTypeName = "BattleEndPanel";
  static constexpr const char* kExitScene = "AfterBattle";

  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Text> m_Summary;
  engine::Ref<engine::Button> m_QuitButton;

  void Show(StageManager* _stageManager);
  void ShowPanel();
  void OnQuitBtnClick();
  bool Shown() const { return shown; }
  bool Victory() const { return victory; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  StageManager* stageManager = nullptr;
  bool shown = false;
  bool victory = false;
  bool quitting = false;
};
