#pragma once
// Picture tests draw the real game widgets into an offscreen software frame
// with the game's CJK font. This opens both and makes them the current
// device and text rasterizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace dr::test {

/// Pixels of `img` inside `r` (clipped to the image) for which `pred` holds.
inline int CountPixels(const Image& img, const Rect& r, const std::function<bool(Rgba8)>& pred) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.y));
       y < std::min(img.height, static_cast<int>(r.y + r.h)); ++y)
    for (int x = std::max(0, static_cast<int>(r.x));
         x < std::min(img.width, static_cast<int>(r.x + r.w)); ++x)
      n += pred(img.At(x, y));
  return n;
}

inline ::testing::AssertionResult OpenOffscreenScreen(std::unique_ptr<SoftwareRenderDevice>& device,
                                                      std::unique_ptr<SdlTextRasterizer>& raster,
                                                      int width = 1280, int height = 720) {
  device = std::make_unique<SoftwareRenderDevice>(width, height);
  raster = std::make_unique<SdlTextRasterizer>();
  if (!raster->Ok()) return ::testing::AssertionFailure() << raster->Error();
  Graphics::SetDevice(device.get());
  Graphics::SetText(raster.get());
  return ::testing::AssertionSuccess();
}

}  // namespace dr::test
