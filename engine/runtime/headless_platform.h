#pragma once
// The platform for runs without a window: no events (scripted input is fed by tests or the
// autopilot), no picture, and a clock that is the frame clock, so runs repeat exactly.
#include "engine/runtime/platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
 public:
  // Starts the input frame (touch and key phases move on); never asks to quit.
  bool PumpEvents() override;
  void Present(const std::vector<Scene*>& scenes) override;
  // There is no picture to save: logs and returns false.
  bool SaveScreenshot(const std::filesystem::path& file) override;
  bool IsHeadless() const override { return true; }
  // Real time of a headless run is the sum of its frame times.
  double Now() const override;

  int presentedFrames() const { return presented_; }

 private:
  int presented_ = 0;
};

}  // namespace engine
