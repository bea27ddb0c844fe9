#pragma once
/// A horizontal slider from minValue (left) to maxValue (right). `fillRect`'s
/// right anchor and `handleRect`'s anchors follow the value, so the fill is a
/// child stretched over its parent (the fill area) and the handle a child of
/// the handle area. A press or drag sets the value from the pointer's position
/// over the fill area (else the handle area, else the slider itself).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace dr::ui {

class RectTransform;

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  PointerUse pointerUse() const override { return PointerUse::PressAndDrag; }

  float value() const { return value_; }
  /// Clamped to min…max (rounded with wholeNumbers); notifies when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// 0…1 across the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void PointerDown(const PointerEvent& e) override;
  /// The slider follows the pointer anywhere while held (no release on leave).
  void PointerDrag(const PointerEvent& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEvent& e);
  float value_ = 0;
};

}  // namespace dr::ui
