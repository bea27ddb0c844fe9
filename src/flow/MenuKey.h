#pragma once
/// The menu on a keyboard or gamepad: Escape (or the phone's back button)
/// and the pad's Start open the menu panel, and close it again when it is
/// shown; the pad's East (B) closes it too, as a pad's "back" does.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Menu;

class MenuKey : public dr::Behaviour {
 public:
  dr::Ref<Menu> menu;

  void Update() override;
};
