#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/log.h"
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
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  // Content paths stay inside the content root (no absolute paths, no "..").
  std::optional<std::filesystem::path> base = Resources::FileOf(path);
  if (!base) return nullptr;
  std::filesystem::path file = *base;
  std::error_code ec;
  if (!std::filesystem::path(path).has_extension()) {
    for (const char* ext : {".png", ".svg"}) {
      std::filesystem::path candidate = *base;
      candidate += ext;
      if (std::filesystem::is_regular_file(candidate, ec)) { file = candidate; break; }
    }
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("Sprite: no picture at " + file.string());
    return nullptr;
  }
  ImageLoaderReady();
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    Log::Error("Sprite: cannot read " + file.string() + ": " + IMG_GetError());
    return nullptr;
  }
  // One pixel layout for every sprite, so any renderer can take it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    Log::Error("Sprite: cannot convert " + file.string());
    return nullptr;
  }
  auto sprite = FromSurface(rgba, path, pixelsPerUnit);
  cache[path] = sprite;
  return sprite;
}

void Sprite::ClearCache() {
  std::lock_guard lock(gCacheMutex);
  Cache().clear();
}

}  // namespace engine
