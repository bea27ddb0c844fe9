#pragma once
/// The death effect a monster leaves behind: it removes its own object 6 s
/// after its first activation.
#include "engine/core/Behaviour.h"

class MasterDiePr : public dr::Behaviour {
 public:
  static constexpr float kLifeTime = 6.f;
  void Start() override;
};
