#pragma once
// The training screen: an overview page of unit types and the page of one unit type, where gold
// trains the type's effects (up to three, each with prerequisite effects that must be trained
// further first). A paid training raises the effect's saved level by 3 to 10, at most 150.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/menus/ui_training_attr.h"

// The unit races.
enum class RaceTypes { 哥布林 = 1, 食人魔 = 2, 巨魔 = 3 };

class PanelTraining;

class TrainingMain : public engine::ComponentOf<TrainingMain, FadeUI> {
 public:
  static constexpr const char* kTypeName = "TrainingMain";
  engine::Ref<PanelTraining> panelTraining;
  RaceTypes currRace = RaceTypes::哥布林;
};

class TrainingSub : public engine::ComponentOf<TrainingSub, FadeUI> {
 public:
  static constexpr const char* kTypeName = "TrainingSub";
  static constexpr int kRows = 3;
  static constexpr int64_t kTrainingCost = 100;
  static constexpr int kMinLevelUp = 3, kMaxLevelUp = 10;

  // Its first three children are the attribute rows; in each the first child is the information
  // button and the third the requirement text.
  engine::Ref<engine::GameObject> SubAttr;
  engine::Ref<UIAnimateUnit> CurrentUnit;
  engine::Ref<engine::GameObject> TipText;
  engine::Ref<engine::Button> m_BackButton;
  // The unit type's name over its figure (optional).
  engine::Ref<engine::Text> m_TypeName;

  engine::Ref<PanelTraining> panelTraining;
  int currHeroId = 10101;
  RaceTypes currRace = RaceTypes::哥布林;
  engine::Vector3 originalTipPos;

  void BeforeShow() override;
  void SetAttributes();
  void OnUpgradeClick(int index);
  // The attribute row at `index` (0..2), or null.
  UITrainingAttr* Row(int index) const;
  // Whether the basic-training table has the page's unit type (the page trains nothing else).
  bool HasBasicTraining() const;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void FillRow(UITrainingAttr& row, engine::GameObject& rowObject, const struct TrainingRowInfo& info);
  void ShowNote(const std::string& effectName);
  engine::Sequence noteTween_;
};

class PanelTraining : public engine::ComponentOf<PanelTraining, FadeUI> {
 public:
  static constexpr const char* kTypeName = "PanelTraining";
  static constexpr float kPageFade = 0.2f;

  engine::Ref<TrainingMain> mainPage;
  engine::Ref<TrainingSub> subPage;

  void BeforeShow() override;
  void BeforeHide() override;
  void OpenSubPanel(int actorId, RaceTypes race);
  void OpenMainPanel();

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("mainPage", mainPage);
    v.Field("subPage", subPage);
  }
};
