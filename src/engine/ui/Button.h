#pragma once
/// A push button: onClick after a down and an up on it; onPress and onRelease
/// for hold controls (the release also comes when the pointer slides off, the
/// button is hidden or made non-interactable).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace dr::ui {

class Button : public Selectable {
 public:
  UIEvent<> onClick;
  UIEvent<> onPress;
  UIEvent<> onRelease;

  /// A tap as a player makes it: press, release, click. False (and nothing
  /// happens) when the button is hidden or not interactable.
  bool SimulateClick();
  /// Holds the button down until SimulateRelease (or a hide). False when not usable.
  bool SimulatePress();
  /// Lets go of a held button; false when it was not held.
  bool SimulateRelease();

 protected:
  void OnPressChanged(bool pressed) override;
  void OnClicked(const PointerEvent& e) override;
};

}  // namespace dr::ui
