#pragma once
// The rewarded-video advertising service: one shared instance, started when the menu scene
// starts. A requester registers its result callback (one slot: a new registration replaces the
// old), asks whether a video is ready, shows it or asks for a load. Results always reach the
// callback on the main thread, through the main-thread dispatcher, never inside the call.
//
// The desktop stand-in has no adverts: a load succeeds at once while the network check passes
// (else it fails), and showing a ready video counts as watched. Off a phone the game does not
// ask it at all: a video counts as watched at once (screens check Device::IsMobile first).
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum VideoAdResult : int { Loaded = 0, LoadFailed = 1, Rewarded = 2, Closed = 3 };

class RewardedVideoService {
 public:
  using Callback = std::function<void(int code, const std::string& message)>;

  virtual ~RewardedVideoService() = default;

  static RewardedVideoService& Instance();
  static void Install(std::unique_ptr<RewardedVideoService> service);

  // Starts the service; later calls do nothing.
  virtual void Init() = 0;
  virtual void SetCallback(Callback callback) = 0;
  virtual bool IsReady() = 0;
  virtual void Show() = 0;
  // Starts loading; every load ends in one Loaded or LoadFailed result.
  virtual void Load() = 0;
};

class DesktopRewardedVideo final : public RewardedVideoService {
 public:
  void Init() override;
  void SetCallback(Callback callback) override { callback_ = std::move(callback); }
  bool IsReady() override { return ready_; }
  void Show() override;
  void Load() override;

  bool initialized() const { return initialized_; }

 private:
  // Queues the result for the next drain; it goes to whichever callback is registered then.
  void Report(int code, std::string message);

  Callback callback_;
  bool initialized_ = false;
  bool ready_ = false;
};

}  // namespace engine
