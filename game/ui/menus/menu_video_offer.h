#pragma once
// The rewarded-video request and result handling of the menu screens that offer a video (the
// reborn screen and the gold and soldier offers), with the three once-flags of one opening.
//
// Each result is handled once per opening: a second Loaded shows nothing more, a second
// LoadFailed says nothing more, a Rewarded after the payout pays nothing. A Closed after the
// payout only hides the busy overlay: the close action (moving an offer on) already ran with
// the payout and must not run again. The service keeps its last callback for good, so the
// callback holds the screen weakly: a result for a screen that is gone only hides the overlay.
#include <functional>
#include <string>

#include "engine/scene/object.h"

class MenuVideoOffer {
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
  static constexpr const char* kLoadFailTip = "Load Fail!";

  bool mIsShowVideo = false;
  bool mIsLoadFailed = false;
  bool mIsComplete = false;

  explicit MenuVideoOffer(Events events) : events_(events) {}

  // A new opening of the screen.
  void Clear() { mIsShowVideo = mIsLoadFailed = mIsComplete = false; }
  // Claims the payout; false when it was already paid in this opening.
  bool Claim() {
    if (mIsComplete) return false;
    mIsComplete = true;
    return true;
  }

  // The video button. `owner` is the screen; `deliver` is the screen's result callback, called
  // with Rewarded at once off a phone (or when `watchedAtOnce`), else by the service later.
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
  Events events_;
};
