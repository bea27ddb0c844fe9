#pragma once
/// The foot's visual: its animation runs at speed 1 while the vehicle moves
/// horizontally and holds (speed 0) while it does not.
#include "engine/core/Behaviour.h"

namespace dr {
class Animator;
}

class CarCompFoot : public dr::Behaviour {
 public:
  static constexpr float kMotion = 0.00001f;
  void Start() override;
  void FixedUpdate() override;

 private:
  dr::Animator* animator_ = nullptr;
};
