#pragma once
/// A sprite: a rectangle of a texture (usually the shared atlas) with a pivot
/// and a pixels-per-unit scale (16 px per world unit for the game's art).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace dr {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  ///< nine-slice insets, texture pixels
};

struct Sprite {
  std::string name;
  TextureId texture = 0;
  Rect rect;                  ///< texture pixels, origin top-left
  Vector2 pivot{0.5f, 0.5f};  ///< 0…1 of the rect, (0, 0) bottom-left
  float pixelsPerUnit = 16.f;
  SpriteBorder border;
  /// Every pixel fully opaque: the backend may copy it without blending.
  bool opaque = false;

  bool IsValid() const { return texture != 0 && rect.w > 0 && rect.h > 0; }
  /// Size in world units.
  Vector2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace dr
