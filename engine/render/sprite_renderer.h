#pragma once
// Draws a sprite on its object, or, until there is art, a plain shape of a size and colour.
#include <memory>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteShape : uint8_t { Rect, Ellipse, Triangle };
enum class SpriteDrawMode : uint8_t { Simple, Sliced };

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderable> {
 public:
  static constexpr const char* kTypeName = "SpriteRenderer";

  std::shared_ptr<Sprite> sprite;
  std::string spritePath;          // loaded on first draw when `sprite` is unset
  Color color = Color::White();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};              // Sliced, and the shape's size when there is no sprite
  Vector2 pivot{0.5f, 0.5f};       // the shape's pivot when there is no sprite
  SpriteShape shape = SpriteShape::Rect;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // The local box drawn: the sprite's rect (or `size` when sliced), else the shape's.
  Rect LocalRect() const;
  void AppendDrawItems(DrawList& out) override;
  bool GetBounds(Rect& out) const override;
  SpriteMaskInteraction MaskInteraction() const override { return maskInteraction; }
  void VisitFields(FieldVisitor& v) override;

 private:
  const Sprite* Resolve();
  bool triedPath_ = false;
};

// Nine pieces of `sprite` over `box`: corners keep their size (border pixels / pixelsPerUnit),
// edges and centre stretch.
void AddSlicedSprite(DrawList& out, const Affine2& xf, const Sprite* sprite, const Rect& box, Color color,
                     float borderLeft, float borderBottom, float borderRight, float borderTop);

}  // namespace engine
