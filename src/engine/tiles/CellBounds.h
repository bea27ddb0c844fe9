#pragma once
/// An axis-aligned block of cells: min inclusive, max exclusive.
#include <algorithm>

#include "engine/core/Math.h"

namespace dr {

struct CellBounds {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  ///< max is one past the last cell

  int width() const { return xMax - xMin; }
  int height() const { return yMax - yMin; }
  Vector2Int min() const { return {xMin, yMin}; }
  Vector2Int size() const { return {width(), height()}; }
  bool Empty() const { return xMax <= xMin || yMax <= yMin; }
  bool Contains(Vector2Int c) const {
    return c.x >= xMin && c.x < xMax && c.y >= yMin && c.y < yMax;
  }
  /// Grows the bounds to include `c` (an empty bounds becomes that one cell).
  void Encapsulate(Vector2Int c) {
    if (Empty()) {
      *this = {c.x, c.y, c.x + 1, c.y + 1};
      return;
    }
    xMin = std::min(xMin, c.x);
    yMin = std::min(yMin, c.y);
    xMax = std::max(xMax, c.x + 1);
    yMax = std::max(yMax, c.y + 1);
  }
  bool operator==(const CellBounds&) const = default;
};

}  // namespace dr
