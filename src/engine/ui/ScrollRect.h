#pragma once
/// A vertical scroll view. The ScrollRect sits on the viewport object, whose
/// rectangle clips everything under it (drawing and hits). `content` must be a
/// direct child anchored at the viewport's top; the scroll view owns its
/// anchoredPosition.y. Dragging (past the event system's threshold, also when
/// the drag starts on a button in the list) or ScrollBy moves the content,
/// clamped so the content never leaves a gap at the top or, when it is taller
/// than the viewport, at the bottom.
#include "engine/core/Object.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class RectTransform;

class ScrollRect : public UIBehaviour, public PointerTarget {
 public:
  Ref<RectTransform> content;
  /// The sign that a list goes on past its edge (optional): a thumb that is
  /// a direct child of the viewport, anchored at its top (pivot at its top
  /// edge), beside `content`.
  /// Each layout sizes it to the share of the list in view and moves it with
  /// the offset; while everything fits it is clear (its graphic's alpha 0).
  Ref<RectTransform> scrollbar;
  /// Canvas units per wheel notch.
  float scrollSensitivity = 40;

  UIRole role() const override { return UIRole::Scroll; }
  PointerUse pointerUse() const override { return PointerUse::Drag; }

  /// How far the content is scrolled up, canvas units (0: top edge showing).
  float scrollOffset() const { return offset_; }
  float maxScrollOffset() const { return maxOffset_; }
  /// Positive moves the content up (shows what is further down).
  void ScrollBy(float canvasUnits);
  /// One wheel movement: positive notches scroll up, like a mouse wheel pushed away.
  void Wheel(float notches) { ScrollBy(-notches * scrollSensitivity); }
  /// 1 at the top, 0 at the bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  /// Called by the layout pass before the children: sizes the content,
  /// clamps the offset and places the content.
  void BeforeChildren(Vector2 viewportSize);

  void PointerDrag(const PointerEvent& e) override;
  void PointerWheel(float notches) override { Wheel(notches); }

 private:
  float Clamp(float offset) const { return std::max(0.f, std::min(offset, maxOffset_)); }
  void PlaceScrollbar(Vector2 viewportSize);
  float offset_ = 0;
  float maxOffset_ = 0;
  float scrollbarAlpha_ = -1;  ///< the thumb's own alpha, read at the first layout
};

}  // namespace dr::ui
