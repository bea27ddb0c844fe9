#pragma once
/// How the game's camera frames the rig (content/view/camera.json).
///
/// rowsInView is the zoom: the view is that many rows high on any screen,
/// so a 1280 x 720 window and a 2400 x 1080 phone both show the rig large
/// (16 rows: 45 and 67.5 pixels a cell). followTime is the damping, the
/// seconds in which the camera closes about two thirds of its distance to the
/// rig; maxLagX and maxLagY (world units) bound how far it may trail, so the
/// rig never leaves the middle of the screen and the HUD keeps clear of it.
///
/// The rows the world keeps loaded reach 10 rows above and below the rig, so
/// rowsInView / 2 + maxLagY must not pass 10, or the camera would press
/// against the edge of the loaded rows at every step.
///
/// A window taller than wide (a phone held upright) would show only a few
/// columns at that zoom (7 at 1080 x 2400), too few to see a seam beside the
/// shaft: the view then keeps minColumnsInView columns and shows more rows
/// instead, up to maxRowsInView (a window narrower still shows fewer columns).
/// The world keeps more rows drawn for such a view (ReachRows).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/io/JsonRecord.h"

struct CameraSettings {
  float rowsInView = 16;
  float followTime = 0.12f;
  float maxLagX = 2;
  float maxLagY = 1;
  float minColumnsInView = 12;
  float maxRowsInView = 40;

  static constexpr auto Fields() {
    using T = CameraSettings;
    return dr::FieldList(dr::Field("rowsInView", &T::rowsInView),
                         dr::Field("followTime", &T::followTime), dr::Field("maxLagX", &T::maxLagX),
                         dr::Field("maxLagY", &T::maxLagY),
                         dr::Field("minColumnsInView", &T::minColumnsInView),
                         dr::Field("maxRowsInView", &T::maxRowsInView));
  }

  /// Half the view's height in world units on a landscape screen.
  float HalfHeight() const { return rowsInView / 2; }
  /// The rows in view on a screen `height / width` times as tall as wide:
  /// rowsInView, or more where that keeps minColumnsInView columns, at most
  /// maxRowsInView.
  float RowsFor(float heightOverWidth) const;
  /// Half the view's height in world units on a screen of that many pixels.
  float HalfHeightFor(dr::Vector2Int screen) const;
  /// The rows the world must keep drawn on either side of the rig for a view
  /// `halfHeight` high: at least 10, and enough for the view and its lag.
  int ReachRows(float halfHeight) const;

  /// Reads and checks the file. Throws dr::ContentError naming the file and the
  /// field: unreadable text, an unknown key, a wrong type, or a value out of
  /// range (see Check).
  static CameraSettings Load(const std::string& path);
  static CameraSettings Parse(std::string_view text, const std::string& source);
  /// Throws dr::ContentError unless 4 <= rowsInView, followTime >= 0, lags >= 0,
  /// rowsInView / 2 + maxLagY <= 10, minColumnsInView >= 0 and
  /// rowsInView <= maxRowsInView <= 80.
  void Check(const std::string& source) const;
};
