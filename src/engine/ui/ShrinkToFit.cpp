#include "engine/ui/ShrinkToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

namespace {
/// The largest scale at most `scale` that keeps a span of `before` units
/// before its pivot and `after` units after it between `lo` and `hi`
/// around the pivot at `at`.
float Within(float scale, float at, float before, float after, float lo, float hi) {
  if (before > 0 && at - lo > 0) scale = std::min(scale, (at - lo) / before);
  if (after > 0 && hi - at > 0) scale = std::min(scale, (hi - at) / after);
  return scale;
}
}  // namespace

float ShrinkToFit::ScaleFor(Rect local, Vector2 pivot, Vector2 parent, float margin) {
  const Vector2 at{local.x + local.w * pivot.x, local.y + local.h * pivot.y};
  float scale =
      Within(1, at.x, local.w * pivot.x, local.w * (1 - pivot.x), margin, parent.x - margin);
  scale =
      Within(scale, at.y, local.h * pivot.y, local.h * (1 - pivot.y), margin, parent.y - margin);
  return scale;
}

void ShrinkToFit::Fit() {
  auto* own = GetComponent<RectTransform>();
  Transform* parentTransform = transform()->parent();
  if (!own || !parentTransform) return;
  auto* parent = parentTransform->gameObject()->GetComponent<RectTransform>();
  if (!parent) return;
  const Vector2 room = parent->localSize();
  const float s = ScaleFor(own->LocalRectIn(room), own->pivot, room, margin);
  transform()->localScale = {s, s, 1};
}

}  // namespace dr::ui
