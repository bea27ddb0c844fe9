/*
 * Turns a held pointer, or a deflection set from code, into a stick vector of length at most 1.
 * Pointer events pass through Deflect to SetRaw, which also moves the knob; up, cancel and disable
 * all end in Release, which centres the stick again.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

// The dead zone tests the length of the vector, not each axis: with 0.2, a raw value of (0.1, 0.1)
// reads as 0 on both.
float Joystick::Horizontal() const { return raw_.Magnitude() < deadZone ? 0.f : raw_.x; }
float Joystick::Vertical() const { return raw_.Magnitude() < deadZone ? 0.f : raw_.y; }

float Joystick::Radius() const {
  const RectTransform* base = background.Get();
  if (!base) base = GetComponent<RectTransform>();
  return base ? base->rect().w / 2 : 0.f;
}

void Joystick::SetRaw(Vector2 v) {
  // Longer vectors keep their direction: (3, 4) becomes (0.6, 0.8).
  if (v.SqrMagnitude() > 1) v = v.Normalized();
  raw_ = v;
  if (RectTransform* knob = handle.Get()) {
    RectTransform* base = background.Get();
    // Measured in the base's local units: width 200 and handleRange 0.5 give 50, so (0.6, 0.8)
    // puts the knob at (30, -40).
    float r = (base ? base->localSize().x : 0) / 2 * handleRange;
    knob->anchoredPosition = {v.x * r, -v.y * r};
  }
}

void Joystick::SimulateDeflect(float x, float y) {
  // Release also lets go of a holding pointer, whose further drags are then ignored.
  if (x == 0 && y == 0) {
    Release();
    return;
  }
  SetRaw({x, y});
}

void Joystick::Deflect(Vector2 p) {
  float r = Radius();
  if (r <= 0) return;
  Vector2 d = (p - baseCenter_) / r;
  SetRaw({d.x, -d.y});  // canvas y grows down, the stick's y up
}

void Joystick::PointerDown(const PointerEvent& e) {
  // The first finger keeps the stick; a second one is ignored until it is released.
  if (held_) return;
  held_ = true;
  pointer_ = e.pointerId;
  RectTransform* base = background.Get();
  if (!base) base = GetComponent<RectTransform>();
  baseCenter_ = base ? base->rect().Center() : e.position;
  if (mode == Mode::Floating && background) {
    RectTransform* b = background.Get();
    restPosition_ = b->anchoredPosition;
    moved_ = true;
    // Move by the canvas offset converted into the base's parent units.
    Vector3 ls = b->gameObject()->transform()->localScale;
    // Dividing out the base's own scale leaves its parent's: scale 3 with localScale 1.5 gives 2,
    // so a shift of 20 moves the anchor by 10.
    Vector2 parentScale{b->scale().x / (ls.x != 0 ? ls.x : 1),
                        b->scale().y / (ls.y != 0 ? ls.y : 1)};
    Vector2 shift = e.position - baseCenter_;
    b->anchoredPosition += Vector2{shift.x / parentScale.x, shift.y / parentScale.y};
    // The touch point becomes the centre, so a floating stick starts undeflected.
    baseCenter_ = e.position;
  }
  Deflect(e.position);
}

void Joystick::PointerDrag(const PointerEvent& e) {
  if (held_ && e.pointerId == pointer_) Deflect(e.position);
}

void Joystick::PointerUp(const PointerEvent& e) {
  if (held_ && e.pointerId == pointer_) Release();
}

void Joystick::PointerCancel(int pointerId) {
  if (held_ && pointerId == pointer_) Release();
}
void Joystick::OnDisable() { Release(); }

void Joystick::Release() {
  held_ = false;
  SetRaw({});
  // Only a floating press moves the base, so restPosition_ holds a valid position only while
  // moved_ is set.
  if (moved_) {
    if (RectTransform* b = background.Get()) b->anchoredPosition = restPosition_;
    moved_ = false;
  }
}

}  // namespace dr::ui
