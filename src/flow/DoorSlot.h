#pragma once
/// A teleport door slot as the game services see it. The door list item of
/// the economy screens derives from it; GameManager::chuanSongs holds them in
/// slot order.
#include "data/ChuanSongData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class DoorSlot : public dr::Behaviour {
 public:
  /// The slot's record in the player record; nullptr while it has none.
  virtual const ChuanSongData* Record() const = 0;
  /// Sets the slot up from the player record (after the record is applied).
  virtual void Init() = 0;
  /// Places the slot's door at `position` (a cell's own coordinates).
  virtual void SetSpace(dr::Vector3 position) = 0;
};
