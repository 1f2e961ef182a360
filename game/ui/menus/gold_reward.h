#pragma once
// The timed gold offer of the main menu: five steps a calendar day, each a wait on the local wall
// clock and then an amount of gold that grows with the aircraft's level. The button counts down,
// then shakes; its pop-up pays the amount once, or three times as much after a rewarded video.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/menus/menu_video_offer.h"

class GoldRewardPanel;

class GoldRewardBtn : public engine::ComponentOf<GoldRewardBtn> {
 public:
  static constexpr const char* kTypeName = "GoldRewardBtn";
  static constexpr int TimeValue = 10'000'000;

  struct GoldRewardInfo {
    std::string GoldNum;  // BigNumberStr
    int64_t Time = 0;     // wait in seconds
    GoldRewardInfo(std::string gold, int64_t time) : GoldNum(std::move(gold)), Time(time) {}
  };

  engine::Ref<GoldRewardPanel> m_GoldRewardPanel;
  engine::Ref<engine::Text> m_TimeOutLbl, m_GoldNumLbl;
  engine::Ref<engine::Button> m_Button;

  int64_t Tick = 0;
  int64_t TimeOut = 0;
  bool isReceive = false;
  engine::Tween tween;
  std::vector<GoldRewardInfo> mGoldRewardInfos;

  // Step `index` of the day, or none (logged) past the end.
  const GoldRewardInfo* GetGoldCfg(int index);
  void SetGoldRewardInfo(int index);
  void OnClickBtn();
  // Moves the schedule on after the pop-up paid or the video was declined; a second call for the
  // same step does nothing.
  void Reset();
  // The base of the amounts: the clear-reward factor of the aircraft in use at its level.
  static std::string BaseGold();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("m_GoldRewardPanel", m_GoldRewardPanel);
    v.Field("m_TimeOutLbl", m_TimeOutLbl);
    v.Field("m_GoldNumLbl", m_GoldNumLbl);
    v.Field("m_Button", m_Button);
  }

 private:
  void BuildSchedule();
  void ShowStep(const GoldRewardInfo& step);
  void MakeReady();
  void HideForToday();
};

class GoldRewardPanel : public engine::ComponentOf<GoldRewardPanel, FadeUI> {
 public:
  static constexpr const char* kTypeName = "GoldRewardPanel";
  static constexpr const char* kLabelPrefix = "Get Golds: ";
  static constexpr float kNoThanksDelay = 3;
  static constexpr int kCoins = 30;

  engine::Ref<engine::Text> m_Label;
  engine::Ref<engine::Button> m_PlayVideoBtn, m_QuitBtn, m_CloseBtn;
  engine::Ref<GoldRewardBtn> mGoldRewardBtn;
  std::string Gold = "0";
  MenuVideoOffer video{{nullptr, "14", "16", "15"}};

  void Show(GoldRewardBtn* btn, const std::string& gold);
  void Hide();
  void OnQuitBtn();
  void showNoThanksBtn();
  void OnPlayVideoBtn();
  void OnRebornComplete(int code, const std::string& msg);

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override {
    FadeUI::VisitFields(v);
    v.Field("m_Label", m_Label);
    v.Field("m_PlayVideoBtn", m_PlayVideoBtn);
    v.Field("m_QuitBtn", m_QuitBtn);
    v.Field("m_CloseBtn", m_CloseBtn);
  }

 private:
  void Pay(const std::string& amount);
  engine::Tween noThanks_;
};
