#include "engine/ui/Button.h"

namespace dr::ui {

bool Button::SimulateClick() {
  if (!IsUsable()) return false;
  SetPressed(true);
  SetPressed(false);
  // The press listeners may have hidden the button; a player's tap would then
  // not click either.
  if (IsUsable()) onClick.Invoke();
  return true;
}

bool Button::SimulatePress() {
  if (!IsUsable()) return false;
  SetPressed(true);
  return true;
}

bool Button::SimulateRelease() {
  if (!pressed()) return false;
  SetPressed(false);
  return true;
}

void Button::OnPressChanged(bool pressed) {
  if (pressed)
    onPress.Invoke();
  else
    onRelease.Invoke();
}

void Button::OnClicked(const PointerEvent& /*e*/) { onClick.Invoke(); }

}  // namespace dr::ui
