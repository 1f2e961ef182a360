#pragma once
// The pause overlay: it stops game time while it shows (nothing else lets time run again until
// its resume), shows the stage's name and description and a row of enemy heads, one per enemy
// kind of the stage with the summed level of the stage's effects on that kind; a head opens the
// enemy card. Resume lets time run; exit leaves the battle through "AfterBattle" with no reward.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "game/data/tables/config_data.h"

class StageManager;
class EnemyInfoPanel;

class PausePanel : public engine::ComponentOf<PausePanel> {
 public:
  static constexpr const char* kTypeName = "PausePanel";
  static constexpr const char* kExitScene = "AfterBattle";
  static constexpr float kHeadWidth = 200;
  static constexpr float kFixedRowWidth = 1650;
  static constexpr size_t kFixedRowKinds = 8;

  engine::Ref<StageManager> m_StageManager;
  engine::Ref<engine::Text> m_StageLabel, m_StageTitle;
  engine::Ref<engine::Button> m_ResumeBtn, m_ExitBtn;
  engine::Ref<engine::GameObject> m_EnemiesParent;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
  engine::Ref<engine::GameObject> m_EnemyHeadPrefab;  // an inactive head in the scene, copied per kind
  engine::Ref<engine::GameObject> m_StageInfoPanel;
  engine::Ref<EnemyInfoPanel> m_EnemyInfoPanel;

  void Show();
  void Hide();
  void OnResumeBtnClick();
  void OnExitBtnClick();
  // The row of heads, built once per battle (the stage row's 敌人兵种 "0" has none).
  void ShowEnemyHeads(const ConfigData::关卡Data& row);
  void ShowStageInfoPanel();
  void ShowEnemyInfoPanel(int enemyId, const ConfigData::关卡Data& data, PausePanel* pausePanel);
  // The summed level of the stage's effects on one enemy kind.
  static int GetAttributeCount(int enemyId, const ConfigData::关卡Data& data);

  bool Showing() const { return showing; }
  void ClickSound();

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void BuildHeads(const ConfigData::关卡Data& row);
  StageManager* Stage() const;
  bool showing = false;
  bool wired = false;
};

// One enemy kind's head in the pause overlay.
class EnemyHead : public engine::ComponentOf<EnemyHead> {
 public:
  static constexpr const char* kTypeName = "EnemyHead";

  engine::Ref<engine::Image> m_EnemyImg;
  engine::Ref<engine::Text> m_AttributeCountLable;
  std::vector<std::string> m_Sprites;                   // portrait sprite paths by head index
  std::vector<engine::Ref<engine::GameObject>> m_Portraits;  // or drawn portraits by head index
  engine::Ref<engine::Button> m_ShowInfoBtn;

  void Show(int configid, const ConfigData::关卡Data& data, int count, PausePanel* pausePanel);
  void OnShowInfoBtnClick();
  int ConfigId() const { return mConfigID; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  int mConfigID = 0;
  const ConfigData::关卡Data* mData = nullptr;
  PausePanel* mPausePanel = nullptr;
  bool wired = false;
};

// The enemy card: the kind's name, an animated preview and one row per stage effect on it.
class EnemyInfoPanel : public engine::ComponentOf<EnemyInfoPanel> {
 public:
  static constexpr const char* kTypeName = "EnemyInfoPanel";

  engine::Ref<engine::Text> m_EnemyName;
  engine::Ref<engine::Text> m_AttributesCountLabel;
  engine::Ref<engine::GameObject> m_GroupTransform;
  std::vector<engine::Ref<engine::Text>> m_AttributesLabels, m_AttributesLvs;
  std::vector<engine::Ref<engine::GameObject>> m_AttributesObjs;
  std::vector<engine::Ref<engine::GameObject>> m_SkeletonDatas;
  engine::Ref<engine::Button> m_CloseBtn;

  void Show(int enemyId, const ConfigData::关卡Data& data, PausePanel* pausePanel);
  void Hide();
  void OnCloseBtnClick();
  void SetSkeletonDataAsset(int configid);
  int EnemyId() const { return mEnemyID; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  int mEnemyID = 0;
  PausePanel* mPausePanel = nullptr;
  bool wired = false;
};
