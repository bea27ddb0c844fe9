#pragma once
/// An on-screen stick read as two axes in −1…1 (x right, y UP, like the game's
/// directions, although the canvas's y grows down).
///
/// The Joystick sits on its touch area, which needs a graphic with
/// raycastTarget (a transparent Image will do). `background` is the stick's
/// base (a circle whose radius is half its width) and `handle` the knob, a
/// centre-anchored child of the base. Fixed: the base stays put and a touch
/// anywhere in the area deflects the stick toward it. Floating: the base jumps
/// so its centre is where the touch began, and goes back when it ends.
/// The deflection is clamped to the unit circle; below deadZone it reads 0;
/// letting go (or hiding the stick) returns it to 0.
#include "engine/core/Object.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class RectTransform;

class Joystick : public UIBehaviour, public PointerTarget {
 public:
  enum class Mode { Fixed, Floating };

  Mode mode = Mode::Fixed;
  float deadZone = 0;
  /// How far the knob travels, as a fraction of the base's radius.
  float handleRange = 1;
  Ref<RectTransform> background;
  Ref<RectTransform> handle;

  PointerUse pointerUse() const override { return PointerUse::PressAndDrag; }

  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  bool held() const { return held_; }

  /// Deflects the stick as a thumb would (clamped to the unit circle) and
  /// keeps it there until a release or the next deflection; (0, 0) lets go.
  void SimulateDeflect(float x, float y);

  void PointerDown(const PointerEvent& e) override;
  void PointerDrag(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;
  void PointerCancel(int pointerId) override;
  void OnDisable() override;

 private:
  void Deflect(Vector2 canvasPoint);
  void SetRaw(Vector2 v);
  void Release();
  float Radius() const;

  Vector2 raw_;  ///< clamped, y up, before the dead zone
  bool held_ = false;
  int pointer_ = 0;       ///< the finger steering it; a second finger is ignored
  Vector2 baseCenter_;    ///< canvas units, where the stick's centre is while held
  Vector2 restPosition_;  ///< the floating base's anchoredPosition before the touch
  bool moved_ = false;    ///< the floating base was moved and must go back
};

}  // namespace dr::ui
