#pragma once
/// Which rows of the underground are on screen as their band's record says:
/// a row counts once the world has painted all of its cells, and stops
/// counting when its band starts being drawn anew or is dropped. The camera
/// keeps to these rows, so no frame shows a row that is still blank.
///
/// Rows are counted from 0 for the row under the surface (row r is the cell
/// row y = -(r + 1)); band b holds rows rowsPerBand * (b - 1) onwards.
#include <optional>
#include <set>
#include <utility>
#include <vector>

class DrawnRows {
 public:
  explicit DrawnRows(int rowsPerBand = 10) : rowsPerBand_(rowsPerBand) {}

  /// Drawing of band `band` begins: none of its rows counts until redrawn.
  void BandStarted(int band) { Forget(band); }
  /// Band `band` was dropped: its rows are being erased.
  void BandDropped(int band) { Forget(band); }
  /// Every cell of row `row` has been painted.
  void RowDrawn(int row);

  bool IsDrawn(int row) const { return rows_.count(row) > 0; }
  /// Bands whose every row is drawn, in increasing order.
  std::vector<int> Bands() const;
  /// The first and last row of the unbroken run of drawn rows that holds
  /// `row`, or none when `row` itself is not drawn.
  std::optional<std::pair<int, int>> RunAround(int row) const;

 private:
  void Forget(int band);

  int rowsPerBand_;
  std::set<int> rows_;
};
