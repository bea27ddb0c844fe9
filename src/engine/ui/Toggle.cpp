/*
 * Clicks and code both change the state through Set, which updates the check mark, lets the group
 * turn the others off, then fires onValueChanged. The group answers through SetIsOn(false), which
 * never calls back into it, so the exchange ends there.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace dr::ui {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // A toggle that joins while on wins: the new group's other active toggles go off.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateGraphic();
  // The group comes first, so the others' listeners hear false before this one's hear true.
  if (on && notify)
    if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::Flip() {
  ToggleGroup* g = group_.Get();
  // In a group the active toggle stays on unless the group may be empty.
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

bool Toggle::SimulateClick() {
  if (!IsUsable()) return false;
  Flip();
  return true;
}

void Toggle::OnClicked(const PointerEvent& /*e*/) { Flip(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace dr::ui
