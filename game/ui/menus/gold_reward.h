#pragma once
// The timed gold offer of the main menu: each of the day's five steps (see TimedOfferBtn) offers an
// amount of gold that grows with the aircraft's level; its pop-up pays the amount once, or three
// times as much after a rewarded video.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/video_request.h"
#include "game/ui/menus/timed_offer.h"

class GoldRewardPanel;

class GoldRewardBtn : public engine::ComponentOf<GoldRewardBtn, TimedOfferBtn> {
 public:
  static constexpr const char* kTypeName = "GoldRewardBtn";

  struct GoldRewardInfo {
    std::string GoldNum;  // BigNumberStr
    int64_t Time = 0;     // wait in seconds
    GoldRewardInfo(std::string gold, int64_t time) : GoldNum(std::move(gold)), Time(time) {}
  };

  engine::Ref<GoldRewardPanel> m_GoldRewardPanel;
  engine::Ref<engine::Text> m_GoldNumLbl;
  std::vector<GoldRewardInfo> mGoldRewardInfos;

  // Step `index` of the day, or none (logged) past the end.
  const GoldRewardInfo* GetGoldCfg(int index);
  void SetGoldRewardInfo(int index) { BeginStep(index); }
  void OnClickBtn() override;
  // The base of the amounts: the clear-reward factor of the aircraft in use at its level.
  static std::string BaseGold();

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_GoldRewardPanel", m_GoldRewardPanel);
    v.Field("m_TimeOutLbl", m_TimeOutLbl);
    v.Field("m_GoldNumLbl", m_GoldNumLbl);
    v.Field("m_Button", m_Button);
  }

 protected:
  int64_t& SavedTime() override;
  int32_t& SavedStep() override;
  const char* SavedStepName() const override { return "RewardInfo.GoldRewardNum"; }
  int64_t StepWait(int index) override;
  void ShowOffer(int index) override;

 private:
  void BuildSchedule();
};

class GoldRewardPanel : public engine::ComponentOf<GoldRewardPanel, TimedOfferPanel> {
 public:
  static constexpr const char* kTypeName = "GoldRewardPanel";
  static constexpr const char* kLabelPrefix = "Get Golds: ";
  static constexpr int kCoins = 30;

  engine::Ref<engine::Text> m_Label;
  engine::Ref<GoldRewardBtn> mGoldRewardBtn;
  std::string Gold = "0";

  GoldRewardPanel() { video = VideoRequest({nullptr, "14", "16", "15"}); }

  void Show(GoldRewardBtn* btn, const std::string& gold);
  void OnQuitBtn() override;
  void OnRebornComplete(int code, const std::string& msg) override;

  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("m_Label", m_Label);
    v.Field("m_PlayVideoBtn", m_PlayVideoBtn);
    v.Field("m_QuitBtn", m_QuitBtn);
    v.Field("m_CloseBtn", m_CloseBtn);
  }

 private:
  void Pay(const std::string& amount);
};
