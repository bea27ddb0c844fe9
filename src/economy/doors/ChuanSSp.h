#pragma once
/// On a placed door, beside its service point: the point's button is the
/// game services' return button, so standing at the door offers the way back
/// to the base.
#include "engine/core/Behaviour.h"

class ChuanSSp : public dr::Behaviour {
 public:
  void Start() override;
};
