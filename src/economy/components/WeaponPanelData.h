#pragma once
/// What the equipment screen's detail panel shows: a heading, the line under
/// it (a value or a price), a picture (the panel's default one when absent),
/// the detail lines (already made), a description and the action buttons to
/// show by index (0 equip, 1 throw away, 2 unlock, 3 upgrade).
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace dr {
class GameObject;
struct Sprite;
}  // namespace dr

struct WeaponPanelData {
  std::string title;
  std::string tileInfo;
  const dr::Sprite* icon = nullptr;
  std::vector<dr::Ref<dr::GameObject>> grids;
  std::string info;
  std::vector<int> buttonIds;
};
