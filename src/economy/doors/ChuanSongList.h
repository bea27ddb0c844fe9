#pragma once
/// The door list panel: every time it is shown, each slot's entry is shown
/// afresh from the player record (the unlock button follows the depth the
/// player has reached since).
#include <vector>

#include "economy/doors/ChuanSongUiItem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class ChuanSongList : public dr::Behaviour {
 public:
  std::vector<dr::Ref<ChuanSongUiItem>> items;

  void OnEnable() override;
};
