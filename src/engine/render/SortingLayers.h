#pragma once
/// The named sorting layers, back to front. A layer's id is its place in the
/// order, so comparing ids compares depth. The game's layers are set at
/// start-up; the defaults are Background, Default, Ground, Ore, Effects,
/// Foreground.
#include <cstdint>
#include <string>
#include <vector>

namespace dr {

class SortingLayers {
 public:
  static constexpr int kDefault = 1;  ///< "Default" in the default order

  /// Replaces the order (must contain "Default"; it is appended if missing).
  static void Set(std::vector<std::string> backToFront);
  /// Restores the default order.
  static void Reset();
  /// The id of `name`, or -1 if there is no such layer.
  static int Id(const std::string& name);
  /// The layer name, or "" if `id` is out of range.
  static const std::string& Name(int id);
  static int Count();
  /// A culling mask bit per layer id (32 layers at most).
  static uint32_t Mask(const std::string& name);
};

}  // namespace dr
