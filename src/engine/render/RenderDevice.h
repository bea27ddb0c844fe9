#pragma once
/// What drawing needs from the graphics backend. The SDL backend implements it
/// for a window or an offscreen surface (headless); tests use a recording fake.
/// Coordinates are output pixels, origin top-left, y down.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace dr {

using TextureId = uint32_t;  ///< 0 is "no texture"

/// One textured rectangle: `src` in texture pixels, `dst` in output pixels,
/// rotated by `angle` degrees (clockwise on screen) around dst's centre.
struct Quad {
  Rect src;
  Rect dst;
  float angle = 0;
  Color color = Color::White();  ///< multiplies the texture (alpha included)
  bool flipX = false;
  bool flipY = false;
  /// The source pixels are all opaque and the colour's alpha is 1, so the
  /// backend may copy instead of blend (much faster in software).
  bool opaque = false;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual Vector2Int OutputSize() const = 0;
  virtual TextureId CreateTexture(const Image& image) = 0;
  virtual void UpdateTexture(TextureId id, const Image& image) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  virtual void Clear(Color color) = 0;
  /// Draws quads from one texture in order (a single batch where the backend can).
  virtual void DrawQuads(TextureId texture, const Quad* quads, size_t count) = 0;
  virtual void FillRect(const Rect& rect, Color color) = 0;
  /// Limits drawing to `clip` (output pixels); nullopt draws everywhere.
  virtual void SetClip(std::optional<Rect> clip) = 0;
  /// The pixels drawn so far this frame.
  virtual Image ReadPixels() = 0;
  virtual void Present() = 0;
  /// Draw calls issued since the last Present (for statistics).
  virtual int DrawCalls() const { return 0; }

  /// Runs `draw`, whose drawing on this device goes into a new texture of the
  /// output's size (starting transparent black) instead of the frame, and
  /// returns it; `opaque` tells whether every pixel came out opaque. The frame
  /// drawn so far is untouched. 0 when the backend cannot (the caller then
  /// draws the same things into the frame itself).
  virtual TextureId DrawToTexture(const std::function<void()>& draw, bool& opaque) {
    (void)draw;
    opaque = false;
    return 0;
  }
  /// Changes whenever the texture's pixels do (0 for an unknown texture or a
  /// backend that does not say), so a picture made from it knows it is stale.
  virtual uint64_t TextureVersion(TextureId id) const {
    (void)id;
    return 0;
  }
};

/// Turns UTF-8 text into pixels. The SDL backend uses SDL_ttf with the game's
/// CJK font; every call is counted so tests can prove caching works.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  /// White-on-transparent glyphs (tint them with Quad::color), `pixelSize` tall.
  virtual Image Rasterize(const std::string& utf8, int pixelSize) = 0;
  virtual Vector2 Measure(const std::string& utf8, int pixelSize) = 0;
  virtual int RasterizeCalls() const = 0;
};

}  // namespace dr
