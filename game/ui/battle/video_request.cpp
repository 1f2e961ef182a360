/*
 * Carries one video offer from the button press to its result. Request either settles the matter
 * at once or registers OnResult with the service, and OnResult turns the codes it knows into the
 * screen's events and actions. The three flags last until Reset, so a repeated load, failure or
 * reward is acted on once.
 */
#include "game/ui/battle/video_request.h"

#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"
#include "game/core/services/sdk_controller.h"

namespace {
void Send(const std::string& event) {
  if (!event.empty()) SDKController::Instance().LogEvent(event);
}
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

void VideoRequest::Reset() { mIsShowVideo = mIsLoadFailed = mIsComplete = false; }

void VideoRequest::Request() {
  if (!engine::Device::IsMobile()) {
    Call(screen.desktopReward);
    return;
  }
  if (!engine::Device::IsNetworkReachable()) {
    if (screen.notice) screen.notice(kNoNetwork);
    return;
  }
  Send(screen.requestEvent);
  engine::RewardedVideoService& service = engine::RewardedVideoService::Instance();
  std::weak_ptr<int> alive = life;
  service.SetCallback([this, alive](int code, const std::string& msg) {
    if (!alive.expired()) OnResult(code, msg);
  });
  if (service.IsReady()) {
    service.Show();
    return;
  }
  Call(screen.showBusy);
  service.Load();
}

void VideoRequest::OnResult(int code, const std::string& msg) {
  // The overlay goes before the switch, so repeated and unknown codes hide it too.
  Call(screen.hideBusy);
  engine::Log::Info("OnVideoAdsCallback: code = " + std::to_string(code) + ", msg = " + msg);
  engine::RewardedVideoService& service = engine::RewardedVideoService::Instance();
  switch (code) {
    case engine::Loaded:
      if (mIsShowVideo) return;
      mIsShowVideo = true;
      if (service.IsReady()) service.Show();
      return;
    case engine::LoadFailed:
      if (mIsLoadFailed) return;
      mIsLoadFailed = true;
      Send(screen.failedEvent);
      Call(screen.loadFailed);
      return;
    case engine::Rewarded:
      if (mIsComplete) return;
      mIsComplete = true;
      Send(screen.rewardEvent);
      Call(screen.payout);
      return;
    case engine::Closed:
      // mIsComplete tells a close after the reward from an early one: just the early one sends the
      // event, while both run the closed action.
      if (!mIsComplete) Send(screen.closedEvent);
      Call(screen.closed);
      return;
    default: return;
  }
}
