#pragma once
// The travelling trainer of the main menu: every 5 minutes of wall-clock time, up to five times a
// calendar day, a trainer of one of the player's unlocked unit types arrives with up to three
// training effects of that type. The player buys one (its trained level rises by a random 1 to
// 10, for the price the field it stands in asks) or sends the trainer away; either way the visit
// is used up and the next countdown starts.
#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

class SkillRewardPanel;
class UITrainingAttr;

class SkillRewardBtn : public engine::ComponentOf<SkillRewardBtn> {
 public:
  static constexpr const char* kTypeName = "SkillRewardBtn";
  static constexpr int kVisits = 5;
  static constexpr int kFallbackTrainer = 10101;

  engine::Ref<engine::GameObject> m_Counting_Layer, m_Ready_Layer;
  engine::Ref<engine::Text> m_Counting_Text, m_Ready_Text;
  engine::Ref<engine::GameObject> m_HeadIcon;
  engine::Ref<SkillRewardPanel> m_SkillRewardPanel;
  engine::Ref<engine::Button> m_Button;

  engine::Tween tweenShake;
  int64_t timeScale = 10'000'000;
  int64_t timeout = 300;
  int64_t timeoutTick = 0;
  int64_t passTime = 0;
  int64_t minute = 0, second = 0;
  bool isReady = false;

  // A new day: the first countdown starts at `time`, no visit used, no trainer.
  void ClearRounds(int64_t time);
  void ShowRounds();
  // A trainer arrives: a unit type the player has unlocked, and up to three of its effects.
  void CreateRoundResult();
  // The visit is used up; after the fifth the button hides for the day. Runs once per visit.
  void NextRound();
  void OnButtonClick();
  bool ReadyShown() const;
  // The unit types the trainer may be of: the new types of the stages cleared, in stage order.
  static std::vector<int> TrainerCandidates();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_Counting_Layer", m_Counting_Layer);
    v.Field("m_Ready_Layer", m_Ready_Layer);
    v.Field("m_Counting_Text", m_Counting_Text);
    v.Field("m_Ready_Text", m_Ready_Text);
    v.Field("m_HeadIcon", m_HeadIcon);
    v.Field("m_SkillRewardPanel", m_SkillRewardPanel);
    v.Field("m_Button", m_Button);
  }

 private:
  // The saved trainer, when it is a character with offers; otherwise the visit is cleared.
  bool HasTrainer() const;
};

class SkillRewardPanel : public engine::ComponentOf<SkillRewardPanel> {
 public:
  static constexpr const char* kTypeName = "SkillRewardPanel";
  static constexpr const char* kConfirmTip = "Only a little money, I can teach your soldiers some skills.";
  static constexpr const char* kChooseTip = "Choose one skill to upgrade. It will raise a random level between 1 to 10.";
  static constexpr const char* kNoGoldTip = "Not enough gold";
  static constexpr const char* kCannotTip = "Cannot upgrade";
  static constexpr float kRise = 200, kRiseTime = 1;

  engine::Ref<SkillRewardBtn> m_SkillRewardButton;
  engine::Ref<engine::GameObject> m_Confirm_Layer, m_Upgrade_Layer, m_Animation;
  engine::Ref<engine::Text> m_TipText, m_TipUpgradeText;
  std::vector<engine::Ref<engine::GameObject>> m_Skill_Fields;
  engine::Ref<engine::Button> m_ApplyButton, m_CancelButton, m_CloseButton;
  engine::Vector3 originalTipPos;
  bool locker = false;

  void Show();
  void SetCurrentData();
  void OnApplyClick();
  void OnCancelClick();
  void OnCloseClick();
  void OnUpgradeClick(int index);
  // The price of an effect at `level` in field `field` (0..2): -1 at the cap or when the cost
  // table has no whole number for it.
  static int64_t FieldCost(int level, int field);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  UITrainingAttr* Field(int index) const;
  void Hide();
  engine::Tween rise_;
};
