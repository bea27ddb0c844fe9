// Glyph boxes instead of a font, half a pixel size wide per byte: what a
// benchmark measures with it is our own text code, not the font library's.
#pragma once

#include <string>

#include "engine/render/RenderDevice.h"

namespace dr::bench {

class BoxRasterizer : public TextRasterizer {
 public:
  int calls = 0;
  Image Rasterize(const std::string& s, int px) override {
    ++calls;
    return Image(static_cast<int>(s.size()) * px / 2 + 1, px, Rgba8{255, 255, 255, 255});
  }
  Vector2 Measure(const std::string& s, int px) override {
    return {static_cast<float>(s.size()) * px / 2, static_cast<float>(px)};
  }
  int RasterizeCalls() const override { return calls; }
};

}  // namespace dr::bench
