/*
 * Turns anchors, pivot, offset and size into rectangles. LocalRectIn does the unscaled arithmetic,
 * and Compute applies the accumulated scale and stores the result that screenRect and localSize
 * read. A parent has to be computed before its children, because its rectangle and scale are their
 * input.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace dr::ui {

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  // Sharing one value makes the same corner of both boxes meet: {1, 1} with position 0 sits flush
  // inside the bottom-right.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {-(left + right), -(top + bottom)};
  // With the pivot in the middle the inset box is centred on the offsets' mean.
  anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
}

// Stretch with left 10 and right 20 in a parent 200 wide: w = 200 - 30 = 170, px = 100 - 5 = 95, x
// = 95 - 85 = 10.
Rect RectTransform::LocalRectIn(Vector2 parentSize) const {
  float ax0 = anchorMin.x * parentSize.x, ax1 = anchorMax.x * parentSize.x;
  float ay0 = anchorMin.y * parentSize.y, ay1 = anchorMax.y * parentSize.y;
  float w = ax1 - ax0 + sizeDelta.x;
  float h = ay1 - ay0 + sizeDelta.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::Compute(const Rect& parent, Vector2 parentScale, Canvas* canvas) {
  canvas_ = canvas;
  // The parent's rectangle already includes its scale, while anchors and sizeDelta are unscaled,
  // so the scale is divided out first; a zero scale gives size 0 instead of a division by zero.
  Vector2 parentSize{parentScale.x != 0 ? parent.w / parentScale.x : 0,
                     parentScale.y != 0 ? parent.h / parentScale.y : 0};
  Rect local = LocalRectIn(parentSize);
  Vector3 ls = gameObject()->transform()->localScale;
  scale_ = {parentScale.x * ls.x, parentScale.y * ls.y};
  // The pivot stays put while the local scale grows the box around it.
  Vector2 pivotLocal{local.x + local.w * pivot.x, local.y + local.h * pivot.y};
  Vector2 pivotCanvas{parent.x + pivotLocal.x * parentScale.x,
                      parent.y + pivotLocal.y * parentScale.y};
  float w = local.w * scale_.x, h = local.h * scale_.y;
  rect_ = {pivotCanvas.x - w * pivot.x, pivotCanvas.y - h * pivot.y, w, h};
  // A negative scale mirrors; keep the rectangle's extent positive for hit tests.
  if (rect_.w < 0) rect_ = {rect_.x + rect_.w, rect_.y, -rect_.w, rect_.h};
  if (rect_.h < 0) rect_ = {rect_.x, rect_.y + rect_.h, rect_.w, -rect_.h};
}

Rect RectTransform::screenRect() const { return canvas_ ? canvas_->CanvasToScreen(rect_) : rect_; }

Vector2 RectTransform::localSize() const {
  // rect_ is kept positive even when mirrored, so the sign of the scale is dropped too.
  return {scale_.x != 0 ? rect_.w / std::fabs(scale_.x) : 0,
          scale_.y != 0 ? rect_.h / std::fabs(scale_.y) : 0};
}

}  // namespace dr::ui
