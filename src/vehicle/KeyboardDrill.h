#pragma once
/// The drill control on a keyboard: holding Space is holding the on-screen
/// drill button (press starts drilling when the rig stands on ground, release
/// stops it, and a hold starts it on landing: DrillHold), so the game plays
/// without a mouse or touch screen.
#include "engine/core/Behaviour.h"

class PlayerController;

class KeyboardDrill : public dr::Behaviour {
 public:
  void Update() override;
};
