#pragma once
/// Keeps a fixed-size UI object (a panel) inside its parent's rectangle: each
/// frame, before drawing, its scale becomes the largest at most 1 that fits
/// its rectangle, `margin` canvas units in from every side, within the
/// parent's. A canvas made smaller (a larger interface scale) so shrinks the
/// big panels to what the window holds, while everything else grows.
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class ShrinkToFit : public UIBehaviour {
 public:
  float margin = 8;

  /// The scale for a rectangle of `size` inside a parent of `parent`.
  static float ScaleFor(Vector2 size, Vector2 parent, float margin);

  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
};

}  // namespace dr::ui
