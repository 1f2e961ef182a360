/*
 * Draws frames with SDL's software renderer into a surface in memory, which can be saved as a PNG
 * or read pixel by pixel. Render builds the scenes into a draw list and passes it to Rasterize,
 * which scales and draws it. The null platform keeps the scene pointers from the latest Present
 * and draws them only when a screenshot is asked for, so those scenes must still be alive then.
 */
#include "engine/render/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/rasterizer.h"

namespace engine {

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file) {
  if (!surface) return false;
  // A folder that cannot be made raises no exception here; the PNG write then fails and logs the
  // error.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
    Log::Error("Screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    return false;
  }
  Log::Info("Screenshot: wrote " + file.string());
  return true;
}

OffscreenCanvas::OffscreenCanvas(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("OffscreenCanvas: cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  rasterizer_ = std::make_unique<Rasterizer>(renderer_);
}

OffscreenCanvas::~OffscreenCanvas() {
  // Torn down in reverse order of creation: the rasterizer was given the renderer, and the
  // renderer draws into the surface.
  rasterizer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Render(const std::vector<Scene*>& scenes) {
  builder_.Build(scenes, frame_);
  Rasterize(frame_, builder_.clearColor());
}

void OffscreenCanvas::Rasterize(const DrawList& frame, Color clear) {
  if (!rasterizer_) return;
  // The frame is laid out for the game's screen; a canvas of another size scales it.
  float sx = static_cast<float>(surface_->w) / Screen::width(), sy = static_cast<float>(surface_->h) / Screen::height();
  // Each axis has its own scale, so another aspect ratio stretches the picture: a 960 by 1080
  // canvas for a 1920 by 1080 screen gives 0.5 and 1.
  SDL_RenderSetScale(renderer_, sx, sy);
  rasterizer_->Draw(frame, clear);
  SDL_RenderPresent(renderer_);
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file) const { return SaveSurfacePng(surface_, file); }

Color OffscreenCanvas::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Black();
  SDL_LockSurface(surface_);
  // The pitch is a row's length in bytes and may include padding, so the row is found by bytes
  // before x counts 32-bit pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
  SDL_UnlockSurface(surface_);
  uint8_t r, g, b, a;
  SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

NullRenderPlatform::NullRenderPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}
NullRenderPlatform::~NullRenderPlatform() = default;

void NullRenderPlatform::Present(const std::vector<Scene*>& scenes) {
  last_ = scenes;
  inner_->Present(scenes);
}

bool NullRenderPlatform::SaveScreenshot(const std::filesystem::path& file) {
  if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(Screen::width(), Screen::height());
  if (!canvas_->ok()) return false;
  canvas_->Render(last_);
  return canvas_->SavePng(file);
}

}  // namespace engine
