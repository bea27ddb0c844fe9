#pragma once
/// The way a digging rig gets deeper from where it stands, planned over the
/// cells around it: open cells it can fall, drive or fly through, rock it can
/// drill (down or sideways; the drill never points up), and cells it can do
/// nothing with (structure walls, hazards, cells outside the world or not in
/// memory), and cells monsters stand in (the rig gets in by fighting them,
/// down or sideways, and can stand on them). The route is the cheapest one (drilling costs more
/// than moving through the open) to a cell `goalDepth` rows below the start; when no cell that deep
/// can be reached, to the deepest reachable one. Steps are one cell each (left, right, down, or up
/// through the open; rock beside is drilled only from a cell the rig stands in, not from one over
/// open space), so every step of a route is a move the rig can make with its keys.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

enum class DigCell { Open, Rock, Blocked, Monster };

class DigRoute {
 public:
  using Probe = std::function<DigCell(dr::Vector2Int cell)>;

  struct Area {
    int columns = 40;    ///< cells 0 … columns−1 across
    int rowsUp = 4;      ///< how far above the start the search may climb
    int goalDepth = 14;  ///< rows below the start the route aims for
  };
  static constexpr int kMoveCost = 1, kClimbCost = 2, kDrillCost = 4;
  /// Fighting through a monster's cell costs more than drilling rock: a way
  /// round through a little rock is the better one.
  static constexpr int kFightCost = 8;

  /// The cells from `start` (first) to the goal (last); just {start} when
  /// nothing below the start can be reached.
  static std::vector<dr::Vector2Int> Plan(dr::Vector2Int start, const Probe& probe, Area area);
};
