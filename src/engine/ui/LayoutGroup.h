#pragma once
/// Base of the containers that place their active children (those with a
/// RectTransform) during the canvas's layout pass. A group owns its children's
/// anchors and positions; the children keep their own size unless the group
/// says otherwise. With fitHeight the group's own height follows its content,
/// which is what a scroll view's content wants.
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace dr::ui {

class RectTransform;

struct Padding {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class LayoutGroup : public UIBehaviour {
 public:
  Padding padding;
  /// Sets the group's own height to what its children need.
  bool fitHeight = false;

  UIRole role() const override { return UIRole::Layout; }

  /// Height (unscaled canvas units) the children need at this width.
  virtual float PreferredHeight(float width) const = 0;
  /// Places the children inside a group of unscaled `size`.
  virtual void Arrange(Vector2 size) = 0;

  /// With fitHeight, adjusts `self`'s sizeDelta.y so its height inside a parent
  /// of unscaled `parentSize` is PreferredHeight.
  void FitHeight(RectTransform& self, Vector2 parentSize) const;

 protected:
  /// Active children that have a RectTransform, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
};

}  // namespace dr::ui
