#pragma once
/// Keeps a UI object over a point of the world, for labels and bars that
/// belong to things in the world (a monster's life bar, a pickup's floating
/// number). Each layout pass puts the object's pivot where the main camera
/// shows `target`'s position (or `worldPosition` without a target) plus
/// `offset`, both in world units. Without a camera the object stays put.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace dr {
class GameObject;
}

namespace dr::ui {

class Canvas;
class RectTransform;

class WorldAnchor : public UIBehaviour {
 public:
  Ref<GameObject> target;
  Vector2 worldPosition;
  Vector2 offset;

  UIRole role() const override { return UIRole::Follow; }

  /// Sets `rt`'s anchors and position so its pivot lands on the world point,
  /// inside a parent laid at `parent` (canvas units) with `parentScale`.
  void Place(RectTransform& rt, const Rect& parent, Vector2 parentScale,
             const Canvas& canvas) const;
};

}  // namespace dr::ui
