#pragma once
/// One structure kind: a label, the template of the structure object, and the
/// size of the structure's own tile layer in cells (measured from the template
/// when the kind is registered, so placing one needs no trial instance).
#include <string>

#include "engine/core/Templates.h"

struct BuildAllAssets {
  std::string buildName;
  dr::Template build;
  int width = 0;   ///< at most MapManger::groupCol
  int height = 0;  ///< at most MapManger::groupRow
};
