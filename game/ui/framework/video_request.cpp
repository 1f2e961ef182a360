/*
 * Runs one rewarded video from button press to payout. Request settles the case at once or
 * registers the screen's callback and asks the service to show or load a video. The service's
 * answers then pass through that callback, and a screen hands them to OnResult, which shows a
 * loaded video or runs the matching action. The flags OnResult tests last until Clear, so Clear
 * has to run for each new opening.
 */
#include "game/ui/framework/video_request.h"

#include <memory>

#include "engine/core/log.h"
#include "game/core/services/sdk_controller.h"
#include "game/core/services/video_ads.h"
#include "game/ui/framework/ui_controller.h"

namespace {

void SendEvent(const char* id) {
  if (id) SDKController::Instance().LogEvent(id);
}

void HideMenuBusy() {
  if (UIController::HasInstance()) UIController::Instance().HideChry();
}

}  // namespace

void VideoRequest::ShowBusy() const {
  if (surface_.showBusy) surface_.showBusy();
  else UIController::Instance().ShowChry();
}

void VideoRequest::HideBusy() const {
  if (surface_.hideBusy) surface_.hideBusy();
  else HideMenuBusy();
}

void VideoRequest::Request(const engine::Object* owner, std::function<void(int, const std::string&)> deliver,
                           bool watchedAtOnce) {
  // A true watchedAtOnce skips the gate check, so neither the platform nor the network matters.
  const VideoRequestGate gate = watchedAtOnce ? VideoRequestGate::WatchedAtOnce : CheckVideoRequest();
  if (gate == VideoRequestGate::WatchedAtOnce) {
    // The surface's own handler serves just the gate's verdict; a caller that forces watchedAtOnce
    // gets its Rewarded through deliver even when the handler is set.
    if (surface_.watchedOffPhone && !watchedAtOnce) surface_.watchedOffPhone();
    else deliver(VideoAdResult::Rewarded, "");
    return;
  }
  if (gate == VideoRequestGate::NoNetwork) {
    if (surface_.notice) surface_.notice(kNoNetworkConnectionText);
    else UIController::Instance().ShowTip(kNoNetworkConnectionText);
    return;
  }
  SendEvent(events_.request);
  RewardedVideoService& service = RewardedVideoService::Instance();
  std::shared_ptr<engine::ObjectLife> life = owner->Life();
  // Copied out now because the callback can run after this object has died with its screen, so it
  // must not capture `this`.
  const bool menuBusy = !surface_.hideBusy;
  service.SetCallback([life, deliver, menuBusy](int code, const std::string& msg) {
    if (!life->alive) {
      // A screen's own overlay went with it; the menus' shared one may still show.
      if (menuBusy) HideMenuBusy();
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
  // The overlay goes up before Load, since the first result takes it down again in OnResult.
  ShowBusy();
  service.Load();
}

void VideoRequest::OnResult(int code, const std::string& msg, const Actions& actions) {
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
      mIsLoadFailed = true;
      SendEvent(events_.loadFailed);
      if (actions.loadFailed) actions.loadFailed();
      return;
    case VideoAdResult::Rewarded:
      // Claim comes before the event and the payout, so a repeated Rewarded neither logs nor pays.
      if (!Claim()) return;
      SendEvent(events_.rewarded);
      if (actions.rewarded) actions.rewarded();
      return;
    case VideoAdResult::Closed:
      if (surface_.closeAfterPayout) {
        if (!mIsComplete) SendEvent(events_.closed);
        if (actions.closed) actions.closed();
        return;
      }
      if (mIsComplete) return;  // the payout already closed the screen and moved the offer on
      // A service may close the video before it reports the reward: that reward still pays.
      SendEvent(events_.closed);
      if (actions.closed) actions.closed();
      return;
    default:
      return;
  }
}
