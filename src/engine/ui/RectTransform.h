#pragma once
/// Where a UI object sits inside its parent's rectangle.
///
/// Coordinates are canvas units with the origin at the top-left and y growing
/// DOWN, like the screen: anchor (0, 0) is the parent's top-left corner and
/// (1, 1) its bottom-right; pivot (0, 0) is this rectangle's top-left corner;
/// a positive anchoredPosition.y moves the object down.
///
/// The rectangle: the anchors pick a reference area inside the parent
/// (a point when anchorMin == anchorMax, a band or a box when they differ);
/// the size is the area's size plus sizeDelta; the pivot point sits at the
/// area's pivot-weighted point plus anchoredPosition. The object's
/// Transform::localScale then scales the rectangle (and its subtree) around the
/// pivot; the Transform's position and rotation are not used by the UI.
///
/// The computed rectangles are refreshed by the canvas's layout pass (every
/// event pass and every drawn frame, or Canvas::UpdateLayout()).
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class Canvas;

class RectTransform : public UIBehaviour {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  UIRole role() const override { return UIRole::Rect; }

  /// The object's RectTransform, added if it has none.
  static RectTransform* Ensure(GameObject* go);

  /// Anchors and pivot at `anchor` (for example {0, 0} top-left, {1, 1}
  /// bottom-right), at `position` from it, of a fixed size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);
  /// Fills the parent, inset by `left`, `top`, `right`, `bottom`.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  /// The computed rectangle in canvas units (scale included).
  const Rect& rect() const { return rect_; }
  /// The computed rectangle in output pixels.
  Rect screenRect() const;
  /// The size before this object's and its parents' scale.
  Vector2 localSize() const;
  /// Accumulated scale from the canvas down to this object.
  Vector2 scale() const { return scale_; }
  Canvas* canvas() const { return canvas_; }

  /// Lays this rectangle inside `parent` (canvas units, parent's accumulated
  /// scale `parentScale`) and stores the result.
  void Compute(const Rect& parent, Vector2 parentScale, Canvas* canvas);
  /// The rectangle this transform would get inside a parent of unscaled size
  /// `parentSize` (origin at the parent's top-left, no scale).
  Rect LocalRectIn(Vector2 parentSize) const;

 private:
  Rect rect_;
  Vector2 scale_{1, 1};
  Canvas* canvas_ = nullptr;
};

}  // namespace dr::ui
