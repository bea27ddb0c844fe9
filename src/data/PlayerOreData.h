#pragma once
/// One ore kind in the cargo hold: its ore catalogue id and how many pieces.
#include "engine/io/JsonRecord.h"

struct PlayerOreData {
  int id = 0;
  int num = 0;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("id", &PlayerOreData::id),
                         dr::Field("num", &PlayerOreData::num));
  }
};
