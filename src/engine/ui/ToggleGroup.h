#pragma once
/// Keeps at most one of its toggles on (exactly one once any is on, unless
/// allowSwitchOff lets the player click the active one off).
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff = false;

  /// The toggles that are on (at most one, unless states were forced without notify).
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  /// Turns every toggle off (notifying), whatever allowSwitchOff says.
  void SetAllTogglesOff();

  // --- used by Toggle ---
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  /// `toggle` just turned on: the others turn off.
  void NotifyToggleOn(Toggle* toggle);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace dr::ui
