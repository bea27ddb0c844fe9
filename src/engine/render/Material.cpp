/*
 * Looks parameters up with find, so reading an unset name does not create it.
 */
#include "engine/render/Material.h"

namespace dr {

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace dr
