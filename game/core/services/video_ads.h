#pragma once
// What every screen that offers a rewarded video checks before it asks the service: off a phone
// the video counts as watched at once (the service is not used), and without a network the
// screen says "No Network Connection" and does nothing else.
#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"

using VideoAdResult = engine::VideoAdResult;
using RewardedVideoService = engine::RewardedVideoService;

enum class VideoRequestGate { WatchedAtOnce, NoNetwork, AskService };

inline constexpr const char* kNoNetworkConnectionText = "No Network Connection";

inline VideoRequestGate CheckVideoRequest() {
  if (!engine::Device::IsMobile()) return VideoRequestGate::WatchedAtOnce;
  if (!engine::Device::IsNetworkReachable()) return VideoRequestGate::NoNetwork;
  return VideoRequestGate::AskService;
}
