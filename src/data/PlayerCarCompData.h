#pragma once
/// One owned vehicle component: its catalogue id, the catalogue carName that
/// keys ownership, and its level (1 and up).
#include <string>

#include "engine/io/JsonRecord.h"

struct PlayerCarCompData {
  int id = 0;
  std::string carName;
  int level = 1;

  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("id", &PlayerCarCompData::id),
                         dr::Field("carName", &PlayerCarCompData::carName),
                         dr::Field("level", &PlayerCarCompData::level));
  }
};
