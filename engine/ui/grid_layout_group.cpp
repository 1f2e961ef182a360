/*
 * SetLayout collects the usable children, has CellCounts choose the grid's dimensions, works out
 * the block those children fill, aligns it inside the padded rectangle and writes anchors, size
 * and position to each child. PreferredSize turns the same counts into the room the grid needs.
 * Nothing is kept between calls, so the child list is walked afresh each time.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<RectTransform*> GridLayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  if (!gameObject()) return out;
  for (GameObject* c : transform().children())
    if (c->IsAlive() && c->activeSelf())
      if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  int n = static_cast<int>(Children().size());
  RectTransform* self = GetComponent<RectTransform>();
  Vector2 size = self ? self->size() : Vector2{};
  int count = std::max(1, constraintCount);
  // A row of k cells has only k - 1 gaps, so one gap is added to the space before dividing: 320
  // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 stops rounding from
  // losing a cell that just fits, and the two max calls prevent division by zero and a count below
  // one.
  auto fit = [](float space, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / std::max(1e-3f, cell + gap))));
  };
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = count;
    rows = std::max(1, (n + columns - 1) / columns);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = count;
    columns = std::max(1, (n + rows - 1) / rows);
  } else {
    columns = fit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
    rows = fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
    // Only the count along the start axis comes from the size; the other grows with the children,
    // so 7 children in 3 columns take (7 + 2) / 3 = 3 rows even if they overflow.
    if (startAxis == GridAxis::Horizontal) rows = std::max(1, (n + columns - 1) / columns);
    else columns = std::max(1, (n + rows - 1) / rows);
  }
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int cols = 1, rows = 1;
  CellCounts(cols, rows);
  return {padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = GetComponent<RectTransform>();
  auto kids = Children();
  if (!self || kids.empty()) return;
  int n = static_cast<int>(kids.size());
  int cols = 1, rows = 1;
  CellCounts(cols, rows);
  int perLine = startAxis == GridAxis::Horizontal ? cols : rows;
  // Alignment uses the cells really filled: 2 children in a grid 4 columns wide are centred as a
  // block of 2.
  int usedCols = startAxis == GridAxis::Horizontal ? std::min(cols, n) : std::min(cols, (n + perLine - 1) / perLine);
  int usedRows = startAxis == GridAxis::Horizontal ? std::min(rows, (n + perLine - 1) / perLine) : std::min(rows, n);
  Vector2 need{usedCols * cellSize.x + (usedCols - 1) * spacing.x, usedRows * cellSize.y + (usedRows - 1) * spacing.y};
  Vector2 size = self->size();
  // The alignment value is read as a 3 by 3 table, row by row: 5 gives hf = 1 (right) and vf = 0.5
  // (middle).
  float hf = (static_cast<int>(childAlignment) % 3) * 0.5f, vf = (static_cast<int>(childAlignment) / 3) * 0.5f;
  float startX = padding.left + (size.x - padding.left - padding.right - need.x) * hf;
  float startY = padding.top + (size.y - padding.top - padding.bottom - need.y) * vf;  // from the top edge
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int col = startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
    int row = startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
    if (fromRight) col = usedCols - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    RectTransform* rt = kids[static_cast<size_t>(i)];
    // With both anchors at the parent's top-left corner, the anchored position counts from there.
    // Each setter is skipped when nothing differs, because setting anchors or size bumps the
    // change counter and places the whole subtree again.
    if (rt->anchorMin() != Vector2{0, 1} || rt->anchorMax() != Vector2{0, 1}) rt->setAnchors({0, 1}, {0, 1});
    if (rt->sizeDelta() != cellSize) rt->setSizeDelta(cellSize);
    float left = startX + col * (cellSize.x + spacing.x), top = startY + row * (cellSize.y + spacing.y);
    Vector2 pivot = rt->pivot();
    // The position is that of the pivot, and y points up: a 100-high cell at top 0 with pivot 0.5
    // gets y = -50.
    Vector2 want{left + cellSize.x * pivot.x, -(top + cellSize.y * (1 - pivot.y))};
    if (rt->anchoredPosition() != want) rt->setAnchoredPosition(want);
  }
}

}  // namespace engine
