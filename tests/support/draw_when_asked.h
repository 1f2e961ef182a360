#pragma once
// A window drawn into only when asked: a battle plays up to the frames a screenshot test compares
// without the cost of drawing the frames nobody looks at. Its clock moves one frame time a frame,
// as a headless run's does: the frames it skips take no time, so the window's wall clock would
// leave whatever counts real time (fire intervals, sweeps) nearly standing still.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/window_platform.h"

namespace test_support {

class DrawWhenAsked final : public engine::Platform {
 public:
  explicit DrawWhenAsked(std::unique_ptr<engine::WindowPlatform> window, double frameTime = 1.0 / 60.0)
      : window_(std::move(window)), frameTime_(frameTime) {}
  bool PumpEvents() override {
    ++frames_;
    return window_->PumpEvents();
  }
  void Present(const std::vector<engine::Scene*>& scenes) override {
    if (drawing) window_->Present(scenes);
  }
  bool SaveScreenshot(const std::filesystem::path& file) override { return window_->SaveScreenshot(file); }
  bool IsHeadless() const override { return false; }
  // Asked as a frame begins, before its events are pumped: the time at the end of that frame.
  double Now() const override { return static_cast<double>(frames_ + 1) * frameTime_; }
  bool drawing = false;

  // Draws `run`'s next frame alone and saves it to `file`.
  template <typename Run>
  bool Shoot(Run& run, const std::filesystem::path& file) {
    drawing = true;
    run.Frame();
    drawing = false;
    return SaveScreenshot(file);
  }

 private:
  std::unique_ptr<engine::WindowPlatform> window_;
  double frameTime_;
  long frames_ = 0;
};

}  // namespace test_support
