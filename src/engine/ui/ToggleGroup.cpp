/*
 * Holds refs to its toggles, which register themselves, and turns off the rest when one reports
 * that it went on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace dr::ui {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& ref : toggles_)
    if (Toggle* t = ref.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  bool keep = allowSwitchOff;
  allowSwitchOff = true;
  // ActiveToggles returns its own vector, so a listener that registers or unregisters toggles
  // cannot upset this loop.
  for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
  allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* toggle) {
  Ref<Toggle> ref(toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  Ref<Toggle> ref(toggle);
  // Also sweeps out refs whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r == ref || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  for (Toggle* t : ActiveToggles())
    if (t != toggle) t->SetIsOn(false);
}

}  // namespace dr::ui
