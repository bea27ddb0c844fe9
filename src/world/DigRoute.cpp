/*
 * Runs a Dijkstra search over a window of cells around the start, probing cells as it reaches
 * them. Each step pays for the cell it enters, and from remembers the cell it came from. The
 * search ends at the first cell taken from the queue on the bottom row, or when the queue runs dry
 * with the deepest cell seen. The route is then read backwards from there and reversed.
 */
#include "world/DigRoute.h"

#include <algorithm>
#include <climits>
#include <queue>

namespace {
// The reversed comparison, used with std::greater, makes the priority queue hand out the cheapest
// node first.
struct Node {
  int cost;
  int index;
  bool operator>(const Node& o) const { return cost > o.cost; }
};
}  // namespace

std::vector<dr::Vector2Int> DigRoute::Plan(dr::Vector2Int start, const Probe& probe, Area area) {
  // y grows upward and both end rows belong to the window: from y = -20 with the default area it
  // runs from -16 down to -34, 19 rows.
  const int top = start.y + area.rowsUp, bottom = start.y - area.goalDepth;
  const int w = area.columns, h = top - bottom + 1;
  if (w <= 0 || start.x < 0 || start.x >= w) return {start};
  // Index 0 is the top left cell. With top -16 and 40 columns, cell (3, -18) is 2 * 40 + 3 = 83,
  // and cellOf turns 83 back into the same cell.
  auto indexOf = [&](dr::Vector2Int c) { return (top - c.y) * w + c.x; };
  auto cellOf = [&](int i) { return dr::Vector2Int{i % w, top - i / w}; };
  std::vector<int> cost(static_cast<size_t>(w * h), INT_MAX), from(cost.size(), -1);
  std::vector<signed char> kind(cost.size(), -1);
  // Asks the probe on first use and keeps the answer, so a cell met from several sides has the
  // same kind throughout the search.
  auto kindAt = [&](int i) {
    if (kind[static_cast<size_t>(i)] < 0)
      kind[static_cast<size_t>(i)] = static_cast<signed char>(probe(cellOf(i)));
    return static_cast<DigCell>(kind[static_cast<size_t>(i)]);
  };
  auto standsOn = [&](dr::Vector2Int c) {
    return c.y - 1 < bottom ? probe({c.x, c.y - 1}) : kindAt(indexOf({c.x, c.y - 1}));
  };
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
  const int first = indexOf(start);
  cost[static_cast<size_t>(first)] = 0;
  open.push({0, first});
  int best = first;
  while (!open.empty()) {
    const Node n = open.top();
    open.pop();
    // A cell is queued again when a cheaper way to it turns up; the older, dearer entry is dropped
    // here.
    if (n.cost > cost[static_cast<size_t>(n.index)]) continue;
    const dr::Vector2Int c = cellOf(n.index);
    if (c.y <= bottom) {
      best = n.index;
      break;
    }
    // Nodes come out in order of cost, so the strict comparison keeps the cheapest cell among
    // those equally deep.
    if (c.y < cellOf(best).y) best = n.index;
    const dr::Vector2Int steps[] = {{c.x, c.y - 1}, {c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y + 1}};
    for (const dr::Vector2Int& s : steps) {
      if (s.x < 0 || s.x >= w || s.y > top || s.y < bottom) continue;
      const int i = indexOf(s);
      const DigCell k = kindAt(i);
      if (k == DigCell::Blocked) continue;
      const bool up = s.y > c.y;
      if (up && k != DigCell::Open) continue;  // the drill never points up
      // The drill starts only on the ground: rock (or a monster) beside a
      // cell over open space cannot be drilled from there.
      if (k != DigCell::Open && s.y == c.y && standsOn(c) == DigCell::Open) continue;
      const int step = k == DigCell::Rock      ? kDrillCost
                       : k == DigCell::Monster ? kFightCost
                       : up                    ? kClimbCost
                                               : kMoveCost;
      // On equal cost the way found first stays.
      if (n.cost + step >= cost[static_cast<size_t>(i)]) continue;
      cost[static_cast<size_t>(i)] = n.cost + step;
      from[static_cast<size_t>(i)] = n.index;
      open.push({n.cost + step, i});
    }
  }
  std::vector<dr::Vector2Int> route;
  // The start keeps -1 in from, which ends the walk.
  for (int i = best; i >= 0; i = from[static_cast<size_t>(i)]) route.push_back(cellOf(i));
  std::reverse(route.begin(), route.end());
  return route;
}
