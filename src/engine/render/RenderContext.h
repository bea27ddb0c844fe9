#pragma once
/// What a Renderer draws with for one camera: the device, the shared sprite
/// batch and the camera's mapping from world units (y up) to output pixels
/// (origin top-left, y down). At zoom 1 a world unit is 16 pixels; in general
/// the scale is the viewport height over twice the camera's orthographic size.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace dr {

/// A camera's view: where it looks and how big a world unit is on screen.
struct ViewMapping {
  Vector2 center;                  ///< world point at the viewport centre
  float pixelsPerUnit = 16.f;      ///< output pixels per world unit
  Rect viewport{0, 0, 1280, 720};  ///< output pixels

  Vector2 WorldToPixel(Vector2 world) const {
    return {viewport.x + viewport.w * 0.5f + (world.x - center.x) * pixelsPerUnit,
            viewport.y + viewport.h * 0.5f - (world.y - center.y) * pixelsPerUnit};
  }
  Vector2 PixelToWorld(Vector2 pixel) const {
    return {center.x + (pixel.x - viewport.x - viewport.w * 0.5f) / pixelsPerUnit,
            center.y - (pixel.y - viewport.y - viewport.h * 0.5f) / pixelsPerUnit};
  }
  /// The world rectangle the viewport shows.
  Rect WorldView() const {
    float w = viewport.w / pixelsPerUnit, h = viewport.h / pixelsPerUnit;
    return {center.x - w / 2, center.y - h / 2, w, h};
  }
  /// A world rectangle (min corner bottom-left) as output pixels.
  Rect WorldRectToPixels(const Rect& r) const {
    Vector2 topLeft = WorldToPixel({r.x, r.y + r.h});
    return {topLeft.x, topLeft.y, r.w * pixelsPerUnit, r.h * pixelsPerUnit};
  }
  /// The same with each edge moved to the nearest whole pixel, each mapped
  /// on its own: rectangles that share a world edge share its pixel edge
  /// exactly, so they neither leave a bare column between them nor overlap,
  /// on any backend.
  Rect WorldRectToWholePixels(const Rect& r) const {
    Vector2 topLeft = WorldToPixel({r.x, r.y + r.h});
    Vector2 bottomRight = WorldToPixel({r.x + r.w, r.y});
    float x0 = std::floor(topLeft.x + 0.5f), y0 = std::floor(topLeft.y + 0.5f);
    float x1 = std::floor(bottomRight.x + 0.5f), y1 = std::floor(bottomRight.y + 0.5f);
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

class RenderContext {
 public:
  RenderContext(RenderDevice& toDevice, SpriteBatch& toBatch, const ViewMapping& mapping)
      : device(toDevice), batch(toBatch), view(mapping) {}

  RenderDevice& device;
  SpriteBatch& batch;
  ViewMapping view;

  /// Queues `sprite` placed by a world transform: its pivot at the transform's
  /// origin, rotated and scaled by it (a negative scale mirrors).
  void DrawSprite(const Sprite& sprite, const Affine2& toWorld, Color color, bool flipX = false,
                  bool flipY = false);
  /// Queues `sprite` stretched over a world rectangle (no rotation).
  void DrawSpriteRect(const Sprite& sprite, const Rect& world, Color color);
  /// The same over the rectangle's whole pixels (WorldRectToWholePixels), for
  /// pieces laid edge to edge.
  void DrawSpriteOnPixels(const Sprite& sprite, const Rect& world, Color color);
  /// Draws what is batched so far, keeping the order with direct device calls.
  void Flush() { batch.Flush(device); }
};

}  // namespace dr
