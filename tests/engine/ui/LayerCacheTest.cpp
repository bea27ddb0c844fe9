// A canvas's static bottom layers kept as one picture: the frame must look
// exactly as if they were drawn, and the picture must follow every change of
// the layers or the window.
#include "UiTestSupport.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/ui/Text.h"

namespace dr::test {
namespace {

dr::Image Pattern(int w, int h, uint8_t alpha) {
  dr::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.At(x, y) = Rgba8{static_cast<uint8_t>(x * 37), static_cast<uint8_t>(y * 53),
                           static_cast<uint8_t>((x ^ y) * 29), alpha};
  return img;
}

// A layer drawing a texture of its own, which the test redraws in place.
class Sticker : public ui::Graphic {
 public:
  TextureId texture = 0;
  void Draw(ui::UIDrawContext& ctx) override {
    AddQuad(ctx, texture, {0, 0, 6, 6}, screenRect(), drawColor());
  }
};

// The loading screen in small: a tinted backdrop, a label and a hint that
// stay, a bar and a percentage that change. Built twice, once with the static
// layers marked and once without, on devices of their own.
class LayerCacheTest : public UiTest {
 protected:
  struct Screen {
    std::unique_ptr<SoftwareRenderDevice> device;
    ui::Canvas* canvas = nullptr;
    ui::Image* backdrop = nullptr;
    ui::Text* title = nullptr;
    Sticker* sticker = nullptr;
    ui::Image* bar = nullptr;
    ui::Text* percent = nullptr;
  };

  void SetUp() override {
    UiTest::SetUp();
    Graphics::SetText(&raster);
    SpriteAtlas::Add("back", Pattern(24, 14, 255));
    SpriteAtlas::Add("glass", Pattern(24, 14, 160));
  }

  void Build(Screen& s, bool mark, Vector2Int size, const char* backdropArt = "back") {
    s.device = std::make_unique<SoftwareRenderDevice>(size.x, size.y, 2);
    SpriteAtlas::Build(*s.device);
    s.canvas = MakeCanvas(size);
    s.backdrop = s.canvas->gameObject()->AddComponent<ui::Image>();
    s.backdrop->sprite = SpriteAtlas::Find(backdropArt);
    s.backdrop->color = Color{0.5f, 0.45f, 0.6f, 1};
    GameObject* t = Box("Title", s.canvas, {0.5f, 0.3f}, {0, 0}, {300, 90});
    s.title = t->AddComponent<ui::Text>();
    s.title->SetText("深钻");
    s.title->SetFontSize(60);
    s.title->color = Color{1, 0.8f, 0.4f, 0.7f};
    s.sticker = Box("Sticker", s.canvas, {0.2f, 0.2f}, {0, 0}, {40, 40})->AddComponent<Sticker>();
    s.sticker->texture = s.device->CreateTexture(Pattern(6, 6, 200));
    s.bar = Box("Bar", s.canvas, {0.5f, 0.8f}, {0, 0}, {600, 40})->AddComponent<ui::Image>();
    s.bar->color = Color{1, 0.7f, 0.2f, 0.9f};
    s.percent = Box("Percent", s.canvas, {0.5f, 0.9f}, {0, 0}, {200, 40})->AddComponent<ui::Text>();
    s.percent->SetText("0%");
    s.backdrop->staticLayer = s.title->staticLayer = s.sticker->staticLayer = mark;
  }

  static dr::Image Draw(Screen& s) {
    Graphics::SetDevice(s.device.get());
    s.device->Clear(Color::Rgba8(30, 90, 20));
    s.canvas->DrawScreen(*s.device);
    return s.device->ReadPixels();
  }
  /// Draws both screens and expects the same pixels.
  void ExpectSame(const char* when) {
    const dr::Image a = Draw(marked), b = Draw(plain);
    ASSERT_EQ(a.width, b.width) << when;
    EXPECT_TRUE(a.pixels == b.pixels) << when;
  }

