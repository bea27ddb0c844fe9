#pragma once
/// The back key on a keyboard or gamepad: the menu's key (Escape unless the
/// settings bound another), Escape (or the phone's back button), the pad's
/// Start and the pad's East (B) close what is on top: the menu panel when it
/// is shown, else the newest dialog or the topmost panel
/// (PanelMark::CloseTopmost). With none of them open, the menu's key and
/// Start open the menu; East and a rebound-away Escape, a "back", never open it.
/// While the settings screen is shown it takes these keys itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Menu;

class MenuKey : public dr::Behaviour {
 public:
  dr::Ref<Menu> menu;

  void Update() override;
};
