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
/// The world's records, not the drawn ground, decide where it may go: it
/// drops only into a cell the records know to be open (dug out, a structure's
/// room, or the air above the surface). Over anything else (ground, ore,
/// another hazard's claim, a structure's anchor, or a band not in memory) it
/// rests in its cell, held still, so a ground outline that is not drawn yet,
/// is being rebuilt or was just dropped cannot let it sink a row. Once the
/// cell below opens it is let go to the physics again.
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
  /// Held in its cell by the records (not moved by the physics).
  bool Held() const { return held_; }

 private:
  void KeepToColumn();
  void FollowGround(MapManger& map);
  /// Whether the block may be in cell row `y` of its column.
  bool Open(MapManger& map, int y) const;
  void Hold(int cellY);
  void LetGo();
  void NoteLanding(float vy);

  dr::Rigidbody2D* body_ = nullptr;
  float column_ = 0;
  int homeY_ = 0;  ///< cell row of the block's last claim
  bool falling_ = false;
  bool held_ = false;
};
