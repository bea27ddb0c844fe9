/*
 * Reports a low tank once per crossing, with armed_ as its only memory.
 */
#include "vehicle/HomeWarning.h"

bool HomeWarning::Step(bool underground, double fuel, double fuelNeeded) {
  const bool below = underground && fuel <= fuelNeeded;
  if (!below) {
    armed_ = true;
    return false;
  }
  if (!armed_) return false;
  armed_ = false;
  return true;
}
