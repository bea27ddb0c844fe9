#pragma once
/// Game-wide constants shared by the vehicle and its followers.

struct Global {
  /// Tolerance of float comparisons (an idle vehicle moves slower than this).
  static constexpr float TOLERANCE = 0.000001f;
};
