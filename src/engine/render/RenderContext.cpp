/*
 * Turns world placements into pixel rectangles for the sprite batch. DrawSprite splits a transform
 * into centre, size, angle and flip, while the other two map a rectangle directly.
 */
#include "engine/render/RenderContext.h"

#include <cmath>

namespace dr {

void RenderContext::DrawSprite(const Sprite& sprite, const Affine2& toWorld, Color color,
                               bool flipX, bool flipY) {
  if (!sprite.IsValid()) return;
  Vector2 size = sprite.WorldSize();
  // The sprite's centre relative to its pivot, in its own units.
  Vector2 centreLocal{(0.5f - sprite.pivot.x) * size.x, (0.5f - sprite.pivot.y) * size.y};
  Vector3 centre = toWorld.Apply(Vector3(centreLocal));
  // The lengths of the transformed x and y axes are the scales, always without a sign.
  float sx = std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b);
  float sy = std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d);
  float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
  if (sx <= 0 || sy <= 0) return;
  // A mirrored transform is a flip along the sprite's x of the unmirrored one.
  float xa = det < 0 ? -toWorld.a : toWorld.a, xb = det < 0 ? -toWorld.b : toWorld.b;
  // With a = -1, d = 1 the determinant is -1: the angle becomes 0 and flipX toggles, cancelling a
  // flip the caller asked for.
  if (det < 0) flipX = !flipX;
  float degrees = std::atan2(xb, xa) * Mathf::Rad2Deg;
  Vector2 px = view.WorldToPixel(centre);
  float w = size.x * sx * view.pixelsPerUnit, h = size.y * sy * view.pixelsPerUnit;
  // Pixel y runs down, so the angle changes sign.
  batch.Add(sprite, Rect{px.x - w / 2, px.y - h / 2, w, h}, color, -degrees, flipX, flipY);
}

void RenderContext::DrawSpriteRect(const Sprite& sprite, const Rect& world, Color color) {
  batch.Add(sprite, view.WorldRectToPixels(world), color);
}

void RenderContext::DrawSpriteOnPixels(const Sprite& sprite, const Rect& world, Color color) {
  Rect pixels = view.WorldRectToWholePixels(world);
  // Edges at 3.6 and 4.2 both round to 4, leaving nothing to draw.
  if (pixels.w > 0 && pixels.h > 0) batch.Add(sprite, pixels, color);
}

}  // namespace dr
