/*
 * Draws a sprite, whole or in nine slices, or a plain shape when it has none. Each draw resolves
 * the sprite, tints the colour, takes the local box and mirrors the transform if flipped, then
 * adds the items to the draw list. Culling bounds come from the same local box.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace engine {

void SpriteRenderer::VisitFields(FieldVisitor& v) {
  Renderable::VisitFields(v);
  v.Field("m_Sprite", spritePath);
  v.Field("m_Color", color);
  v.Field("m_FlipX", flipX);
  v.Field("m_FlipY", flipY);
  v.Field("m_DrawMode", drawMode);
  v.Field("m_Size", size);
  v.Field("m_Pivot", pivot);
  v.Field("m_Shape", shape);
  v.Field("m_MaskInteraction", maskInteraction);
}

const Sprite* SpriteRenderer::Resolve() {
  if (!sprite && !spritePath.empty() && !triedPath_) {
    triedPath_ = true;
    sprite = Sprite::Load(spritePath);
  }
  return sprite.get();
}

Rect SpriteRenderer::LocalRect() const {
  if (sprite) {
    if (drawMode == SpriteDrawMode::Sliced) return Rect::AroundPivot(size, sprite->pivot());
    return sprite->LocalRect();
  }
  return Rect::AroundPivot(size, pivot);
}

bool SpriteRenderer::GetBounds(Rect& out) const {
  out = WorldMatrix(transform()).Bounds(LocalRect());
  return true;
}

void SpriteRenderer::AppendDrawItems(DrawList& out) {
  // Must come before LocalRect, which reads the sprite but does not load it.
  const Sprite* s = Resolve();
  const Color color = Tinted(this->color);
  Affine2 xf = WorldMatrix(transform());
  Rect box = LocalRect();
  // The box is laid out about its pivot at the local origin, so a negative scale mirrors the
  // picture about the pivot.
  if (flipX || flipY) xf = xf * Affine2::Scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
  if (s) {
    if (drawMode == SpriteDrawMode::Sliced) {
      float ppu = s->pixelsPerUnit();
      if (s->hasBorder()) {
        const float* b = s->border();
        AddSlicedSprite(out, xf, s, box, color, b[0] / ppu, b[1] / ppu, b[2] / ppu, b[3] / ppu);
      } else {
        // The shorter side sets all four borders, which keeps the corners square: 90 by 60 pixels
        // at 100 per unit gives 0.2.
        float third = std::min(s->pixelWidth(), s->pixelHeight()) / 3.0f / ppu;
        AddSlicedSprite(out, xf, s, box, color, third, third, third, third);
      }
    } else {
      out.AddSprite(xf, s, box, color);
    }
    return;
  }
  switch (shape) {
    case SpriteShape::Rect: out.AddRect(xf, box, color); break;
    case SpriteShape::Ellipse: out.AddEllipse(xf, box, color); break;
    case SpriteShape::Triangle: {
      Vector2 p[3] = {{box.x, box.y}, {box.xMax(), box.y}, {box.center().x, box.yMax()}};
      out.AddPolygon(xf, p, color);
      break;
    }
  }
}

void AddSlicedSprite(DrawList& out, const Affine2& xf, const Sprite* sprite, const Rect& box, Color color,
                     float l, float b, float r, float t) {
  if (!sprite) return;
  Vector2 size = sprite->size();
  // Borders never take more than the box has.
  float sx = (l + r) > box.w && l + r > 0 ? box.w / (l + r) : 1, sy = (b + t) > box.h && b + t > 0 ? box.h / (b + t) : 1;
  // Borders too wide for the box shrink in proportion: two of 1 in a box 1 wide become 0.5 each,
  // leaving no middle column.
  float xs[4] = {box.x, box.x + l * sx, box.xMax() - r * sx, box.xMax()};
  float ys[4] = {box.y, box.y + b * sy, box.yMax() - t * sy, box.yMax()};
  // Texture cuts use the unscaled borders, so shrunken corners still show their whole picture.
  float us[4] = {0, l / size.x, 1 - r / size.x, 1};
  float vs[4] = {1, 1 - b / size.y, t / size.y, 0};  // texture rows run top-down
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Skips columns and rows emptied by a zero border or a squeezed middle.
      if (piece.w <= 0 || piece.h <= 0) continue;
      // As v falls while y rises, the upper edge's v is the smaller one and starts the rectangle,
      // keeping its height positive.
      Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      out.AddSprite(xf, sprite, piece, color, uv);
    }
}

}  // namespace engine
