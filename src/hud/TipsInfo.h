#pragma once
/// What a caller hands to UIManager to show a tip or a warning tip.
#include <string>

struct TipsInfo {
  std::string text;
  float time = 2;  ///< seconds of game time the tip stays on screen
};
