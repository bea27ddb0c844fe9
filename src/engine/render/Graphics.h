#pragma once
/// The drawing services of this run: the render device and the text rasterizer.
/// The SDL app sets them at start-up; both are null in tests of pure logic, so
/// drawing code checks before use. Neither is owned here.
#include "engine/render/RenderDevice.h"

namespace dr {

class Graphics {
 public:
  static RenderDevice* Device();
  static void SetDevice(RenderDevice* device);
  static TextRasterizer* Text();
  static void SetText(TextRasterizer* text);
};

}  // namespace dr
