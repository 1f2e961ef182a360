#pragma once
// The rewarded-video request flow that every screen offering a video shares: the request (off a
// phone the video counts as watched at once; no network shows a notice; otherwise an analytics
// event, the callback registered, the ready video shown or a load asked for behind the busy
// overlay) and the result handling with its once-flags. A screen fills in its events and actions.
//
// The service keeps the last registered callback for good, so a result may arrive after the
// screen has gone: the callback holds only a weak token and such a result is dropped.
#include <functional>
#include <memory>
#include <string>

class VideoRequest {
 public:
  struct Screen {
    std::string requestEvent, failedEvent, rewardEvent, closedEvent;  // empty: none sent
    std::function<void()> showBusy, hideBusy;
    std::function<void(const std::string& text)> notice;  // "No Network Connection"
    std::function<void()> desktopReward;                   // off a phone, instead of the service
    std::function<void()> loadFailed;
    std::function<void()> payout;
    std::function<void()> closed;
  };

  explicit VideoRequest(Screen screen) : screen(std::move(screen)) {}

  // A new opening of the screen: every once-flag cleared.
  void Reset();
  void Request();
  void OnResult(int code, const std::string& msg);

  bool mIsShowVideo = false;
  bool mIsLoadFailed = false;
  bool mIsComplete = false;

  static constexpr const char* kNoNetwork = "No Network Connection";

 private:
  Screen screen;
  std::shared_ptr<int> life = std::make_shared<int>(0);
};
