/*
 * Tracks which pointer holds the widget and turns its events into a pressed state, a tint and a
 * click. Press changes go through SetPressed, which ignores repeats, so OnPressChanged runs once
 * per change. A click needs PointerUp first, since that records whether the press was still held.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  // A hidden hold control must not stay held.
  SetPressed(false);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable_) SetPressed(false);
  UpdateTint();
}

void Selectable::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  UpdateTint();
  OnPressChanged(pressed);
}

void Selectable::UpdateTint() {
  // Looked up late: the graphic is often added after the selectable.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // Disabled wins over pressed, and pressed over normal.
  g->SetTint(!interactable_ ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

Rect Selectable::ScreenArea() const {
  if (auto* rt = GetComponent<RectTransform>()) return rt->screenRect();
  if (Graphic* g = targetGraphic.Get()) return g->screenRect();
  return {};
}

void Selectable::PointerDown(const PointerEvent& e) {
  if (pressed_) return;  // already held by another finger
  // Recorded even when not interactable, so the later events of this pointer are still matched.
  pressPointer_ = e.pointerId;
  releasedInside_ = false;
  if (interactable_) SetPressed(true);
}

void Selectable::PointerDrag(const PointerEvent& e) {
  if (e.pointerId != pressPointer_) return;
  // Sliding back on does not press again; only a new PointerDown does.
  if (pressed_ && !ScreenArea().Contains(e.screenPosition)) SetPressed(false);
}

void Selectable::PointerUp(const PointerEvent& e) {
  if (e.pointerId != pressPointer_) return;
  // Read before SetPressed clears it; it is false here if the pointer slid off earlier.
  releasedInside_ = pressed_;
  SetPressed(false);
}

void Selectable::PointerClick(const PointerEvent& e) {
  if (e.pointerId != pressPointer_) return;
  if (releasedInside_ && interactable_) OnClicked(e);
  releasedInside_ = false;
  pressPointer_ = kNoPointer;
}

void Selectable::PointerCancel(int pointerId) {
  if (pointerId != pressPointer_) return;
  releasedInside_ = false;
  pressPointer_ = kNoPointer;
  SetPressed(false);
}

}  // namespace dr::ui
