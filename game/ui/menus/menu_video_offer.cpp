/*
 * Asks for a rewarded video and turns the service's result codes into the screen's actions.
 * Request either answers at once, stops with a tip, or registers a callback and then shows or
 * loads a video. The screen passes each result to OnResult, whose once-flags decide whether it
 * still counts.
 */
#include "game/ui/menus/menu_video_offer.h"

#include <memory>

#include "engine/core/log.h"
#include "game/core/services/sdk_controller.h"
#include "game/core/services/video_ads.h"
#include "game/ui/framework/ui_controller.h"

namespace {

void SendEvent(const char* id) {
  // An event left null is simply not sent.
  if (id) SDKController::Instance().LogEvent(id);
}

void HideBusy() {
  if (UIController::HasInstance()) UIController::Instance().HideChry();
}

}  // namespace

void MenuVideoOffer::Request(const engine::Object* owner, std::function<void(int, const std::string&)> deliver,
                             bool watchedAtOnce) {
  const VideoRequestGate gate = watchedAtOnce ? VideoRequestGate::WatchedAtOnce : CheckVideoRequest();
  if (gate == VideoRequestGate::WatchedAtOnce) {
    // Runs the screen's callback before Request returns, with no request event and no callback
    // left in the service.
    deliver(VideoAdResult::Rewarded, "");
    return;
  }
  if (gate == VideoRequestGate::NoNetwork) {
    UIController::Instance().ShowTip(kNoNetworkConnectionText);
    return;
  }
  SendEvent(events_.request);
  RewardedVideoService& service = RewardedVideoService::Instance();
  std::shared_ptr<engine::ObjectLife> life = owner->Life();
  // The callback is set before Show or Load, so that a result finds it in place. It holds the life
  // record and not the owner, and so can tell that the screen is gone without touching it.
  service.SetCallback([life, deliver](int code, const std::string& msg) {
    if (!life->alive) {
      HideBusy();
      engine::Log::Info("OnVideoAdsCallback: code = " + std::to_string(code) + ", msg = " + msg +
                        " (the screen that asked is gone)");
      return;
    }
    deliver(code, msg);
  });
  if (service.IsReady()) {
    service.Show();
    return;
  }
  // The overlay stays up until a result arrives, which is why both the callback for a lost screen
  // and OnResult hide it.
  UIController::Instance().ShowChry();
  service.Load();
}

void MenuVideoOffer::OnResult(int code, const std::string& msg, const Actions& actions) {
  HideBusy();
  engine::Log::Info("OnVideoAdsCallback: code = " + std::to_string(code) + ", msg = " + msg);
  switch (code) {
    case VideoAdResult::Loaded:
      if (mIsShowVideo) return;
      mIsShowVideo = true;
      if (RewardedVideoService::Instance().IsReady()) RewardedVideoService::Instance().Show();
      return;
    case VideoAdResult::LoadFailed:
      if (mIsLoadFailed) return;
      // Only the failure flag is set, so the payout of this opening can still be claimed.
      mIsLoadFailed = true;
      SendEvent(events_.loadFailed);
      if (actions.loadFailed) actions.loadFailed();
      return;
    case VideoAdResult::Rewarded:
      // Claim sets the same flag that Closed checks. For Loaded, Rewarded, Closed, the video is
      // shown once, the payout runs once, and the close action is skipped.
      if (!Claim()) return;
      SendEvent(events_.rewarded);
      if (actions.rewarded) actions.rewarded();
      return;
    case VideoAdResult::Closed:
      if (mIsComplete) return;  // the payout already closed the screen and moved the offer on
      mIsComplete = true;       // declined: this opening is over, a late reward pays nothing
      SendEvent(events_.closed);
      if (actions.closed) actions.closed();
      return;
    default:
      return;
  }
}
