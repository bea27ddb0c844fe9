/*
 * Decides from the vehicle's horizontal speed whether the tail animates; a missing body counts as
 * standing still.
 */
#include "vehicle/CarCompTail.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "vehicle/PlayerController.h"

bool CarCompTail::Active(const PlayerController& vehicle, bool working) const {
  const float vx = vehicle.rBody ? std::fabs(vehicle.rBody->velocity().x) : 0.f;
  if (vx > 0.00001f) return true;
  if (vx < 0.00001f) return false;
  return working;
}
