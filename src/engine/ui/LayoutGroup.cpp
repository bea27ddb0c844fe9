/*
 * Fits a group's height to its content and gathers the children a subclass arranges.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

void LayoutGroup::FitHeight(RectTransform& self, Vector2 parentSize) const {
  if (!fitHeight) return;
  Rect local = self.LocalRectIn(parentSize);
  float span = (self.anchorMax.y - self.anchorMin.y) * parentSize.y;
  // LocalRectIn adds the anchor span back, so it is taken off here: 300 needed with a span of 200
  // stores 100.
  self.sizeDelta.y = PreferredHeight(local.w) - span;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : gameObject()->transform()->children()) {
    GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

}  // namespace dr::ui
