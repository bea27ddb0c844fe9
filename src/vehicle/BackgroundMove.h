#pragma once
/// Keeps its object at the x and y of the backdrop camera (z 0).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BackgroundMove : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> BGCamera;
  void LateUpdate() override;
};
