/*
 * Maps a pointer position or a number to a value in the range and moves the fill and handle
 * anchors to match. Every change of value passes through Set.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

void Slider::Set(float v, bool notify) {
  // Ordered here so that a reversed range, with minValue above maxValue, still clamps properly.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Invoked last, so listeners find the new value and anchors in place.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::SetFromPointer(const PointerEvent& e) {
  Rect area = ScreenArea();
  RectTransform* ref = fillRect.Get() ? fillRect.Get() : handleRect.Get();
  if (ref)
    if (Transform* p = ref->gameObject()->transform()->parent())
      if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) area = prt->screenRect();
  if (area.w <= 0) return;
  // With area.x 100 and width 200, a pointer at 150 gives 0.25, or 2.5 on a range of 0 to 10.
  SetNormalizedValue((e.screenPosition.x - area.x) / area.w);
}

void Slider::PointerDown(const PointerEvent& e) {
  Selectable::PointerDown(e);
  if (interactable()) SetFromPointer(e);
}

void Slider::PointerDrag(const PointerEvent& e) {
  if (pressed()) SetFromPointer(e);
}

}  // namespace dr::ui
