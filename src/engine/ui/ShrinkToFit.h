#pragma once
/// Keeps a fixed-size UI object (a panel) inside its parent's rectangle: each
/// frame, before drawing, its scale becomes the largest at most 1 that keeps
/// its rectangle, scaled around its pivot where its anchors and position put
/// it, `margin` canvas units in from every side of the parent's. A canvas
/// made smaller (a larger interface scale) so shrinks the big panels to what
/// the window holds, while everything else grows.
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class ShrinkToFit : public UIBehaviour {
 public:
  float margin = 8;

  /// The scale for a rectangle `local` (unscaled, in its parent's units,
  /// origin at the parent's top-left) with its pivot at `pivot` (0 … 1 of the
  /// rectangle) inside a parent of `parent`.
  static float ScaleFor(Rect local, Vector2 pivot, Vector2 parent, float margin);

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
};

}  // namespace dr::ui
