#pragma once
/// The underground backdrop: follows the backdrop camera (keeping its own
/// z) but never rises above `top`; with followView, a tiled backdrop is made
/// as tall as the camera's view plus 4 rows each frame and `top` half that
/// under the surface; below that line its material's "_ScrollX"
/// and "_ScrollY" follow the vehicle's body, so its texture scrolls with the
/// vehicle.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class Material;
}

class GroundBackground : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> BGCamera;
  float top = 0;
  bool followView = false;
  /// Its own sprite renderer's material, taken at first activation.
  dr::Material* material = nullptr;

  void Start() override;
  void LateUpdate() override;
};
