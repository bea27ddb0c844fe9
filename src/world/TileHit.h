#pragma once
/// One attack on one cell of the world (MapManger::DamageTile): what the
/// attacker asks for and what the hit did.
#include "world/ItemAssets.h"

namespace dr {
class GameObject;
}

/// How a hit treats the cell. The drill keeps the ore and shows the wear; a
/// bomb blast loses the ore and leaves no crack on what survives it.
struct TileAttack {
  double atk = 0;  ///< life taken from the cell
  /// A broken ore cell leaves a pickup of its ore at the cell's centre.
  bool dropPickup = true;
  /// The crack stage is redrawn from the remaining life.
  bool showCrack = true;
  /// A cell that is already empty (or not yet painted: life <= 0) is not hit;
  /// a tunnel's collider can still be touched until it is rebuilt.
  bool skipEmpty = true;
  /// Lowered to `depth` when a cell breaks, if `depth` is below it (the
  /// player's depth record). None: no record is kept.
  int* depthRecord = nullptr;
  int depth = 0;
};

/// What one hit did.
struct TileHit {
  enum class Result {
    Missed,   ///< no record there (outside the loaded bands), or skipped as empty
    Damaged,  ///< the cell lost life and stands
    Broken,   ///< the cell lost its last life and was cleared
  };
  Result result = Result::Missed;
  ItemAssets* record = nullptr;      ///< the cell's record (none when missed)
  int oreId = 0;                     ///< the cell's content when it was hit
  dr::GameObject* pickup = nullptr;  ///< the pickup left by a broken ore cell

  bool hit() const { return result != Result::Missed; }
  bool broken() const { return result == Result::Broken; }
};
