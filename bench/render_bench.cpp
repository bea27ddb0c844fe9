// One frame of the world and HUD: 100 atlas sprites and 30 text labels whose
// textures were rasterized beforehand. The first figure is the CPU cost of
// sorting, culling and batching alone (a device that draws nothing); the
// second is the whole frame through the software renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace dr {
namespace {

/// Takes every call and draws nothing: what is left is the batching work.
class NullDevice : public RenderDevice {
 public:
  Vector2Int OutputSize() const override { return {1280, 720}; }
  TextureId CreateTexture(const Image&) override { return next_++; }
  void UpdateTexture(TextureId, const Image&) override {}
  void DestroyTexture(TextureId) override {}
  void Clear(Color) override {}
  void DrawQuads(TextureId, const Quad* q, size_t n) override {
    benchmark::DoNotOptimize(q);
    quads_ += n;
    ++calls_;
  }
  void FillRect(const Rect&, Color) override { ++calls_; }
  void SetClip(std::optional<Rect>) override {}
  Image ReadPixels() override { return {}; }
  void Present() override { calls_ = 0; }
  int DrawCalls() const override { return calls_; }

 private:
  TextureId next_ = 1;
  size_t quads_ = 0;
  int calls_ = 0;
};

/// The HUD's labels: each its own texture, as UI text keeps them.
class Labels : public ScreenDrawer {
 public:
  std::vector<std::pair<TextureId, Vector2Int>> textures;
  void DrawScreen(RenderDevice& device) override {
    for (size_t i = 0; i < textures.size(); ++i) {
      auto [id, size] = textures[i];
      Quad q;
      q.src = Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
      q.dst = Rect{20.f + (i % 3) * 400.f, 20.f + (i / 3) * 60.f, q.src.w, q.src.h};
      batch_.AddQuad(id, q);
    }
    batch_.Flush(device);
  }

 private:
  SpriteBatch batch_;
};

/// Builds the scene on `device`; text comes from the real rasterizer.
void BuildFrame(RenderDevice& device, Labels& labels) {
  Engine::Get().Reset();
  SpriteAtlas::Reset();
  Log::SetConsoleLevel(spdlog::level::warn);
  for (int i = 0; i < 20; ++i) {
    int w = 8 + (i % 5) * 8, h = 8 + (i % 3) * 8;
    SpriteAtlas::Paint("bench" + std::to_string(i), w, h, [i](int x, int y) {
      return Rgba8{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8),
                   static_cast<uint8_t>(i * 12), 255};
    });
  }
  SpriteAtlas::Build(device);
  Graphics::SetDevice(&device);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = Camera::OrthographicSizeFor(720);
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::Create("s");
    // 90 in view, 10 beyond its edge to be culled.
    float x = i < 90 ? -38.f + (i % 15) * 5.f : 80.f + i;
    go->transform()->localPosition = {x, -20.f + (i / 15) * 6.f, 0};
    go->transform()->localRotation = (i % 4) * 15.f;
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite("bench" + std::to_string(i % 20));
    r->sortingOrder = i % 7;
  }
  SdlTextRasterizer text;
  labels.textures.clear();
  for (int i = 0; i < 30; ++i) {
    Image img = text.Ok() ? text.Rasterize("深度 " + std::to_string(i * 37) + " 米", 22)
                          : Image(120, 24, Rgba8{255, 255, 255, 255});
    labels.textures.push_back({device.CreateTexture(img), {img.width, img.height}});
  }
  RenderSystem::Get().AddScreenDrawer(&labels);
}

void TearDownFrame(Labels& labels) {
  RenderSystem::Get().RemoveScreenDrawer(&labels);
  Engine::Get().Reset();
  Graphics::SetDevice(nullptr);
  SpriteAtlas::Reset();
}

/// Draws the benchmark frame on `device` once per iteration.
void DrawFrames(benchmark::State& state, RenderDevice& device) {
  Labels labels;
  BuildFrame(device, labels);
  for (auto _ : state) {
    RenderSystem::Get().DrawFrame(device);
    device.Present();
  }
  state.counters["drawCalls"] = RenderSystem::Get().LastFrame().drawCalls;
  state.counters["worldQuads"] = RenderSystem::Get().LastFrame().quads;
  TearDownFrame(labels);
}

// Building the frame's quads without drawing them.
void BM_PrepareFrame_100Sprites30Texts(benchmark::State& state) {
  NullDevice device;
  DrawFrames(state, device);
}
BENCHMARK(BM_PrepareFrame_100Sprites30Texts)->Unit(benchmark::kMicrosecond);

// The game's CPU renderer (headless runs, windows without a graphics driver)
// with 1 thread and with the default team.
void BM_OffscreenFrame_1280x720_Cpu(benchmark::State& state) {
  SoftwareRenderDevice device(1280, 720, static_cast<int>(state.range(0)));
  state.counters["threads"] = device.Threads();
  DrawFrames(state, device);
}
BENCHMARK(BM_OffscreenFrame_1280x720_Cpu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// SDL's own software renderer on the same frame, for comparison.
void BM_OffscreenFrame_1280x720_SdlSoftware(benchmark::State& state) {
  std::string error;
  auto device = SdlRenderDevice::CreateOffscreen(1280, 720, &error);
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  DrawFrames(state, *device);
}
BENCHMARK(BM_OffscreenFrame_1280x720_SdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dr