  CountingRasterizer raster;
  Screen marked, plain;
};

TEST_F(LayerCacheTest, ThePictureLooksLikeTheLayersAndFollowsTheirChanges) {
  Build(marked, true, {320, 180});
  Build(plain, false, {320, 180});
  ExpectSame("first frame");
  for (int i = 1; i <= 3; ++i) {
    // What moves over the picture does not touch it.
    for (Screen* s : {&marked, &plain}) {
      s->percent->SetText(std::to_string(i * 10) + "%");
      s->bar->color.g = 0.2f * i;
    }
    ExpectSame("the bar moved");
  }
  const ui::LayerCache& cache = marked.canvas->layerCache();
  EXPECT_TRUE(cache.UsedPicture());
  EXPECT_EQ(cache.Builds(), 1);

  struct Change {
    const char* what;
    std::function<void(Screen&)> apply;
  };
  const Change changes[] = {
      {"a texture redrawn under the same id",
       [](Screen& s) { s.device->UpdateTexture(s.sticker->texture, Pattern(6, 6, 90)); }},
      {"new text", [](Screen& s) { s.title->SetText("加载中"); }},
      {"a tint",
       [](Screen& s) {
         s.backdrop->color = Color{0.9f, 0.9f, 0.9f, 1};
       }},
      {"a move",
       [](Screen& s) {
         ui::RectTransform::Ensure(s.title->gameObject())->anchoredPosition.y += 7;
       }},
      {"a layer hidden", [](Screen& s) { s.title->gameObject()->SetActive(false); }},
  };
  int builds = cache.Builds();
  for (const Change& c : changes) {
    c.apply(marked);
    c.apply(plain);
    ExpectSame(c.what);
    EXPECT_EQ(cache.Builds(), ++builds) << c.what;
  }
}

TEST_F(LayerCacheTest, ANewWindowSizeRebuildsThePicture) {
  Build(marked, true, {320, 180});
  Build(plain, false, {320, 180});
  ExpectSame("small");
  for (Screen* s : {&marked, &plain}) s->device->Resize(480, 200);
  ExpectSame("resized");
  EXPECT_EQ(marked.canvas->layerCache().Builds(), 2);
  EXPECT_TRUE(marked.canvas->layerCache().UsedPicture());
}

TEST_F(LayerCacheTest, LayersThatLetTheFrameShowAreDrawnAsTheyAre) {
  // A see-through backdrop: the picture would lose what lies under it.
  Build(marked, true, {320, 180}, "glass");
  Build(plain, false, {320, 180}, "glass");
  for (int i = 0; i < 3; ++i) ExpectSame("see-through");
  EXPECT_FALSE(marked.canvas->layerCache().UsedPicture());
  EXPECT_EQ(marked.canvas->layerCache().Builds(), 1) << "not tried again while nothing changes";
  EXPECT_EQ(marked.device->TextureCount(), plain.device->TextureCount());
}

TEST_F(LayerCacheTest, OnlyTheLeadingRunOfMarkedLayersIsKept) {
  Build(marked, false, {320, 180});
  Build(plain, false, {320, 180});
  marked.title->staticLayer = true;  // above an unmarked backdrop
  ExpectSame("marked above unmarked");
  EXPECT_FALSE(marked.canvas->layerCache().UsedPicture());
  EXPECT_EQ(marked.canvas->layerCache().Builds(), 0);
}

TEST_F(LayerCacheTest, ThePictureGoesWithTheCanvas) {
  Build(marked, true, {320, 180});
  Build(plain, false, {320, 180});
  ExpectSame("drawn");
  const size_t withPicture = marked.device->TextureCount();
  Graphics::SetDevice(marked.device.get());
  marked.canvas->gameObject()->SetActive(false);
  EXPECT_EQ(marked.device->TextureCount(), withPicture - 1);
}

}  // namespace
}  // namespace dr::test
