#pragma once
/// The tail's visual: like the head's, but it animates while the vehicle
/// moves horizontally (faster than 0.00001 units a second) and stops when it
/// moves slower; at exactly that speed it keeps what it was doing.
#include "vehicle/CarCompHead.h"

class CarCompTail : public CarCompHead {
 protected:
  bool Active(const PlayerController& vehicle, bool working) const override;
};
