#pragma once
// Lays the active children of its rectangle out in a grid of equal cells, row by row (or column
// by column) from a chosen corner, placed in the rectangle by childAlignment. Runs each frame
// after the updates, and on demand with SetLayout.
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class GridCorner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : uint8_t { Horizontal, Vertical };
enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup final : public ComponentOf<GridLayoutGroup, Behaviour> {
 public:
  static constexpr const char* kTypeName = "GridLayoutGroup";

  Padding padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout();
  // The size the grid needs for its children (what a content-size fitter would give it).
  Vector2 PreferredSize() const;
  // Columns and rows the children take.
  void CellCounts(int& columns, int& rows) const;

  void LateUpdate() override { SetLayout(); }
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_CellSize", cellSize);
    v.Field("m_Spacing", spacing);
    v.Field("m_StartCorner", startCorner);
    v.Field("m_StartAxis", startAxis);
    v.Field("m_ChildAlignment", childAlignment);
    v.Field("m_Constraint", constraint);
    v.Field("m_ConstraintCount", constraintCount);
  }

 private:
  std::vector<RectTransform*> Children() const;
};

}  // namespace engine
