#pragma once
// A picture loaded from content (PNG or SVG, through SDL2_image), with the size it has in the
// world: pixel size / pixelsPerUnit, placed about its pivot. Sprites are shared: one load per
// path, kept until ClearCache.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

struct SDL_Surface;

namespace engine {

class Sprite {
 public:
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // Loads "Sprites/Hero" (trying .png, then .svg) or "Sprites/Hero.svg" from the content root.
  // A path outside the root, a missing or unreadable file, or a picture larger than the header
  // check allows logs an error and gives nullptr, once: the failure is kept like a sprite.
  static std::shared_ptr<Sprite> Load(const std::string& path, float pixelsPerUnit = 100);
  // A sprite over pixels made in code (takes ownership of the surface; tests and generated art).
  static std::shared_ptr<Sprite> FromSurface(SDL_Surface* surface, std::string name, float pixelsPerUnit = 100);
  static void ClearCache();

  const std::string& name() const { return name_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(float ppu) { if (ppu > 0) pixelsPerUnit_ = ppu; }
  Vector2 pivot() const { return pivot_; }
  void setPivot(Vector2 p) { pivot_ = p; }
  // Size in local units: pixels / pixelsPerUnit.
  Vector2 size() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
  // The local box the sprite covers, about its pivot.
  Rect LocalRect() const { return Rect::AroundPivot(size(), pivot_); }
  // Nine-slice borders in pixels (left, bottom, right, top): corners that keep their size when
  // the sprite is drawn sliced. All zero: a third of the picture on each side.
  const float* border() const { return border_; }
  void setBorder(float left, float bottom, float right, float top) {
    border_[0] = left; border_[1] = bottom; border_[2] = right; border_[3] = top;
  }
  bool hasBorder() const { return border_[0] > 0 || border_[1] > 0 || border_[2] > 0 || border_[3] > 0; }
  SDL_Surface* surface() const { return surface_; }
  // Changes each time the pixels change, so drawing caches know to refresh.
  uint64_t version() const { return version_; }
  // The opaque part of the picture (alpha above `cutoff`) as rectangles in texture units (0 to 1,
  // rows from the top), traced on a grid of at most kAlphaGrid cells a side: the shape a sprite
  // mask takes from it. Worked out on first use for a cutoff and kept.
  static constexpr int kAlphaGrid = 32;
  const std::vector<Rect>& AlphaShape(float cutoff) const;

 private:
  Sprite() = default;
  static std::shared_ptr<Sprite> LoadFile(const std::string& path, float pixelsPerUnit);
  std::string name_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  float pixelsPerUnit_ = 100;
  Vector2 pivot_{0.5f, 0.5f};
  float border_[4] = {0, 0, 0, 0};
  uint64_t version_ = 0;
  mutable std::vector<Rect> alphaShape_;
  mutable float alphaCutoff_ = -1;
};

}  // namespace engine
