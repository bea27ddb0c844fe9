#pragma once
/// Base of the widgets a pointer presses: buttons, toggles, sliders, input
/// fields. A non-interactable selectable still takes (and so swallows) the
/// pointer but does nothing with it. Its target graphic (by default the first
/// graphic on its object) is tinted for the normal, pressed and disabled states.
#include "engine/core/Object.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class Graphic;

/// Pointer id of presses that come from code (SimulatePress) or from nothing.
inline constexpr int kNoPointer = -1000;

struct ColorBlock {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public UIBehaviour, public PointerTarget {
 public:
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  /// Turning it off while held releases it.
  void SetInteractable(bool interactable);
  bool pressed() const { return pressed_; }
  /// Shown (active and enabled) and interactable.
  bool IsUsable() const { return interactable_ && isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

  void PointerDown(const PointerEvent& e) override;
  /// A pointer sliding off the widget lets go of it (no click follows).
  void PointerDrag(const PointerEvent& e) override;
  void PointerUp(const PointerEvent& e) override;
  void PointerClick(const PointerEvent& e) override;
  void PointerCancel(int pointerId) override;

 protected:
  /// The press state changed (pointer, leave, hide, or simulation).
  virtual void OnPressChanged(bool /*pressed*/) {}
  /// Down and up on the widget without leaving it, while interactable.
  virtual void OnClicked(const PointerEvent& /*e*/) {}
  void SetPressed(bool pressed);
  void UpdateTint();
  /// The widget's area in output pixels (its RectTransform, else its graphic).
  Rect ScreenArea() const;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  int pressPointer_ = kNoPointer;  ///< the pointer holding it (a second finger is ignored)
  bool releasedInside_ = false;
};

}  // namespace dr::ui
