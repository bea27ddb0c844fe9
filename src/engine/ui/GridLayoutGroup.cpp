/*
 * Places children in equal cells; PreferredHeight and Arrange share ColumnCount, so for the same
 * width the height asked for fits the rows placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace dr::ui {

int GridLayoutGroup::ColumnCount(float width) const {
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  float inner = width - padding.left - padding.right;
  float step = cellSize.x + spacing.x;
  // Guards the division below. Width 320 without padding, cells of 100 and spacing 10 give (320 +
  // 10) / 110 = 3 columns.
  if (step <= 0) return 1;
  // The last column needs no spacing after it.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step)));
}

float GridLayoutGroup::PreferredHeight(float width) const {
  int n = static_cast<int>(LayoutChildren().size());
  int cols = ColumnCount(width);
  // Rounds up: 7 children in 3 columns need 3 rows, and no children need 0.
  int rows = (n + cols - 1) / cols;
  float h = padding.top + padding.bottom + rows * cellSize.y;
  if (rows > 1) h += (rows - 1) * spacing.y;
  return h;
}

void GridLayoutGroup::Arrange(Vector2 size) {
  int cols = ColumnCount(size.x);
  int i = 0;
  for (RectTransform* rt : LayoutChildren()) {
    int row = i / cols, col = i % cols;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = cellSize;
    // Anchored at the corner, a child is positioned by its pivot: pivot 0.5 in a 100-wide cell
    // adds 50.
    rt->anchoredPosition = {
        padding.left + col * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
        padding.top + row * (cellSize.y + spacing.y) + rt->pivot.y * cellSize.y};
    ++i;
  }
}

}  // namespace dr::ui
