#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/render/picture_header.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
std::mutex gCacheMutex;
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  return cache;
}
std::atomic<uint64_t> gVersion{1};

bool ImageLoaderReady() {
  static bool ready = [] {
    int want = IMG_INIT_PNG;
    return (IMG_Init(want) & want) == want;
  }();
  return ready;
}
}  // namespace

Sprite::~Sprite() {
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, std::string name, float pixelsPerUnit) {
  if (!surface) return nullptr;
  auto s = std::shared_ptr<Sprite>(new Sprite());
  s->name_ = std::move(name);
  s->surface_ = surface;
  s->width_ = surface->w;
  s->height_ = surface->h;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->version_ = gVersion++;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, float pixelsPerUnit) {
  std::lock_guard lock(gCacheMutex);
  auto& cache = Cache();
  // A failed load is remembered too (as none): it is not tried, and logged, again on every draw.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto sprite = LoadFile(path, pixelsPerUnit);
  cache[path] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::string& path, float pixelsPerUnit) {
  // The file opened is the one checked: inside the content root with every link followed (no
  // absolute paths, no "..").
  std::optional<std::filesystem::path> file;
  std::error_code ec;
  if (std::filesystem::path(path).has_extension()) {
    file = Resources::FileOf(path);
    if (!file) return nullptr;
  } else {
    for (const char* ext : {".png", ".svg"}) {
      if (!Resources::IsSafePath(path)) return nullptr;
      std::filesystem::path candidate = Resources::ContentRoot() / (path + ext);
      if (!std::filesystem::exists(candidate, ec)) continue;
      file = Resources::FileOf(path, ext);
      if (!file) return nullptr;
      break;
    }
  }
  if (!file || !std::filesystem::is_regular_file(*file, ec)) {
    Log::Error("Sprite: no picture at " + (Resources::ContentRoot() / path).string());
    return nullptr;
  }
  const std::optional<std::string> bytes = Resources::ReadFile(*file);
  if (!bytes) {
    Log::Error("Sprite: cannot read " + file->string());
    return nullptr;
  }
  // The size is known from the header before a pixel is decoded.
  std::string why;
  std::optional<PictureHeader> header = ReadPictureHeader(*bytes, why);
  if (header) why = PictureTooLarge(*header);
  if (!why.empty()) {
    Log::Error("Sprite: refused " + file->string() + ": " + why);
    return nullptr;
  }
  ImageLoaderReady();
  // Decoded as the format the header was read as, whatever other format the bytes might pass for.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  SDL_Surface* raw = !rw ? nullptr : header->format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadSVG_RW(rw);
  if (rw) SDL_RWclose(rw);
  if (!raw) {
    Log::Error("Sprite: cannot read " + file->string() + ": " + IMG_GetError());
    return nullptr;
  }
  // One pixel layout for every sprite, so any renderer can take it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    Log::Error("Sprite: cannot convert " + file->string());
    return nullptr;
  }
  return FromSurface(rgba, path, pixelsPerUnit);
}

const std::vector<Rect>& Sprite::AlphaShape(float cutoff) const {
  if (cutoff == alphaCutoff_) return alphaShape_;
  alphaCutoff_ = cutoff;
  alphaShape_.clear();
  if (!surface_ || width_ <= 0 || height_ <= 0) return alphaShape_;
  const int cols = std::min(width_, kAlphaGrid), rows = std::min(height_, kAlphaGrid);
  // A cell is solid when most of its pixels are above the cutoff.
  std::vector<uint8_t> solid(static_cast<size_t>(cols * rows), 0);
  SDL_LockSurface(surface_);
  for (int r = 0; r < rows; ++r) {
    const int y0 = r * height_ / rows, y1 = (r + 1) * height_ / rows;
    for (int c = 0; c < cols; ++c) {
      const int x0 = c * width_ / cols, x1 = (c + 1) * width_ / cols;
      int above = 0;
      for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = x0; x < x1; ++x) {
          uint32_t px = 0;
          SDL_memcpy(&px, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
          Uint8 cr, cg, cb, ca;
          SDL_GetRGBA(px, surface_->format, &cr, &cg, &cb, &ca);
          above += ca > cutoff * 255;
        }
      }
      solid[static_cast<size_t>(r * cols + c)] = 2 * above > (x1 - x0) * (y1 - y0);
    }
  }
  SDL_UnlockSurface(surface_);
  // Runs of solid cells along each row; a run that repeats the one right above it makes that
  // rectangle taller.
  struct Open { int c0, c1, r0; size_t index; };
  std::vector<Open> above, here;
  for (int r = 0; r < rows; ++r) {
    here.clear();
    for (int c = 0; c < cols;) {
      if (!solid[static_cast<size_t>(r * cols + c)]) { ++c; continue; }
      int end = c;
      while (end < cols && solid[static_cast<size_t>(r * cols + end)]) ++end;
      auto same = std::find_if(above.begin(), above.end(), [&](const Open& o) { return o.c0 == c && o.c1 == end; });
      if (same != above.end()) {
        alphaShape_[same->index].h = static_cast<float>(r + 1 - same->r0) / rows;
        here.push_back(*same);
      } else {
        here.push_back({c, end, r, alphaShape_.size()});
        alphaShape_.push_back({static_cast<float>(c) / cols, static_cast<float>(r) / rows,
                               static_cast<float>(end - c) / cols, 1.0f / rows});
      }
      c = end;
    }
    std::swap(above, here);
  }
  return alphaShape_;
}

void Sprite::ClearCache() {
  std::lock_guard lock(gCacheMutex);
  Cache().clear();
}

}  // namespace engine
