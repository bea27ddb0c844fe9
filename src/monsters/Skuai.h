#pragma once
/// The loose block: a hazard cell (tile code -2) whose object drops through
/// open space under its template's physics. It hurts nothing itself.
///
/// At first activation it claims its cell and starts the end of the world's
/// watch. Every fixed step (ListenY), when its row (y truncated toward zero)
/// has changed, it asks the world to keep the bands around it, moves its claim
/// to the new cell and restarts the watch's end, so 10 s after it comes to
/// rest the world stops watching it and saves it where it lies. A block that
/// never moves is never watched.
///
/// The block keeps to its column (a falling boulder in a shaft, not one the
/// rig can shove sideways into the next column's claim), and a landing after
/// a real fall shakes the camera.
#include "monsters/HazardCell.h"

namespace dr {
class Rigidbody2D;
}
class MapManger;

class Skuai : public HazardCell {
 public:
  /// Falling faster than this (units per second) and then stopping is a landing.
  float landingSpeed = 3;

  void Start() override;
  void FixedUpdate() override;
  int Marker() const override { return -2; }

  void ListenY();

 private:
  void KeepToColumn();
  bool StoppedByGround(MapManger& map);

  dr::Rigidbody2D* body_ = nullptr;
  float column_ = 0;
  bool falling_ = false;
};
