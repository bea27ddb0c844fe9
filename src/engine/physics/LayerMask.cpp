/*
 * Turns layer names into query bit masks, with PhysicsLayers as the one source of names.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"

namespace dr {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = PhysicsLayers::NameToLayer(name);
    if (layer < 0) {
      DR_LOG_WARN("LayerMask: unknown layer \"{}\"", name);
      continue;
    }
    // Layers 0 and 3 give 1 | 8 = 9; shifting an unsigned 1 lets layer 31 use the top bit.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view name) { return PhysicsLayers::NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsLayers::LayerToName(layer); }

}  // namespace dr
