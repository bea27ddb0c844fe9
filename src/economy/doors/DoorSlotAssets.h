#pragma once
/// One teleport door slot as content (content/economy/doors.json): its key
/// in the player record, its label, the depth the player must have reached
/// to unlock it and its price in gold coins. The list order is the slots'
/// order: a new door goes into the first free slot.
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

struct DoorSlotAssets {
  std::string index;  ///< the key of the slot's record (ChuanSongData::index)
  std::string title;
  int unLockDeep = 0;  ///< unlockable once the deepest level reached is this or lower
  int goldCoin = 0;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("index", &DoorSlotAssets::index),
                         dr::Field("title", &DoorSlotAssets::title),
                         dr::Field("unLockDeep", &DoorSlotAssets::unLockDeep),
                         dr::Field("goldCoin", &DoorSlotAssets::goldCoin));
  }

  /// Reads the slots. Throws ContentError naming the file, the entry and the
  /// field when they are not usable: no slot, an empty or repeated key, an
  /// empty title, a depth above the surface or a negative price.
  static std::vector<DoorSlotAssets> Load(const std::string& path);
};
