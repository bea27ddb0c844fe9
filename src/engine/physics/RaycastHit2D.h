#pragma once
/// The result of a physics raycast. Empty (false) when nothing was hit.
#include "engine/core/Math.h"

namespace dr {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;       ///< world point where the ray met the surface
  Vector2 normal;      ///< surface normal there (unit length, facing the ray)
  float fraction = 0;  ///< of the cast distance, 0…1
  float distance = 0;  ///< from the origin to `point`
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace dr
