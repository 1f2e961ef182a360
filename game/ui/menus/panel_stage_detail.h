#pragma once
// The stage card over the chapter map: the stage's name and description, a row of the stage's
// enemy heads (each with the summed level of the stage effects that strengthen it) and the start
// button. An enemy head turns the card to the enemy side: the enemy's figure, its name and the
// stage effects that apply to it.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "game/data/tables/config_data.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_animate_unit.h"

class Panel_StageDetail;

class Panel_StageEnemy : public engine::ComponentOf<Panel_StageEnemy, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_StageEnemy";

  engine::Ref<engine::Text> m_EnemyName, m_AttributesCountLabel;
  // Its children are the effect rows; in each the third child's text is the effect's name and
  // the fourth child's text its level.
  engine::Ref<engine::GameObject> m_GroupTransform;
  engine::Ref<UIAnimateUnit> CurrentUnit;
  int currEnemyId = 0;

  void Init(int enemyId, const ConfigData::关卡Data& data);
  void OnCloseBtnClick() {}
  void VisitFields(engine::FieldVisitor& v) override;
};

class Panel_StageEnemyHead : public engine::ComponentOf<Panel_StageEnemyHead> {
 public:
  static constexpr const char* kTypeName = "Panel_StageEnemyHead";

  engine::Ref<engine::Image> m_EnemyImg;
  engine::Ref<engine::Text> m_AttributeCountLable;
  // Head pictures by sprite path, in the order of Helper::GetEnemyHeadIndex.
  std::vector<std::string> m_Sprites;

  int ConfigId = 0;
  const ConfigData::关卡Data* ConfigData = nullptr;
  engine::Ref<Panel_StageDetail> PanelDetail;

  void Show(int cfgId, const ConfigData::关卡Data& cfgData, int count, Panel_StageDetail* detail);
  void OnShowInfoBtnClick();
  void VisitFields(engine::FieldVisitor& v) override;
};

class Panel_StageDetail : public engine::ComponentOf<Panel_StageDetail, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_StageDetail";
  static constexpr float kHeadWidth = 200;

  engine::Ref<engine::Text> m_StageName, m_StageTitle, m_StageDesp;
  engine::Ref<engine::GameObject> m_StageInfo;
  engine::Ref<Panel_StageEnemy> m_EnemyDetail;
  engine::Ref<engine::GameObject> m_Btn_EnemyClose;
  engine::Ref<engine::ScrollRect> m_ScrollContent;
  engine::Ref<engine::GameObject> m_EnemyHeadPrefab;
  engine::Ref<engine::Button> m_StartButton, m_ExitButton, m_EnemyCloseButton;

  int StageId = 0;

  void ShowStage(int stageId);
  void ShowEnemy(int configId, const ConfigData::关卡Data& data);
  void ShowStageDetail();
  void HideEnemy();
  // Starts the stage shown when it is open: remembers it and the gold, and loads the battle.
  void OnStartClick();
  void OnExitClick();
  static int GetAttributeCount(int enemyId, const ConfigData::关卡Data& data);
  std::vector<Panel_StageEnemyHead*> Heads() const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;
};
