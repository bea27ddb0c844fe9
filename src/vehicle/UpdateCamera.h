#pragma once
/// Keeps its object at the vehicle's depth: each frame its y becomes the
/// vehicle's row minus `reach` (10, more for a tall view), never above 1; x
/// stays where the scene put it. In the game scene that object is the
/// camera's confining box (see CameraFollow): the world keeps the rows from
/// there to `reach` rows over the vehicle drawn.
#include "engine/core/Behaviour.h"

class UpdateCamera : public dr::Behaviour {
 public:
  int reach = 10;

  void LateUpdate() override;
};
