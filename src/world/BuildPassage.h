#pragma once
/// Whether the rig can always get through a structure, from its cells as rows
/// of characters (top row first; '.', 'N' and 'T' are open, anything else a
/// wall, a floor or spikes the rig cannot drill or pass).
///
/// The rig comes in through any open cell of the roof (the top row), or of
/// the sides, where it can drill in from the world beside; it goes on down
/// through any open cell of the floor (the bottom row), below which it drills
/// on. It moves one cell at a time, left, right, down, and up (it flies), so
/// a way it falls down it can fly back up. Two things must hold:
///  - every open place the rig can get into leads on to the floor: a room it
///    drops into but that has no way down would keep it for good;
///  - at least one way from the roof to the floor is two cells wide all
///    along, so the rig finds it without threading a one-cell slot.
#include <string>
#include <vector>

class BuildPassage {
 public:
  /// What keeps the rig from getting through, or "" when it always can.
  static std::string Problem(const std::vector<std::string>& rows);
};
