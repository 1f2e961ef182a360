#pragma once
// A text in the world (speech bubbles, health markers): rich text laid out in a box of `size`
// world units about `pivot`, `fontSize` world units per line.
#include <string>

#include "engine/render/renderable.h"

namespace engine {

class TextMesh : public ComponentOf<TextMesh, Renderable> {
 public:
  static constexpr const char* kTypeName = "TextMesh";

  std::string text;
  float fontSize = 3;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Vector2 size{20, 5};
  Vector2 pivot{0.5f, 0.5f};
  bool richText = true;
  bool wrap = false;  // break lines to fit the box's width

  Rect LocalRect() const { return Rect::AroundPivot(size, pivot); }
  void AppendDrawItems(DrawList& out) override {
    out.AddText(WorldMatrix(transform()), text, fontSize, LocalRect(), Tinted(color), alignment, richText, wrap);
  }
  void VisitFields(FieldVisitor& v) override {
    Renderable::VisitFields(v);
    v.Field("m_Text", text);
    v.Field("m_FontSize", fontSize);
    v.Field("m_Color", color);
    v.Field("m_Alignment", alignment);
    v.Field("m_Size", size);
    v.Field("m_Pivot", pivot);
    v.Field("m_RichText", richText);
    v.Field("m_Wrap", wrap);
  }
};

}  // namespace engine
