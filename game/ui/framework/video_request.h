#pragma once
// The rewarded-video request flow every screen that offers a video shares (the battle's end
// panel, the reborn screen, the gold and soldier offers): the request (off a phone the video
// counts as watched at once; no network shows a notice; otherwise an analytics event, the
// callback registered, the ready video shown or a load asked for behind the busy overlay) and the
// result handling with the three once-flags of one opening of the screen.
//
// Each result is handled once per opening: a second Loaded shows nothing more, a second
// LoadFailed says nothing more, a Rewarded after the payout pays nothing. The service keeps its
// last callback for good, so the callback holds the screen weakly: a result for a screen that is
// gone only hides the overlay.
#include <functional>
#include <string>

#include "engine/scene/object.h"

class VideoRequest {
 public:
  struct Events {
    const char* request = nullptr;  // none for the timed offers
    const char* loadFailed = nullptr;
    const char* rewarded = nullptr;
    const char* closed = nullptr;
  };
  struct Actions {
    std::function<void()> loadFailed;  // after the failure event
    std::function<void()> rewarded;    // the payout, after the reward event
    std::function<void()> closed;      // after the closed event (unless paid)
  };
  // Where a screen shows the busy overlay and its notices, and what a video off a phone does.
  // Unset, the menus' way: UIController's busy overlay and tip, and off a phone the screen's
  // result callback called with Rewarded (its reward event sent like a watched video's).
  struct Surface {
    std::function<void()> showBusy, hideBusy;
    std::function<void(const std::string& text)> notice;
    std::function<void()> watchedOffPhone;
    // A Closed after the payout runs the close action again (the battle leaves, which is
    // harmless twice). Without it, a Closed after the payout only hides the overlay (a menu's
    // close action, moving an offer on, ran with the payout and must not run twice); one before
    // the payout closes the screen, and a reward that follows still pays.
    bool closeAfterPayout = false;
  };
  static constexpr const char* kLoadFailTip = "Load Fail!";

  bool mIsShowVideo = false;
  bool mIsLoadFailed = false;
  bool mIsComplete = false;

  explicit VideoRequest(Events events) : events_(events) {}
  VideoRequest(Events events, Surface surface) : events_(events), surface_(std::move(surface)) {}

  // A new opening of the screen.
  void Clear() { mIsShowVideo = mIsLoadFailed = mIsComplete = false; }
  // Claims the payout; false when it was already paid in this opening.
  bool Claim() {
    if (mIsComplete) return false;
    mIsComplete = true;
    return true;
  }

  // The video button. `owner` is the screen; `deliver` is the screen's result callback, called
  // by the service later, or with Rewarded at once off a phone (or when `watchedAtOnce`).
  void Request(const engine::Object* owner, std::function<void(int, const std::string&)> deliver,
               bool watchedAtOnce = false);
  // The same with the screen's own result callback, reached through a weak handle.
  template <class Screen>
  void Request(Screen* screen, void (Screen::*callback)(int, const std::string&), bool watchedAtOnce = false) {
    engine::Ref<Screen> self(screen);
    Request(screen, [self, callback](int code, const std::string& msg) {
      if (Screen* s = self.Get()) (s->*callback)(code, msg);
    }, watchedAtOnce);
  }
  // The screen's result callback body.
  void OnResult(int code, const std::string& msg, const Actions& actions);

 private:
  void ShowBusy() const;
  void HideBusy() const;
  Events events_;
  Surface surface_;
};
