#pragma once
/// Places the children in cells of `cellSize`, row by row from the top-left,
/// `spacing` apart. The column count is fixed (FixedColumnCount) or as many
/// as fit the inner width (Flexible, at least one).
#include "engine/ui/LayoutGroup.h"

namespace dr::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 1;

  /// Columns for a group of unscaled `width`.
  int ColumnCount(float width) const;
  float PreferredHeight(float width) const override;
  void Arrange(Vector2 size) override;
};

}  // namespace dr::ui
