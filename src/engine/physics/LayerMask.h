#pragma once
/// Layer masks for queries: bit n stands for layer n (see PhysicsLayers).
#include <initializer_list>
#include <string>
#include <string_view>

namespace dr {

class LayerMask {
 public:
  /// The mask of the named layers; unknown names add nothing (and log a warning).
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(std::string_view name) { return GetMask({name}); }
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  /// True if `layer` is one of the mask's layers.
  static bool Contains(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
  }
};

}  // namespace dr
