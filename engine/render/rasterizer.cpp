/*
 * Draws a frame's items through SDL as triangles. For each item Draw sets the clip and calls the
 * routine for its kind, which fills verts_ and indices_; Submit sends both lists and empties them
 * for the next item. Sprites and texts use two texture caches stamped with frame_, the count of
 * frames drawn, and Evict frees entries by that stamp. Text is laid out on a surface by RenderText
 * before it becomes a texture. The renderer is borrowed and has to outlive this object, whose
 * destructor destroys textures made with it.
 */
#include "engine/render/rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

constexpr uint64_t kKeepFrames = 120;  // a texture not drawn for two seconds is dropped
constexpr size_t kKeepFontSizes = 32;   // font sizes kept open between frames

SDL_Color ToSdl(Color c) {
  // Clamped before the conversion, as a value outside 0 to 1 would wrap in eight bits: 1.5 becomes
  // 255, and 0.5 becomes 128.
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex Vertex(Vector2 p, SDL_Color c, float u = 0, float v = 0) {
  SDL_Vertex out;
  out.position = {p.x, p.y};
  out.color = c;
  out.tex_coord = {u, v};
  return out;
}

// Horizontal factor of an anchor: 0 left, 0.5 centre, 1 right; vertical: 0 upper, 0.5 middle, 1 lower.
float HFactor(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// Anchors are numbered in rows of three, so division gives the row and the remainder the column: 5
// is row 1, column 2, giving 0.5 here and 1 in HFactor.
float VFactor(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

Rasterizer::Rasterizer(SDL_Renderer* renderer) : renderer_(renderer) {}

Rasterizer::~Rasterizer() { DropTextures(); }

// The caches refill on demand, so this costs a rebuild at the next draw. Texture pointers and
// Cached entries obtained earlier are no longer valid afterwards.
void Rasterizer::DropTextures() {
  for (auto& [k, c] : sprites_) SDL_DestroyTexture(c.texture);
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
  sprites_.clear();
  texts_.clear();
}

void Rasterizer::Evict() {
  // lastUsed is always a past or present value of frame_, so the unsigned difference cannot wrap.
  auto old = [this](const Cached& c) { return frame_ - c.lastUsed > kKeepFrames; };
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (old(it->second)) { SDL_DestroyTexture(it->second.texture); it = sprites_.erase(it); }
    else ++it;
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (old(it->second)) { SDL_DestroyTexture(it->second.texture); it = texts_.erase(it); }
    else ++it;
  }
}

void Rasterizer::Draw(const DrawList& frame, Color clear) {
  ++frame_;
  // Checked on every 60th frame only, so an unused texture goes 121 to 180 frames after its last
  // use.
  if (frame_ % 60 == 0) Evict();
  Fonts::Trim(kKeepFontSizes);  // no font is held between frames
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  // clipOn_ mirrors the renderer's clip, so the two are reset together; SetClip trusts the flag
  // when it decides whether a clip has to be lifted.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured shapes blend by this mode
  for (const DrawItem& it : frame.items()) {
    SetClip(it);
    switch (it.kind) {
      case DrawKind::Rect: DrawRect(it); break;
      case DrawKind::Ellipse: DrawEllipse(it, frame); break;
      case DrawKind::Polygon: DrawPolygon(it, frame); break;
      case DrawKind::Line: DrawLine(it, frame); break;
      case DrawKind::Sprite: DrawSprite(it); break;
      case DrawKind::Text: DrawText(it, frame); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
}

void Rasterizer::SetClip(const DrawItem& it) {
  if (it.clipped) {
    SDL_Rect r{static_cast<int>(std::floor(it.clipRect.x)), static_cast<int>(std::floor(it.clipRect.y)),
               static_cast<int>(std::ceil(it.clipRect.w)), static_cast<int>(std::ceil(it.clipRect.h))};
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // clipped away entirely
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
  } else if (clipOn_) {
    // Reached only by the first unclipped item after a clipped one; a run of unclipped items makes
    // no clip calls.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
  }
}

void Rasterizer::Submit(SDL_Texture* tex) {
  if (verts_.empty()) return;
  SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()),
                     indices_.empty() ? nullptr : indices_.data(), static_cast<int>(indices_.size()));
  // Clearing keeps the allocated memory, so later items can reuse it.
  verts_.clear();
  indices_.clear();
}

// A textured or plain quad over `local` (y up), the top of the texture at local yMax.
void Rasterizer::Quad(const DrawItem& it, const Rect& local, const Rect& uv, Color color) {
  SDL_Color c = ToSdl(color);
  int base = static_cast<int>(verts_.size());
  // Corners go top left, top right, bottom right, bottom left. Local y grows upwards but texture v
  // grows downwards, so yMax is paired with uv.y.
  verts_.push_back(Vertex(it.xf.Apply({local.x, local.yMax()}), c, uv.x, uv.y));
  verts_.push_back(Vertex(it.xf.Apply({local.xMax(), local.yMax()}), c, uv.x + uv.w, uv.y));
  verts_.push_back(Vertex(it.xf.Apply({local.xMax(), local.y}), c, uv.x + uv.w, uv.y + uv.h));
  verts_.push_back(Vertex(it.xf.Apply({local.x, local.y}), c, uv.x, uv.y + uv.h));
  // Two triangles sharing the diagonal from corner 0 to corner 2, offset by the vertices already
  // in the list.
  for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void Rasterizer::DrawRect(const DrawItem& it) {
  Quad(it, it.rect, {0, 0, 1, 1}, it.color);
  Submit(nullptr);
}

void Rasterizer::DrawEllipse(const DrawItem& it, const DrawList&) {
  const int segments = EllipseSegments(it.xf, it.rect);
  SDL_Color c = ToSdl(it.color);
  verts_.push_back(Vertex(it.xf.Apply(it.rect.center()), c));
  for (int i = 0; i < segments; ++i) verts_.push_back(Vertex(it.xf.Apply(EllipsePoint(it.rect, i, segments)), c));
  for (int i = 0; i < segments; ++i) {
    indices_.push_back(0);
    indices_.push_back(1 + i);
    // Vertex 0 is the centre and the rim starts at 1. The remainder closes the shape: with 8
    // segments, the last triangle is 0, 8, 1.
    indices_.push_back(1 + (i + 1) % segments);
  }
  Submit(nullptr);
}

void Rasterizer::DrawPolygon(const DrawItem& it, const DrawList& list) {
  // Without a texture the polygon is filled with its plain colour.
  SDL_Texture* tex = it.sprite ? SpriteTexture(it.sprite) : nullptr;
  SDL_Color c = ToSdl(it.color);
  const Vector2* pts = list.points().data() + it.first;
  const Rect& box = it.rect;
  auto vertex = [&](Vector2 p) {
    float u = 0, v = 0;
    // A box with no width or height would divide by zero, so its texture coordinates stay 0.
    if (tex && box.w != 0 && box.h != 0) {
      u = it.uv.x + (p.x - box.x) / box.w * it.uv.w;
      // Flipped as in Quad: a point on the bottom edge of the box gets uv.y + uv.h.
      v = it.uv.y + (1 - (p.y - box.y) / box.h) * it.uv.h;
    }
    return Vertex(it.xf.Apply(p), c, u, v);
  };
  // A fan about the centre: right for the convex shapes the game draws. Not about a corner: two
  // triangles that make an upright rectangle are filled by the software renderer as a rectangle
  // cut to whole pixels, which leaves a seam between pieces that meet between pixel rows.
  Vector2 centre{0, 0};
  for (uint32_t i = 0; i < it.count; ++i) centre += pts[i];
  centre = centre * (1.0f / static_cast<float>(it.count));
  verts_.push_back(vertex(centre));
  for (uint32_t i = 0; i < it.count; ++i) {
    verts_.push_back(vertex(pts[i]));
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(i + 1));
    indices_.push_back(static_cast<int>((i + 1) % it.count + 1));
  }
  Submit(tex);
}

void Rasterizer::DrawLine(const DrawItem& it, const DrawList& list) {
  const Vector2* pts = list.points().data() + it.first;
  SDL_Color c = ToSdl(it.color);
  // A closed line has one more piece, from the last point back to the first: four points make 4
  // pieces closed and 3 open.
  uint32_t segments = it.closed ? it.count : it.count - 1;
  float half = it.size * 0.5f;
  for (uint32_t i = 0; i < segments; ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % it.count];
    Vector2 d = (b - a).Normalized();
    // A piece with no direction has no side to widen towards.
    if (d.x == 0 && d.y == 0) continue;
    // The direction turned by a quarter: for (1, 0) and size 4 this is (0, 2), so the line reaches
    // 2 units to each side.
    Vector2 n{-d.y * half, d.x * half};
    // Each start moves back by half the width to cover the gap at a bend. The first piece of an
    // open line is left alone, so the line does not grow at its free end.
    a -= d * (half * (i == 0 && !it.closed ? 0.0f : 1.0f));  // overlap joints a little
    int base = static_cast<int>(verts_.size());
    verts_.push_back(Vertex(it.xf.Apply(a + n), c));
    verts_.push_back(Vertex(it.xf.Apply(b + n), c));
    verts_.push_back(Vertex(it.xf.Apply(b - n), c));
    verts_.push_back(Vertex(it.xf.Apply(a - n), c));
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  Submit(nullptr);
}

SDL_Texture* Rasterizer::SpriteTexture(const Sprite* s) {
  if (!s || !s->surface()) return nullptr;
  // Keyed by version, not by address: a sprite whose version changes gets a new texture, and the
  // old one ages out through Evict.
  auto it = sprites_.find(s->version());
  if (it == sprites_.end()) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s->surface());
    // A failure is not cached, so the next draw tries again.
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    it = sprites_.emplace(s->version(), Cached{t, s->pixelWidth(), s->pixelHeight(), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void Rasterizer::DrawSprite(const DrawItem& it) {
  SDL_Texture* tex = SpriteTexture(it.sprite);
  if (!tex) {
    // A sprite that failed to load still shows where it is.
    Quad(it, it.rect, {0, 0, 1, 1}, {it.color.r, 0, it.color.b, it.color.a});
    Submit(nullptr);
    return;
  }
  Quad(it, it.rect, it.uv, it.color);
  Submit(tex);
}

// Works in three passes: the text is split into styled runs and wrapped if asked, each run is
// rendered to a surface of its own and given a place, then all are copied into one surface of the
// final size.
SDL_Surface* Rasterizer::RenderText(const std::string& text, float fontSize, float pixelsPerUnit, Color rgb,
                                    TextAnchor align, bool rich, int wrapWidth) {
  // Each piece owns its surface until the end of the function. x counts from the start of its
  // line, y from the top of the block.
  struct Piece { SDL_Surface* s; int x, y; };
  // first and last are a half-open range of `pieces`; an empty line has both equal.
  struct Line { int width; size_t first, last; };
  std::vector<Piece> pieces;
  std::vector<Line> lines;
  int y = 0, blockW = 0;
  // Rendered fully opaque; DrawText applies the item's alpha when it draws.
  SDL_Color base = ToSdl({rgb.r, rgb.g, rgb.b, 1});
  auto px = [&](float units) { return static_cast<int>(std::lround(units * pixelsPerUnit)); };
  TTF_Font* plain = Fonts::Get(px(fontSize));
  if (!plain) return nullptr;
  std::vector<TextLine> parsed = ParseRichText(NarrowLatinPunctuation(text), rich);
  if (wrapWidth > 0) {
    // Measures with the same font size and style that the rendering below uses, so the breaks
    // match the drawn widths. The piece is copied because SDL_ttf needs a terminated string.
    parsed = WrapLines(parsed, static_cast<float>(wrapWidth), [&](const TextRun& run, std::string_view piece) {
      TTF_Font* f = Fonts::Get(px(run.size > 0 ? run.size : fontSize), run.bold, run.italic);
      int w = 0, h = 0;
      if (f && !piece.empty()) TTF_SizeUTF8(f, std::string(piece).c_str(), &w, &h);
      return static_cast<float>(w);
    });
  }
  for (const TextLine& line : parsed) {
    // An empty line still takes the height of the label's own size.
    int ascent = TTF_FontAscent(plain), descent = -TTF_FontDescent(plain), x = 0;
    size_t first = pieces.size();
    // Gets one entry for each piece added and none for a skipped run, so index i - first matches
    // below.
    std::vector<int> ascents;
    for (const TextRun& run : line.runs) {
      TTF_Font* f = Fonts::Get(px(run.size > 0 ? run.size : fontSize), run.bold, run.italic);
      if (!f) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), run.color ? ToSdl(*run.color) : base);
      if (!s) continue;
      ascents.push_back(TTF_FontAscent(f));
      ascent = std::max(ascent, TTF_FontAscent(f));
      // SDL_ttf gives the descent as a negative offset from the baseline; negated, it adds to the
      // line height.
      descent = std::max(descent, -TTF_FontDescent(f));
      pieces.push_back({s, x, 0});
      x += s->w;
    }
    // A smaller run moves down by the difference in ascent: beside a run with ascent 30, one with
    // 20 starts 10 pixels lower. This has to wait until the whole line is measured.
    for (size_t i = first; i < pieces.size(); ++i) pieces[i].y = y + ascent - ascents[i - first];  // one baseline
    lines.push_back({x, first, pieces.size()});
    blockW = std::max(blockW, x);
    y += ascent + descent;
  }
  // Text without any width gives no picture, but pieces already rendered still have to be freed.
  if (blockW <= 0 || y <= 0) {
    for (auto& p : pieces) SDL_FreeSurface(p.s);
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, blockW, y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    // The clear pixels carry the text colour because linear filtering mixes them into the glyph
    // edges, where black would show as a dark rim.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, base.r, base.g, base.b, 0));
    for (const Line& line : lines) {
      // In a block 100 wide, a centred line of 60 moves right by 20.
      int shift = static_cast<int>(std::lround((blockW - line.width) * HFactor(align)));
      for (size_t i = line.first; i < line.last; ++i) {
        // Copy, not blend: the pieces sit side by side on a clear picture.
        SDL_SetSurfaceBlendMode(pieces[i].s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{pieces[i].x + shift, pieces[i].y, pieces[i].s->w, pieces[i].s->h};
        SDL_BlitSurface(pieces[i].s, nullptr, out, &dst);
      }
    }
  }
  for (auto& p : pieces) SDL_FreeSurface(p.s);
  return out;
}

// The key holds what changes the rendered pixels. The returned pointer refers to the map's entry,
// which stays in place when the map grows and is valid until that entry is erased.
const Rasterizer::Cached* Rasterizer::TextTexture(const DrawItem& it, float pixelSize, const DrawList& list) {
  const std::string& text = list.strings()[it.first];
  SDL_Color c = ToSdl(it.color);
  std::string key = text;
  key += '\x1f';
  // Sizes are told apart in quarter pixels, so 12.0 and 12.1 share a texture while 12.2 gets its
  // own.
  key += std::to_string(static_cast<int>(std::lround(pixelSize * 4)));
  key += '/';
  // Alpha is left out, so a fading text keeps using one texture.
  key += std::to_string((c.r << 16) | (c.g << 8) | c.b);
  key += '/';
  // Only the column matters, since it shifts lines within the picture; DrawText handles the
  // vertical placing.
  key += std::to_string(static_cast<int>(it.align) % 3);
  key += it.richText ? 'r' : 'p';
  // Converts the box width from units to pixels: 200 units with size 10 drawn at 20 pixels gives
  // 400.
  const int wrapWidth = it.wrap ? static_cast<int>(std::lround(it.rect.w * pixelSize / it.size)) : 0;
  if (wrapWidth > 0) key += 'w' + std::to_string(wrapWidth);
  auto found = texts_.find(key);
  if (found == texts_.end()) {
    SDL_Surface* s = RenderText(text, it.size, pixelSize / it.size, it.color, it.align, it.richText, wrapWidth);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    Cached entry{t, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    found = texts_.emplace(std::move(key), entry).first;
  }
  found->second.lastUsed = frame_;
  return &found->second;
}

void Rasterizer::DrawText(const DrawItem& it, const DrawList& list) {
  float scale = it.xf.ScaleY();
  if (scale <= 0) return;
  float pixelSize = it.size * scale;
  if (pixelSize < 1) return;
  const Cached* tex = TextTexture(it, pixelSize, list);
  if (!tex) return;
  // Back to local units, since the item's transform scales them up again: 120 pixels at scale 2
  // are 60 units.
  float w = tex->w / scale, h = tex->h / scale;
  const Rect& box = it.rect;
  float x = box.x + (box.w - w) * HFactor(it.align);
  // y grows upwards and names the text's lower edge. For a box from 0 to 10 and a text 4 high,
  // upper gives 6, middle 3 and lower 0.
  float y = box.yMax() - h - (box.h - h) * VFactor(it.align);
  // White, because the colours are already in the texture; another tint would multiply them a
  // second time.
  Quad(it, {x, y, w, h}, {0, 0, 1, 1}, {1, 1, 1, it.color.a});
  Submit(tex->texture);
}

}  // namespace engine
