#pragma once
/// An on/off switch. A click flips it; in a group, turning one on turns the
/// others off, and (unless the group allows it) the one that is on cannot be
/// clicked off. `graphic` (the check mark) is enabled exactly while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace dr::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  /// Changes the state and notifies (nothing when it already is `on`).
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  /// A click as a player makes it (false when hidden or not interactable).
  bool SimulateClick();

  void OnEnable() override;
  void OnDestroy() override;

 protected:
  void OnClicked(const PointerEvent& e) override;

 private:
  void Flip();
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace dr::ui
