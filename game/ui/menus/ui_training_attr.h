#pragma once
// One trainable effect on the training page (and on the trainer offer): its name, its level,
// an upgrade button with its cost and a greyed twin shown when the gold does not reach the cost
// or there is no further level. The second child of each button holds the cost text.
#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

class UITrainingAttr : public engine::ComponentOf<UITrainingAttr> {
 public:
  static constexpr const char* kTypeName = "UITrainingAttr";
  // The cost that means "no further level".
  static constexpr int64_t kNoFurtherLevel = -1;

  engine::Ref<engine::Text> txt_Type, txt_Lv;
  engine::Ref<engine::GameObject> btn_Enable, btn_Disable;

  int64_t cost = 0;
  bool allowUpgrade = true;
  int effectId = 0;
  int lv = 0;

  // Shows the effect's name and level and the cost ("MAX" for kNoFurtherLevel); the upgrade
  // button shows only when the account's gold reaches the cost.
  void SetAttrData(const std::string& name, int level, int64_t gold);
  // Raises the shown level; at the cap the row reads "MAX" with the greyed button.
  void AddLevel(int addlv);
  // Whether the upgrade button (not its greyed twin) is the one showing.
  bool UpgradeShown() const;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("txt_Type", txt_Type);
    v.Field("txt_Lv", txt_Lv);
    v.Field("btn_Enable", btn_Enable);
    v.Field("btn_Disable", btn_Disable);
  }

 private:
  void SetCostText(const std::string& text);
  void ShowUpgrade(bool upgrade);
};
