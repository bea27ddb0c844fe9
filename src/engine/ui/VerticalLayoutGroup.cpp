/*
 * Measures and stacks the children with the same scaled heights, so the preferred height matches
 * what Arrange fills.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {
namespace {
float ChildHeight(const RectTransform* rt) {
  return rt->sizeDelta.y * rt->gameObject()->transform()->localScale.y;
}
}  // namespace

float VerticalLayoutGroup::PreferredHeight(float /*width*/) const {
  std::vector<RectTransform*> children = LayoutChildren();
  float h = padding.top + padding.bottom;
  for (const RectTransform* rt : children) h += ChildHeight(rt);
  // Gaps lie only between children: three of height 40 with spacing 10 and padding 5 + 5 need 150.
  if (children.size() > 1) h += spacing * static_cast<float>(children.size() - 1);
  return h;
}

void VerticalLayoutGroup::Arrange(Vector2 /*size*/) {
  float y = padding.top;
  for (RectTransform* rt : LayoutChildren()) {
    float h = rt->sizeDelta.y;
    float sy = rt->gameObject()->transform()->localScale.y;
    rt->anchorMin.y = rt->anchorMax.y = 0;
    // Positions refer to the pivot: at y 10, a child 40 high with pivot 0.5 and scale 1 goes to
    // 30.
    rt->anchoredPosition.y = y + rt->pivot.y * h * sy;
    if (controlChildWidth) {
      rt->anchorMin.x = 0;
      rt->anchorMax.x = 1;
      // Relative to the parent's width: 200 with padding 10 and 20 leaves 170.
      rt->sizeDelta.x = -(padding.left + padding.right);
      // Stretched anchors: the left edge lands on the padding whatever the pivot.
      rt->anchoredPosition.x = padding.left - (padding.left + padding.right) * rt->pivot.x;
    } else {
      rt->anchorMin.x = rt->anchorMax.x = 0;
      rt->anchoredPosition.x = padding.left + rt->pivot.x * rt->sizeDelta.x;
    }
    y += h * sy + spacing;
  }
}

}  // namespace dr::ui
