#pragma once
/// Keeps the main camera's object at the vehicle's depth: each frame its y
/// becomes the vehicle's row minus 10, never above 1; x stays where the scene
/// put it (the whole 40-column world is in view).
#include "engine/core/Behaviour.h"

class UpdateCamera : public dr::Behaviour {
 public:
  void LateUpdate() override;
};
