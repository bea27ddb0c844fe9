// A render device that takes every call and draws nothing, counting draw
// calls and quads: what a benchmark measures with it is the CPU work up to
// the device. Shared by the benchmarks that draw UI, tiles and shop screens.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/render/RenderDevice.h"

namespace dr::bench {

class NullDevice : public RenderDevice {
 public:
  explicit NullDevice(Vector2Int size = {1280, 720}) : size_(size) {}
  int calls = 0;
  size_t quads = 0;
  Vector2Int OutputSize() const override { return size_; }
  TextureId CreateTexture(const Image&) override { return next_++; }
  void UpdateTexture(TextureId, const Image&) override {}
  void DestroyTexture(TextureId) override {}
  void Clear(Color) override {}
  void DrawQuads(TextureId, const Quad*, size_t count) override {
    ++calls;
    quads += count;
  }
  void FillRect(const Rect&, Color) override { ++calls; }
  void SetClip(std::optional<Rect>) override {}
  Image ReadPixels() override { return {}; }
  void Present() override {}

 private:
  Vector2Int size_;
  TextureId next_ = 1;
};

}  // namespace dr::bench
