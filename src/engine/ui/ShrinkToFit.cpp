#include "engine/ui/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

float ShrinkToFit::ScaleFor(Vector2 size, Vector2 parent, float margin) {
  float scale = 1;
  const float roomW = parent.x - 2 * margin, roomH = parent.y - 2 * margin;
  if (size.x > 0 && roomW > 0) scale = std::min(scale, roomW / size.x);
  if (size.y > 0 && roomH > 0) scale = std::min(scale, roomH / size.y);
  return scale;
}

void ShrinkToFit::Fit() {
  auto* own = GetComponent<RectTransform>();
  Transform* parentTransform = transform()->parent();
  if (!own || !parentTransform) return;
  auto* parent = parentTransform->gameObject()->GetComponent<RectTransform>();
  if (!parent) return;
  const float s = ScaleFor(own->localSize(), parent->localSize(), margin);
  transform()->localScale = {s, s, 1};
}

}  // namespace dr::ui
