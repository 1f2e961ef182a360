#pragma once
// The desktop window (SDL2): shows the 1920 x 1080 reference canvas scaled to the window with
// letterboxing, turns mouse, touch and key events into engine::Input (positions in reference
// pixels from the bottom-left), toggles full screen on F11 and Alt+Enter, and waits for vsync.
// Works under SDL's offscreen video driver too, so screenshots need no display.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frame_builder.h"
#include "engine/render/letterbox.h"
#include "engine/runtime/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class Rasterizer;

struct WindowOptions {
  std::string title = "Sky War";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class WindowPlatform final : public Platform {
 public:
  explicit WindowPlatform(const WindowOptions& options = {});
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  // False when no window could be opened (the reason is logged).
  bool ok() const { return renderer_ != nullptr; }

  bool PumpEvents() override;
  void Present(const std::vector<Scene*>& scenes) override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  bool IsHeadless() const override { return false; }
  double Now() const override;

  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  const Letterbox& letterbox() const { return letterbox_; }
  // Seconds the last frame spent in the game's draw code and in the rasterizer.
  double lastBuildSeconds() const { return buildSeconds_; }
  double lastRasterSeconds() const { return rasterSeconds_; }

  // One SDL event into engine::Input (public so tests can feed made-up events).
  void HandleEvent(const SDL_Event& e);

 private:
  void UpdateLetterbox();
  Vector2 ToReference(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  std::unique_ptr<Rasterizer> rasterizer_;
  FrameBuilder builder_;
  DrawList frame_;
  Letterbox letterbox_;
  bool fullscreen_ = false;
  bool quit_ = false;
  double buildSeconds_ = 0, rasterSeconds_ = 0;
  unsigned long long startCounter_ = 0;
};

}  // namespace engine
