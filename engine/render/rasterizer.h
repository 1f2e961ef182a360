#pragma once
// Turns a frame's DrawList (canvas pixels, top-left origin) into pixels through an SDL renderer:
// the window's, or a software renderer over a surface for screenshots and headless runs. Keeps
// the textures of sprites and texts it has drawn, dropping those not drawn for a while.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Rasterizer {
 public:
  explicit Rasterizer(SDL_Renderer* renderer);
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Clears to `clear` and draws every item, in order, into the renderer's current target.
  void Draw(const DrawList& frame, Color clear);
  void DropTextures();
  size_t cachedTextures() const { return sprites_.size() + texts_.size(); }

  // Lays a (rich) text out into one picture, `fontSize` (and <size=N>) units at `pixelsPerUnit`;
  // nullptr without a font. Runs without a colour of their own take `rgb`. With a wrap width
  // (pixels, above 0) lines break between words to stay within it. The caller frees it.
  static SDL_Surface* RenderText(const std::string& text, float fontSize, float pixelsPerUnit, Color rgb,
                                 TextAnchor align, bool rich, int wrapWidth = 0);

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  SDL_Texture* SpriteTexture(const class Sprite* s);
  const Cached* TextTexture(const DrawItem& it, float pixelSize, const DrawList& list);
  void SetClip(const DrawItem& it);
  void Submit(SDL_Texture* tex);
  void Quad(const DrawItem& it, const Rect& local, const Rect& uv, Color color);
  void Evict();

  void DrawRect(const DrawItem& it);
  void DrawEllipse(const DrawItem& it, const DrawList& list);
  void DrawPolygon(const DrawItem& it, const DrawList& list);
  void DrawLine(const DrawItem& it, const DrawList& list);
  void DrawSprite(const DrawItem& it);
  void DrawText(const DrawItem& it, const DrawList& list);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Cached> sprites_;
  std::unordered_map<std::string, Cached> texts_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  uint64_t frame_ = 0;
  bool clipOn_ = false;
};

}  // namespace engine
