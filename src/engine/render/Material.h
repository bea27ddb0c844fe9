#pragma once
/// A material: a colour that multiplies the renderer's, and named float
/// parameters. "flash" (0…1) blends a sprite towards white, for hit flashes.
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace dr {

class Material {
 public:
  Color color = Color::White();

  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  /// The parameter, or `fallback` if it was never set.
  float GetFloat(const std::string& name, float fallback = 0.f) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }

 private:
  std::map<std::string, float> floats_;
};

}  // namespace dr
