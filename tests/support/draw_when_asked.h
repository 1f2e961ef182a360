#pragma once
// A window drawn into only when asked: a battle plays up to the frames a screenshot test compares
// without the cost of drawing the frames nobody looks at.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/window_platform.h"

namespace test_support {

class DrawWhenAsked final : public engine::Platform {
 public:
  explicit DrawWhenAsked(std::unique_ptr<engine::WindowPlatform> window) : window_(std::move(window)) {}
  bool PumpEvents() override { return window_->PumpEvents(); }
  void Present(const std::vector<engine::Scene*>& scenes) override {
    if (drawing) window_->Present(scenes);
  }
  bool SaveScreenshot(const std::filesystem::path& file) override { return window_->SaveScreenshot(file); }
  bool IsHeadless() const override { return false; }
  double Now() const override { return window_->Now(); }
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
};

}  // namespace test_support
