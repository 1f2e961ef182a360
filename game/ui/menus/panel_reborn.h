#pragma once
// The reborn screen: a random share of the soldiers lost in the last battle (smaller at higher
// stage levels) lies in the corps area; the heal button returns them to their squads at once,
// or after a rewarded video when more than nine kinds of soldier fell.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/data/save/ordered_map.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/video_request.h"

class Panel_Reborn : public engine::ComponentOf<Panel_Reborn, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Reborn";
  static constexpr const char* kVideoTip = "Watch videos to heal wounded soldiers";
  static constexpr const char* kHealTip = "heal wounded soldiers";
  static constexpr const char* kNothingToHealTip = "No wounded soldiers to heal.";
  static constexpr int kKindsWithoutVideo = 9;
  static constexpr float kNoThanksDelay = 3;
  // Into the dead clip, the fall is over and the body has not begun to sink away.
  static constexpr float kLyingPose = 1.0f;
  using Squad = PlayerDataClass::OrderedMap<int32_t, int32_t>;

  engine::Ref<engine::GameObject> CorpsArea;
  Squad RebornUnit1, RebornUnit2, RebornUnit3;
  bool IsShowed = false;
  bool IsRewarded = false;
  bool NeedVideo = false;
  engine::Ref<engine::Text> m_Tip;
  engine::Ref<engine::GameObject> m_VideoIcon, m_HealIcon;
  engine::Ref<engine::Button> m_NoThanksBtn, m_HealBtn;
  VideoRequest video{{"5", "6", "8", "7"}};

  // The share of the fallen that returns at a cleared stage level: 100, 80 or 60 in 100.
  static int SharePercent(int stageLv);
  // Chooses the soldiers to return, once per visit; true when there is at least one.
  bool SetRebornUnit();
  static void CalcRebornUnit(const Squad& source, Squad& target, int per);
  static void RebornUnit(const Squad& source, Squad& target);
  void SetAnimation(const Squad& squad);
  void OnRebornClick();
  void OnAdsComplete(int code, const std::string& msg);
  void OnComplete();
  void OnRebornCancel();
  void showNoThanksBtn();
  void Debug1(const Squad& squad, const std::string& desp) const;
  // What a scene button calls: chooses the soldiers and shows the screen, or says there are none.
  static void Open();

  void BeforeShow() override;
  void OnHide() override {}
  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  // Back to the main menu (the screen fades out as the menu fades in).
  void Close();
  engine::Tween noThanks_;
};
