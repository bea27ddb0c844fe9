#pragma once
/// One owned special item: its catalogue id and how many the player has.
#include "engine/io/JsonRecord.h"

struct PlayerSpData {
  int id = 0;
  int num = 0;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("id", &PlayerSpData::id), dr::Field("num", &PlayerSpData::num));
  }
};
