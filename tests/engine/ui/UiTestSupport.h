#pragma once
// Fakes and a fixture for the UI tests: a device that records what it is asked
// to draw, a rasterizer that counts its calls, and helpers that build widgets
// and feed pointers frame by frame.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace dr::test {

class RecordingDevice : public RenderDevice {
 public:
  struct Call {
    TextureId texture;  // 0 for FillRect
    std::vector<Quad> quads;
    std::optional<Rect> clip;
  };
  Vector2Int size{1280, 720};
  std::vector<Call> calls;
  std::vector<std::optional<Rect>> clipChanges;
  int created = 0, updated = 0, destroyed = 0;
  std::map<TextureId, Image> textures;

  Vector2Int OutputSize() const override { return size; }
  TextureId CreateTexture(const Image& image) override {
    ++created;
    TextureId id = next_++;
    textures[id] = image;
    return id;
  }
  void UpdateTexture(TextureId id, const Image& image) override {
    ++updated;
    textures[id] = image;
  }
  void DestroyTexture(TextureId id) override {
    ++destroyed;
    textures.erase(id);
  }
  void Clear(Color) override {}
  void DrawQuads(TextureId texture, const Quad* quads, size_t count) override {
    calls.push_back({texture, std::vector<Quad>(quads, quads + count), clip_});
  }
  void FillRect(const Rect& rect, Color color) override {
    Quad q;
    q.dst = rect;
    q.color = color;
    calls.push_back({0, {q}, clip_});
  }
  void SetClip(std::optional<Rect> clip) override {
    clip_ = clip;
    clipChanges.push_back(clip);
  }
  Image ReadPixels() override { return {}; }
  void Present() override {}

  /// Every quad drawn, in order.
  std::vector<Call> Flat() const {
    std::vector<Call> out;
    for (const Call& c : calls)
      for (const Quad& q : c.quads) out.push_back({c.texture, {q}, c.clip});
    return out;
  }
  void Forget() {
    calls.clear();
    clipChanges.clear();
  }

 private:
  TextureId next_ = 100;
  std::optional<Rect> clip_;
};

/// White glyph boxes: half the pixel size wide per ASCII character, the full
/// size per wider one; every Rasterize is counted.
class CountingRasterizer : public TextRasterizer {
 public:
  int calls = 0;
  std::vector<std::string> seen;

  static int Width(const std::string& s, int px) {
    int w = 0;
    for (size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      w += n == 1 ? px / 2 : px;
      i += n;
    }
    return w;
  }
  Image Rasterize(const std::string& utf8, int pixelSize) override {
    ++calls;
    seen.push_back(utf8);
    return Image(std::max(1, Width(utf8, pixelSize)), pixelSize, Rgba8{255, 255, 255, 255});
  }
  Vector2 Measure(const std::string& utf8, int pixelSize) override {
    return {static_cast<float>(Width(utf8, pixelSize)), static_cast<float>(pixelSize)};
  }
  int RasterizeCalls() const override { return calls; }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Input::Reset();
    Graphics::SetDevice(nullptr);
    Graphics::SetText(nullptr);
    SpriteAtlas::Reset();
  }
  void TearDown() override {
    Engine::Get().Reset();
    Input::Reset();
    Graphics::SetDevice(nullptr);
    Graphics::SetText(nullptr);
  }

  ui::Canvas* MakeCanvas(Vector2Int screen = {1280, 720}, std::string name = "Canvas") {
    GameObject* go = GameObject::Create(std::move(name));
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->SetScreenSize(screen);
    return canvas;
  }

  /// An object under `parent` with a rect at `anchor` (also its pivot).
  GameObject* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    ui::RectTransform::Ensure(go)->Place(anchor, pos, size);
    return go;
  }
  GameObject* Box(const std::string& name, Component* parent, Vector2 anchor, Vector2 pos,
                  Vector2 size) {
    return Box(name, parent->gameObject(), anchor, pos, size);
  }

  /// A box with a hit-taking image and a widget of kind W.
  template <class W, class P>
  W* Widget(const std::string& name, P* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = Box(name, parent, anchor, pos, size);
    go->AddComponent<ui::Image>();
    return go->AddComponent<W>();
  }

  /// One frame with no new input (the backend starts every frame with NewFrame).
  void Frame() {
    Input::NewFrame();
    Engine::Get().Frame(1.0 / 60);
  }
  /// One frame whose input is what `feed` puts in.
  template <class F>
  void InputFrame(F&& feed) {
    Input::NewFrame();
    feed();
    Engine::Get().Frame(1.0 / 60);
  }
  void Tap(Vector2 p, int id = 0) {
    InputFrame([&] { Input::PointerDown(id, p); });
    InputFrame([&] { Input::PointerUp(id, p); });
  }
  void Down(Vector2 p, int id = 0) {
    InputFrame([&] { Input::PointerDown(id, p); });
  }
  void Move(Vector2 p, int id = 0) {
    InputFrame([&] { Input::PointerMove(id, p); });
  }
  void Up(Vector2 p, int id = 0) {
    InputFrame([&] { Input::PointerUp(id, p); });
  }
};

}  // namespace dr::test
