#pragma once
/// Stacks the children from the top, `spacing` apart, inside the padding.
/// Each child keeps its height (sizeDelta.y, times its scale); with
/// controlChildWidth it is stretched to the group's inner width, otherwise it
/// keeps its width and sits at the left.
#include "engine/ui/LayoutGroup.h"

namespace dr::ui {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool controlChildWidth = true;

  float PreferredHeight(float width) const override;
  void Arrange(Vector2 size) override;
};

}  // namespace dr::ui
