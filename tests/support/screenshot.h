#pragma once
// Reads a screenshot PNG and counts the pixels of a region near a colour, so tests can check
// that a label or a figure is where it should be without comparing whole pictures.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace test_support {

// Shots are drawn under SDL's offscreen video and dummy audio drivers unless the environment names
// others, with the log kept off the test's output.
inline void UseOffscreenDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEchoToStderr(false);
}

struct Region {
  int x0, y0, x1, y1;  // pixels from the top-left, the far edges excluded
};

class Shot {
 public:
  explicit Shot(const std::filesystem::path& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Shot() {
    if (s_) SDL_FreeSurface(s_);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }

  // Pixels of the region that differ from the same pixel of `other` by more than `tolerance` in
  // some channel (two pictures of one scene, with and without something).
  int CountDifferent(const Shot& other, Region g, int tolerance = 24) const {
    int n = 0;
    for (int y = g.y0; y < g.y1; ++y)
      for (int x = g.x0; x < g.x1; ++x) {
        uint8_t a[3], b[3];
        SDL_GetRGB(static_cast<uint32_t*>(s_->pixels)[y * s_->w + x], s_->format, &a[0], &a[1], &a[2]);
        SDL_GetRGB(static_cast<uint32_t*>(other.s_->pixels)[y * other.s_->w + x], other.s_->format, &b[0], &b[1], &b[2]);
        if (std::abs(a[0] - b[0]) > tolerance || std::abs(a[1] - b[1]) > tolerance || std::abs(a[2] - b[2]) > tolerance) ++n;
      }
    return n;
  }

  // Pixels of the region within `tolerance` (0..255 per channel) of the colour 0xRRGGBB.
  int Count(Region g, uint32_t rgb, int tolerance = 40) const {
    const int r = rgb >> 16 & 0xff, gr = rgb >> 8 & 0xff, b = rgb & 0xff;
    int n = 0;
    for (int y = g.y0; y < g.y1; ++y)
      for (int x = g.x0; x < g.x1; ++x) {
        uint8_t pr, pg, pb;
        SDL_GetRGB(static_cast<uint32_t*>(s_->pixels)[y * s_->w + x], s_->format, &pr, &pg, &pb);
        if (std::abs(pr - r) <= tolerance && std::abs(pg - gr) <= tolerance && std::abs(pb - b) <= tolerance) ++n;
      }
    return n;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

}  // namespace test_support
