#pragma once
/// A CPU-side RGBA image (8 bits per channel, rows top to bottom).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dr {

/// Packed as 0xAABBGGRR in memory order R, G, B, A.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba8> pixels;  ///< width * height, row-major from the top

  Image() = default;
  Image(int w, int h, Rgba8 fill = {})
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Rgba8& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba8& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace dr
