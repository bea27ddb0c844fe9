/*
 * Drags, wheel notches and normalized positions all end in one clamped offset, which the next
 * BeforeChildren writes to the content. That pass also remeasures the limit, so setters called
 * before the first layout clamp to 0.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

void ScrollRect::ScrollBy(float canvasUnits) { offset_ = Clamp(offset_ + canvasUnits); }

float ScrollRect::verticalNormalizedPosition() const {
  return maxOffset_ > 0 ? 1.f - offset_ / maxOffset_ : 1.f;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  offset_ = Clamp((1.f - Mathf::Clamp01(v)) * maxOffset_);
}

void ScrollRect::BeforeChildren(Vector2 viewportSize) {
  RectTransform* c = content.Get();
  if (!c || c->gameObject()->transform()->parent() != gameObject()->transform()) {
    maxOffset_ = 0;
    return;
  }
  if (auto* group = c->GetComponent<LayoutGroup>(); group && group->enabled())
    group->FitHeight(*c, viewportSize);
  // Zeroed before measuring, or the current scroll would shift the measured bottom and so the
  // limit.
  c->anchoredPosition.y = 0;
  Rect rest = c->LocalRectIn(viewportSize);
  float scaleY = c->gameObject()->transform()->localScale.y;
  float bottom = rest.y + rest.h * scaleY;
  maxOffset_ = std::max(0.f, bottom - viewportSize.y);
  offset_ = Clamp(offset_);
  c->anchoredPosition.y = -offset_;
  PlaceScrollbar(viewportSize);
}

void ScrollRect::PlaceScrollbar(Vector2 viewportSize) {
  RectTransform* bar = scrollbar.Get();
  if (!bar) return;
  // A thumb no smaller than a finger's grip on a long list.
  constexpr float kMinThumb = 32;
  const float view = viewportSize.y;
  // With a view of 200 and 300 hidden, the thumb is 200 * 200 / 500 = 80; at offset 150 it sits at
  // 120 * 150 / 300 = 60.
  const float thumb = maxOffset_ > 0
                          ? std::max(std::min(kMinThumb, view), view * view / (view + maxOffset_))
                          : view;
  bar->sizeDelta.y = thumb;
  bar->anchoredPosition.y = maxOffset_ > 0 ? (view - thumb) * offset_ / maxOffset_ : 0;
  if (auto* g = bar->GetComponent<Graphic>()) {
    // Read only while negative: the next line may write 0, which a later read would mistake for
    // the thumb's own alpha.
    if (scrollbarAlpha_ < 0) scrollbarAlpha_ = g->color.a;
    g->color.a = maxOffset_ > 0 ? scrollbarAlpha_ : 0;
  }
}

void ScrollRect::PointerDrag(const PointerEvent& e) {
  // The content follows the finger: dragging up shows what lies below.
  RectTransform* rt = GetComponent<RectTransform>();
  float scaleY = rt ? rt->scale().y : 1.f;
  // Dividing undoes the accumulated scale: at 0.5, a delta of -10 scrolls by 20.
  ScrollBy(-e.delta.y / (scaleY != 0 ? scaleY : 1.f));
}

}  // namespace dr::ui
