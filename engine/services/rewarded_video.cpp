/*
 * Simulates rewarded videos on the desktop: Load makes one ready, Show consumes it, and both pass
 * their results to Report, which delivers them later through the main dispatcher.
 */
#include "engine/services/rewarded_video.h"

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/services/device.h"

namespace engine {
namespace {

std::unique_ptr<RewardedVideoService>& Installed() {
  static std::unique_ptr<RewardedVideoService> service = std::make_unique<DesktopRewardedVideo>();
  return service;
}

}  // namespace

RewardedVideoService& RewardedVideoService::Instance() { return *Installed(); }

void RewardedVideoService::Install(std::unique_ptr<RewardedVideoService> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopRewardedVideo>();
}

void DesktopRewardedVideo::Init() {
  if (initialized_) return;
  initialized_ = true;
  Log::Info("rewarded video: init");
}

void DesktopRewardedVideo::Load() {
  Log::Info("rewarded video: load");
  if (!Device::IsNetworkReachable()) {
    // ready_ is left alone, so a video loaded earlier can still be shown after a failed load.
    Report(LoadFailed, "no network");
    return;
  }
  ready_ = true;
  Report(Loaded, "desktop video ready");
}

void DesktopRewardedVideo::Show() {
  if (!ready_) {
    // No result is reported here, so a requester waiting on its callback should check IsReady
    // first.
    Log::Info("rewarded video: show asked with no video ready");
    return;
  }
  Log::Info("rewarded video: show");
  // Each video pays out once; another Show needs a new Load.
  ready_ = false;
  Report(Rewarded, "desktop video watched");
}

void DesktopRewardedVideo::Report(int code, std::string message) {
  // `this` outlives the queued action only while installed; look the service up at delivery.
  Dispatcher::Main().Enqueue([code, message = std::move(message)] {
    // The cast gives null when another kind of service has been installed meanwhile, and the
    // result is dropped.
    auto* self = dynamic_cast<DesktopRewardedVideo*>(&RewardedVideoService::Instance());
    if (self && self->callback_) self->callback_(code, message);
  });
}

}  // namespace engine
