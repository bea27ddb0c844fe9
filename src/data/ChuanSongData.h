#pragma once
/// One teleport door slot: its name, the door position as a position text,
/// and the slot state.
#include <string>

#include "engine/io/JsonRecord.h"

/// The state of a door slot, saved as its integer. The door list item names
/// it `ChuanSongUiItem::Status`.
enum class ChuanSongStatus : int { Used = 0, UnUsed = 1, UnLock = 2 };

struct ChuanSongData {
  std::string index;
  std::string space;
  ChuanSongStatus status = ChuanSongStatus::UnLock;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("index", &ChuanSongData::index),
                         dr::Field("space", &ChuanSongData::space),
                         dr::Field("status", &ChuanSongData::status));
  }
};
