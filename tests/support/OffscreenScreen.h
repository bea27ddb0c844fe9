#pragma once
// Picture tests draw the real game widgets into an offscreen software frame
// with the game's CJK font. This opens both and makes them the current
// device and text rasterizer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace dr::test {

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
