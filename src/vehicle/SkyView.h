#pragma once
/// What a rig flying high sees: the far horizon rides up with the camera at
/// `parallax` of its height (so it stays low in view however high the rig
/// flies), and once the surface is out of view a marker stands low in the
/// view, over the base where it lies (or at the side nearer to it, clear of
/// the controls), pointing down to it.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class SkyView : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> horizon;
  dr::Ref<dr::GameObject> marker;
  /// Hangs under the horizon; shown only while the horizon rides above the
  /// surface (at the surface the ground is under it already).
  dr::Ref<dr::GameObject> haze;
  /// World x of the base (the core) and the height of the surface.
  float baseX = 2.5f;
  float surface = 0;
  /// How far the horizon moves up per unit the camera rises.
  float parallax = 0.8f;

  void LateUpdate() override;
};
