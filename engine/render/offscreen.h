#pragma once
// Drawing without a window: the frame is rasterized in software into a picture of the reference
// size. Headless runs use it only when a screenshot is asked for; tests read its pixels.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frame_builder.h"
#include "engine/runtime/platform.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Rasterizer;
class Scene;

class OffscreenCanvas {
 public:
  OffscreenCanvas(int width = 1920, int height = 1080);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  // Builds the scenes' frame and rasterizes it.
  void Render(const std::vector<Scene*>& scenes);
  // Rasterizes a frame already built.
  void Rasterize(const DrawList& frame, Color clear);
  bool SavePng(const std::filesystem::path& file) const;
  // The colour at a pixel (top-left origin); black outside the picture.
  Color PixelAt(int x, int y) const;
  SDL_Surface* surface() const { return surface_; }
  const FrameBuilder& builder() const { return builder_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Rasterizer> rasterizer_;
  FrameBuilder builder_;
  DrawList frame_;
};

// Writes a surface as a PNG, creating the folder; false (and a log line) on failure.
bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file);

// The null render backend for headless runs: wraps the headless platform (its events and clock
// stay as they are), draws nothing per frame, and rasterizes the last presented scenes in
// software only when a screenshot is asked for.
class NullRenderPlatform final : public Platform {
 public:
  explicit NullRenderPlatform(std::unique_ptr<Platform> inner);
  ~NullRenderPlatform() override;

  bool PumpEvents() override { return inner_->PumpEvents(); }
  void Present(const std::vector<Scene*>& scenes) override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  bool IsHeadless() const override { return true; }
  double Now() const override { return inner_->Now(); }
  Platform& inner() { return *inner_; }

 private:
  std::unique_ptr<Platform> inner_;
  std::vector<Scene*> last_;
  std::unique_ptr<OffscreenCanvas> canvas_;
};

}  // namespace engine
