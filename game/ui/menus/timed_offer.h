#pragma once
// The button of a timed offer of the main menu (the gold offer and the free soldier): five steps
// a calendar day, each a wall-clock wait and then something to collect. The button counts the
// wait down, then shakes until its pop-up is collected or declined; the day's step and its start
// are saved, so a new visit of the same day picks the countdown up where it was, and the sixth
// step hides the button until the next day. What a step offers is the offer's own.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/video_request.h"

class TimedOfferBtn : public engine::Behaviour {
 public:
  static constexpr int TimeValue = 10'000'000;

  engine::Ref<engine::Text> m_TimeOutLbl;
  engine::Ref<engine::Button> m_Button;

  int64_t Tick = 0;     // when the step's wait began (local-time ticks)
  int64_t TimeOut = 0;  // the step's wait in seconds
  bool isReceive = false;
  engine::Tween tween;  // the ready shake

  // Moves the schedule on after the pop-up gave its reward or the video was declined; a second
  // call for the same step does nothing.
  void Reset();
  virtual void OnClickBtn() = 0;

  void Start() override;
  void Update() override;

 protected:
  TimedOfferBtn() = default;
  TimedOfferBtn(const TimedOfferBtn& o) : Behaviour(o), m_TimeOutLbl(o.m_TimeOutLbl), m_Button(o.m_Button) {}

  // Begins step `index` now and saves it; nothing for a step the schedule lacks.
  void BeginStep(int index);
  // Step `index` of the day's schedule, or none (logged) past its end.
  template <class Step>
  static const Step* StepOf(const std::vector<Step>& steps, int index) {
    if (index >= 0 && static_cast<size_t>(index) < steps.size()) return &steps[static_cast<size_t>(index)];
    LogMissingStep();
    return nullptr;
  }
  // The wait of a step (its Time), or -1 for none.
  template <class Step>
  static int64_t WaitOf(const Step* step) {
    return step ? step->Time : -1;
  }

  // The offer's saved start and step, and the step's name for the log.
  virtual int64_t& SavedTime() = 0;
  virtual int32_t& SavedStep() = 0;
  virtual const char* SavedStepName() const = 0;
  // The wait of step `index` in seconds, or -1 (logged) when the schedule has no such step.
  virtual int64_t StepWait(int index) = 0;
  // A step just begun: what it offers is chosen and put into the saved record (saved after).
  virtual void ChooseOffer(int) {}
  // Shows what the saved step offers while its wait runs.
  virtual void ShowOffer(int index) = 0;
  // The wait is over: the button may show what is ready to collect.
  virtual void OnReady() {}

 private:
  static void LogMissingStep();
  void MakeReady();
  void HideForToday();
};

// The pop-up of a timed offer: its collect button shows only after a few seconds, its video
// button asks for a rewarded video (each result handled once per opening, see VideoRequest),
// and its close button fades it out, leaving the step as it was.
class TimedOfferPanel : public FadeUI {
 public:
  static constexpr float kNoThanksDelay = 3;

  engine::Ref<engine::Button> m_PlayVideoBtn, m_QuitBtn, m_CloseBtn;
  VideoRequest video{{}};  // each offer gives its own analytics events

  void Hide();
  void showNoThanksBtn();
  void OnPlayVideoBtn();
  virtual void OnQuitBtn() = 0;
  virtual void OnRebornComplete(int code, const std::string& msg) = 0;

  void Awake() override;

 protected:
  TimedOfferPanel() = default;
  // A new opening: fades in with the video's flags cleared and the collect button held back.
  void Open();

 private:
  engine::Tween noThanks_;
};
