#pragma once
// The window of a recorded road: the autopilot steps a fixed frame time and keeps a screenshot a
// step, so the window draws only when a screenshot is taken (the software rasterizer is the slow
// part of a frame) and its clock counts frames at that frame time, as a headless run's does.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/window_platform.h"
#include "engine/scene/scene_manager.h"

class ShotsWindow final : public engine::Platform {
 public:
  ShotsWindow(std::unique_ptr<engine::WindowPlatform> window, double frameTime)
      : window_(std::move(window)), frameTime_(frameTime) {}
  bool PumpEvents() override {
    ++frames_;
    return window_->PumpEvents();
  }
  void Present(const std::vector<engine::Scene*>&) override {}
  // The scenes as they are now (the ones last presented may have been unloaded since).
  bool SaveScreenshot(const std::filesystem::path& file) override {
    window_->Present(engine::SceneManager::LoadedScenes());
    return window_->SaveScreenshot(file);
  }
  bool IsHeadless() const override { return false; }
  // Asked as a frame begins: the time at the end of that frame.
  double Now() const override { return static_cast<double>(frames_ + 1) * frameTime_; }
  bool PacedToRealTime() const override { return false; }

 private:
  std::unique_ptr<engine::WindowPlatform> window_;
  double frameTime_;
  long frames_ = 0;
};
