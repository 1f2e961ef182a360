/*
 * Moves an offer button between waiting and ready and handles the opening and closing of its
 * pop-up. A derived class supplies the saved time and step by reference, while Tick and TimeOut
 * hold the running wait. isReceive is false while counting; Update reaches MakeReady when the wait
 * ends, and Reset leads back through BeginStep or hides the button.
 */
#include "game/ui/menus/timed_offer.h"

#include "engine/core/log.h"
#include "game/core/wall_clock.h"
#include "game/data/save/player_data.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/offer_shared.h"

void TimedOfferBtn::Start() {
  const int64_t savedTime = SavedTime();
  const int32_t savedStep = SavedStep();
  const bool today = savedTime != 0 && WallClock::IsToday(savedTime);
  if (today && offer_shared::IsSavedStep(savedStep, SavedStepName())) {
    if (savedStep >= offer_shared::kSteps) {
      HideForToday();
      return;
    }
    ShowOffer(savedStep);
    menu::SetActive(m_TimeOutLbl.Get() ? m_TimeOutLbl->gameObject() : nullptr, true);
    // Taking the saved start instead of the current time lets the wait continue; one that ran out
    // meanwhile becomes ready at once below.
    Tick = savedTime;
    TimeOut = StepWait(savedStep);
    isReceive = false;
    if (WallClock::Remaining(Tick, TimeOut) <= 0) MakeReady();
  } else {
    BeginStep(0);
  }
  if (engine::Button* button = m_Button.Get()) button->onClick.AddListener([this] { OnClickBtn(); });
}

void TimedOfferBtn::BeginStep(int index) {
  const int64_t wait = StepWait(index);
  // Leaves before anything is written, so a missing step does not overwrite the saved one.
  if (wait < 0) return;
  Tick = WallClock::Now();
  TimeOut = wait;
  SavedTime() = Tick;
  SavedStep() = index;
  // Chosen before the Save, so that time, step and offer are stored together, and before
  // ShowOffer, which displays the saved choice.
  ChooseOffer(index);
  PlayerData::Reward.Save();
  ShowOffer(index);
  menu::SetActive(m_TimeOutLbl.Get() ? m_TimeOutLbl->gameObject() : nullptr, true);
  isReceive = false;
}

void TimedOfferBtn::Update() {
  if (!isReceive && offer_shared::CountDown(m_TimeOutLbl.Get(), Tick, TimeOut)) MakeReady();
}

void TimedOfferBtn::MakeReady() {
  // Stops Update from counting, so the step becomes ready only once.
  isReceive = true;
  OnReady();
  menu::SetActive(m_TimeOutLbl.Get() ? m_TimeOutLbl->gameObject() : nullptr, false);
  tween.Kill();
  tween = offer_shared::StartReadyShake(transform());
}

void TimedOfferBtn::HideForToday() {
  isReceive = false;
  gameObject()->SetActive(false);
}

void TimedOfferBtn::Reset() {
  if (!isReceive) return;  // the step was already moved on
  offer_shared::StopReadyShake(tween, transform());
  const int next = offer_shared::NextStep(Tick, SavedStep(), SavedStepName());
  if (next < offer_shared::kSteps) {
    BeginStep(next);
  } else {
    // Saving kSteps marks the day as finished; Start checks for it and hides the button.
    SavedStep() = offer_shared::kSteps;
    PlayerData::Reward.Save();
    HideForToday();
  }
}

// ---- TimedOfferPanel ----------------------------------------------------------------------------

void TimedOfferPanel::Awake() {
  if (engine::Button* b = m_PlayVideoBtn.Get()) b->onClick.AddListener([this] { OnPlayVideoBtn(); });
  if (engine::Button* b = m_QuitBtn.Get()) b->onClick.AddListener([this] { OnQuitBtn(); });
  if (engine::Button* b = m_CloseBtn.Get()) b->onClick.AddListener([this] { Hide(); });
}

void TimedOfferPanel::Open() {
  FadeUI::Show(0.2f);
  video.Clear();
  menu::SetActive(m_QuitBtn.Get() ? m_QuitBtn->gameObject() : nullptr, false);
  offer_shared::Delay(noThanks_, this, kNoThanksDelay, [this] { showNoThanksBtn(); });
}

void TimedOfferPanel::Hide() {
  // Stops a pending delay from revealing the quit button after closing or too early in the next
  // opening.
  noThanks_.Kill();
  FadeUI::Hide(0.2f);
}

void TimedOfferPanel::showNoThanksBtn() { menu::SetActive(m_QuitBtn.Get() ? m_QuitBtn->gameObject() : nullptr, true); }

void TimedOfferPanel::OnPlayVideoBtn() {
  // Once the video is marked complete, further clicks request nothing until Open clears the flags.
  if (!video.mIsComplete) video.Request(this, &TimedOfferPanel::OnRebornComplete);
}

void TimedOfferBtn::LogMissingStep() { engine::Log::Error("GoldRewardBtn 中 mGoldRewardInfos列表数据错误"); }
