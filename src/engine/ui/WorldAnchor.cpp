/*
 * Takes a world point through the main camera to a screen pixel, then to canvas units, and finally
 * into the parent's own space.
 */
#include "engine/ui/WorldAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

void WorldAnchor::Place(RectTransform& rt, const Rect& parent, Vector2 parentScale,
                        const Canvas& canvas) const {
  Camera* camera = Camera::main();
  if (!camera) return;
  Vector2 world = worldPosition;
  // A live target overrides worldPosition.
  if (GameObject* go = target.Get()) world = go->transform()->position();
  world += offset;
  // Through the canvas's own output size, so the label matches what is drawn.
  Vector2 pixel = camera->Mapping(canvas.screenSize()).WorldToPixel(world);
  Vector2 point = canvas.ScreenToCanvas(pixel);
  rt.anchorMin = rt.anchorMax = {0, 0};
  // Undoes the parent's origin and scale: point 300, parent at 100, scale 2 gives 100. A zero
  // scale yields 0 instead of dividing.
  rt.anchoredPosition = {parentScale.x != 0 ? (point.x - parent.x) / parentScale.x : 0,
                         parentScale.y != 0 ? (point.y - parent.y) / parentScale.y : 0};
}

}  // namespace dr::ui
