/*
 * Keeps the drawn rows in an ordered set, so a band is one stretch of it and an unbroken run is
 * found by walking to both sides.
 */
#include "world/DrawnRows.h"

// Negative rows are dropped: division rounds toward zero, so row -3 would otherwise count towards
// band 1.
void DrawnRows::RowDrawn(int row) {
  if (row >= 0) rows_.insert(row);
}

// With 10 rows per band, band 2 erases rows 10 to 19, whether or not they are present.
void DrawnRows::Forget(int band) {
  const int first = rowsPerBand_ * (band - 1);
  rows_.erase(rows_.lower_bound(first), rows_.lower_bound(first + rowsPerBand_));
}

std::vector<int> DrawnRows::Bands() const {
  std::vector<int> bands;
  int band = 0, count = 0;
  for (int row : rows_) {
    const int b = row / rowsPerBand_ + 1;
    if (b != band) band = b, count = 0;
    if (++count == rowsPerBand_) bands.push_back(b);
  }
  return bands;
}

std::optional<std::pair<int, int>> DrawnRows::RunAround(int row) const {
  auto at = rows_.find(row);
  if (at == rows_.end()) return std::nullopt;
  int first = row, last = row;
  // The set is ordered, so the run is the stretch of consecutive neighbours.
  for (auto it = at; it != rows_.begin();) {
    --it;
    if (*it != first - 1) break;
    first = *it;
  }
  for (auto it = std::next(at); it != rows_.end() && *it == last + 1; ++it) last = *it;
  return std::pair{first, last};
}
