#pragma once
// A rewarded-video service a test drives: it counts loads and shows and delivers the results the
// test asks for to whichever callback is registered, as the real service would on the main thread.
#include <memory>
#include <string>

#include "engine/services/rewarded_video.h"

namespace test_video {

class ScriptedVideo final : public engine::RewardedVideoService {
 public:
  // Installs a new one as the service; the service owns it.
  static ScriptedVideo* Install() {
    auto video = std::make_unique<ScriptedVideo>();
    ScriptedVideo* raw = video.get();
    engine::RewardedVideoService::Install(std::move(video));
    return raw;
  }

  void Init() override {}
  void SetCallback(Callback c) override { callback = std::move(c); }
  bool IsReady() override { return ready; }
  void Show() override { ++shows; }
  void Load() override { ++loads; }
  void Deliver(int code, const std::string& msg = "scripted") {
    if (callback) callback(code, msg);
  }

  Callback callback;
  bool ready = false;
  int loads = 0, shows = 0;
};

}  // namespace test_video
