/*
 * Checks that sprites reach the right pixels in the right order with few draw calls, from packing
 * the atlas to the finished frame. The drawing tests add pictures to the atlas, build it on the
 * device, create renderers, draw a frame, and then read colours at world positions or the frame's
 * counters. Building comes after the last picture is added and before the first frame. The atlas
 * is static state shared by all tests, so those without the fixture reset it themselves. Two stub
 * devices stand in where only the calls matter, and the camera tests check the mapping without
 * drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatch.h"

namespace dr {
namespace {

// Black is also what the tests expect wherever no sprite is drawn.
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kBlack{0, 0, 0, 255};

/// 16x16: red top-left, green top-right, blue bottom-left, yellow bottom-right.
Image Quadrants() {
  // Image rows count downwards, so y < 8 is the top half.
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      img.At(x, y) = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kYellow);
  return img;
}

TEST(SpriteAtlasPacking, ManySpritesFitWithoutOverlapAndKeepTheirPixels) {
  SpriteAtlas::Reset();
  // Draws nothing and only counts textures made and destroyed. The ids start at 1 because a sprite
  // with texture 0 counts as invalid.
  struct Recorder : RenderDevice {
    Vector2Int OutputSize() const override { return {1, 1}; }
    TextureId CreateTexture(const Image&) override { return ++made; }
    void UpdateTexture(TextureId, const Image&) override {}
    void DestroyTexture(TextureId) override { ++destroyed; }
    void Clear(Color) override {}
    void DrawQuads(TextureId, const Quad*, size_t) override {}
    void FillRect(const Rect&, Color) override {}
    void SetClip(std::optional<Rect>) override {}
    Image ReadPixels() override { return {}; }
    void Present() override {}
    TextureId made = 0;
    int destroyed = 0;
  } device;
  const int count = 300;
  for (int i = 0; i < count; ++i) {
    // Widths run from 2 to 46 and heights from 2 to 30 in a scattered order. With sides of at
    // least 2, the marked last pixel never overwrites the first one, whose red holds the low byte
    // of the index: sprite 299 has red 43.
    int w = 2 + (i * 37) % 45, h = 2 + (i * 53) % 29;
    Image img(w, h, Rgba8{static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 7, 255});
    img.At(w - 1, h - 1) = Rgba8{1, 2, 3, 4};  // a corner pixel, to catch flipped copies
    SpriteAtlas::Add("s" + std::to_string(i), std::move(img));
  }
  SpriteAtlas::Build(device);
  ASSERT_EQ(SpriteAtlas::Pages().size(), 1u);
  const Image& page = SpriteAtlas::Pages()[0];
  std::vector<Rect> rects;
  for (int i = 0; i < count; ++i) {
    const Sprite* s = SpriteAtlas::Get("s" + std::to_string(i));
    ASSERT_TRUE(s && s->IsValid());
    const Rect& r = s->rect;
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_LE(r.x + r.w, page.width);
    ASSERT_LE(r.y + r.h, page.height);
    EXPECT_EQ(page.At(static_cast<int>(r.x), static_cast<int>(r.y)).r, static_cast<uint8_t>(i));
    EXPECT_EQ(page.At(static_cast<int>(r.x + r.w) - 1, static_cast<int>(r.y + r.h) - 1),
              (Rgba8{1, 2, 3, 4}));
    // Padding is added on the right and below only. If these larger rectangles do not overlap, any
    // two sprites have at least the padding between them.
    rects.push_back(Rect{r.x, r.y, r.w + SpriteAtlas::kPadding, r.h + SpriteAtlas::kPadding});
  }
  // With the padding counted, no two sprites touch.
  for (size_t a = 0; a < rects.size(); ++a)
    for (size_t b = a + 1; b < rects.size(); ++b)
      ASSERT_FALSE(rects[a].Overlaps(rects[b])) << a << " and " << b;
  // Building again on the same device frees the old page first.
  TextureId before = device.made;
  SpriteAtlas::Build(device);
  // Since ids count up from 1, the last id equals the number of textures made by the first build,
  // and each of them must be gone.
  EXPECT_EQ(device.destroyed, static_cast<int>(before));
  SpriteAtlas::Reset();
}

TEST(SpriteAtlasPacking, UnknownNameIsNullAndWhiteExistsAfterBuild) {
  SpriteAtlas::Reset();
  EXPECT_EQ(SpriteAtlas::Get("nope"), nullptr);
  // Get is called before the capture starts, so whatever it may log is not held against Find.
  Log::StartCapture();
  EXPECT_EQ(SpriteAtlas::Find("nope"), nullptr);
  EXPECT_TRUE(Log::CapturedLines().empty()) << "a quiet lookup logs nothing";
  Log::StopCapture();
  EXPECT_FALSE(SpriteAtlas::Has("white"));
  auto device = std::make_unique<SoftwareRenderDevice>(8, 8);
  ASSERT_TRUE(device);
  SpriteAtlas::Build(*device);
  ASSERT_TRUE(SpriteAtlas::Has("white"));
  EXPECT_EQ(SpriteAtlas::Find("white"), SpriteAtlas::Get("white"));
  EXPECT_TRUE(SpriteAtlas::Get("white")->IsValid());
  // The reset comes while the device the atlas was built on still exists.
  SpriteAtlas::Reset();
}

using DrawTest = RenderFixture;

TEST_F(DrawTest, SpritePixelsRoundTripWithFlipsRotationAndMirroring) {
  SpriteAtlas::Add("quad", Quadrants());
  AddSolid("filler", 5, 3, kBlack);  // so "quad" is not alone at the page origin
  SpriteAtlas::Build(*device);
  struct Case {
    const char* what;
    bool flipX, flipY;
    float rotation;
    float scaleX;
    Rgba8 topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {"plain", false, false, 0, 1, kRed, kGreen, kBlue, kYellow},
      {"flipX", true, false, 0, 1, kGreen, kRed, kYellow, kBlue},
      {"flipY", false, true, 0, 1, kBlue, kYellow, kRed, kGreen},
      {"turned 90 anticlockwise", false, false, 90, 1, kGreen, kYellow, kRed, kBlue},
      {"mirrored by scale", false, false, 0, -1, kGreen, kRed, kYellow, kBlue},
  };
  // One renderer serves all cases, so every case sets both flips, the rotation and the scale, and
  // nothing carries over from the case before.
  SpriteRenderer* r = AddSprite("quad", {0, 0, 0});
  for (const Case& c : cases) {
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    // Positive angles turn anticlockwise in the world: at 90 the green quadrant moves from top
    // right to top left, and the red one from there to bottom left.
    r->transform()->localRotation = c.rotation;
    r->transform()->localScale = {c.scaleX, 1, 1};
    Image img = DrawFrame();
    // Half a unit from the centre, well inside each quadrant of the 1x1 unit sprite.
    EXPECT_EQ(PixelAtWorld(img, {-0.25f, 0.25f}), c.topLeft) << c.what;
    EXPECT_EQ(PixelAtWorld(img, {0.25f, 0.25f}), c.topRight) << c.what;
    EXPECT_EQ(PixelAtWorld(img, {-0.25f, -0.25f}), c.bottomLeft) << c.what;
    EXPECT_EQ(PixelAtWorld(img, {0.25f, -0.25f}), c.bottomRight) << c.what;
    EXPECT_EQ(PixelAtWorld(img, {0.75f, 0}), kBlack) << c.what;  // nothing past its edge
  }
}

TEST_F(DrawTest, SpriteIsSixteenPixelsPerUnitAndSitsOnItsPivot) {
  SpriteAtlas::Add("bar", Image(32, 16, kGreen), Vector2{0, 0});
  SpriteAtlas::Build(*device);
  AddSprite("bar", {1, 1, 0});
  Image img = DrawFrame();
  // Pivot bottom-left at world (1, 1): covers x 1…3, y 1…2 in world units.
  Vector3 corner = camera->WorldToScreenPoint({1, 1, 0});
  // Screen y grows downwards while the sprite extends up from its pivot, so it covers columns 0 to
  // 31 right of the corner and rows 1 to 16 above it. The probes at +33, -1 and -17 fall just
  // outside.
  EXPECT_EQ(img.At(static_cast<int>(corner.x) + 1, static_cast<int>(corner.y) - 1), kGreen);
  EXPECT_EQ(img.At(static_cast<int>(corner.x) + 31, static_cast<int>(corner.y) - 15), kGreen);
  EXPECT_EQ(img.At(static_cast<int>(corner.x) + 33, static_cast<int>(corner.y) - 1), kBlack);
  EXPECT_EQ(img.At(static_cast<int>(corner.x) - 1, static_cast<int>(corner.y) - 1), kBlack);
  EXPECT_EQ(img.At(static_cast<int>(corner.x) + 1, static_cast<int>(corner.y) - 17), kBlack);
}

TEST_F(DrawTest, HigherLayerThenHigherOrderDrawsOnTop) {
  AddSolid("red", 16, 16, kRed);
  AddSolid("blue", 16, 16, kBlue);
  SpriteAtlas::Build(*device);
  SpriteRenderer* red = AddSprite("red", {0, 0, 0}, 1);
  SpriteRenderer* blue = AddSprite("blue", {0, 0, 0}, 0);
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), kRed);
  // In the same layer the higher order wins, here 2 over 1, although blue was added later in both
  // frames.
  blue->sortingOrder = 2;
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), kBlue);
  red->SetSortingLayerName("Foreground");
  // The very low order shows that the layer is compared first and the order only decides within a
  // layer.
  red->sortingOrder = -100;
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), kRed);
  red->SetEnabled(false);
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), kBlue);
}

TEST_F(DrawTest, RenderersOutsideTheViewIssueNoQuad) {
  AddSolid("red", 16, 16, kRed);
  SpriteAtlas::Build(*device);
  SpriteRenderer* far = AddSprite("red", {200, 0, 0});
  DrawFrame();
  EXPECT_EQ(RenderSystem::Get().LastFrame().quads, 0);
  // A culled renderer is counted here and adds nothing to the quads.
  EXPECT_EQ(RenderSystem::Get().LastFrame().renderersCulled, 1);
  EXPECT_FALSE(far->isVisible());
  // Its bounds just reach into the view (the view is 20 units wide): drawn.
  far->transform()->localPosition = {10.4f, 0, 0};
  // Centred on 10.4 and one unit wide, the sprite begins at 9.9, a tenth of a unit inside the
  // view's edge at 10.
  DrawFrame();
  EXPECT_EQ(RenderSystem::Get().LastFrame().quads, 1);
  EXPECT_TRUE(far->isVisible());
}

TEST_F(DrawTest, ASpriteIsBoundedAndDrawnWhereItsParentIsNow) {
  // Culling and drawing share one transform per camera pass; between passes,
  // and outside them, the sprite's place is always worked out afresh.
  AddSolid("red", 16, 16, kRed);
  SpriteAtlas::Build(*device);
  GameObject* parent = GameObject::Create("parent");
  SpriteRenderer* child = AddSprite("red", {1, 0, 0});
  child->transform()->SetParent(parent->transform());
  // Setting the local position again after SetParent fixes the offset at 1 whatever SetParent did
  // to it.
  child->transform()->localPosition = {1, 0, 0};
  Image img = DrawFrame();
  EXPECT_EQ(PixelAtWorld(img, {1, 0}), kRed);
  parent->transform()->localPosition = {-3, 2, 0};
  // The parent moved after the last frame, so the child's centre is now (-3 + 1, 2 + 0) = (-2, 2).
  // A transform kept from that frame would still give (1, 0).
  Rect bounds = child->WorldBounds();
  EXPECT_FLOAT_EQ(bounds.x + bounds.w / 2, -2.f) << "bounds read between frames";
  EXPECT_FLOAT_EQ(bounds.y + bounds.h / 2, 2.f);
  SpriteRenderer* fresh = AddSprite("red", {4, -1, 0});
  bounds = fresh->WorldBounds();
  EXPECT_FLOAT_EQ(bounds.x + bounds.w / 2, 4.f) << "bounds of a sprite never drawn";
  EXPECT_FLOAT_EQ(bounds.y + bounds.h / 2, -1.f);
  img = DrawFrame();
  EXPECT_EQ(PixelAtWorld(img, {-2, 2}), kRed);
  // The old place must be empty, which shows that the sprite moved and was not drawn twice.
  EXPECT_EQ(PixelAtWorld(img, {1, 0}), kBlack);
  EXPECT_EQ(PixelAtWorld(img, {4, -1}), kRed);
}

TEST_F(DrawTest, FiftyAtlasSpritesAreOneDrawCall) {
  for (int i = 0; i < 10; ++i) AddSolid("s" + std::to_string(i), 8 + i, 8, kGreen);
  SpriteAtlas::Build(*device);
  camera->clearBackground = false;
  // The grid spans x -8 to 6.4 and y -4 to 3.2, so no sprite is culled and all 50 quads count. The
  // mixed sorting orders shuffle the ten pictures, but they share one atlas page, so the batch is
  // never split.
  for (int i = 0; i < 50; ++i)
    AddSprite("s" + std::to_string(i % 10), {-8.f + (i % 10) * 1.6f, -4.f + (i / 10) * 1.8f, 0},
              (i * 7) % 5);
  device->Present();
  DrawFrame();
  EXPECT_EQ(RenderSystem::Get().LastFrame().quads, 50);
  EXPECT_EQ(RenderSystem::Get().LastFrame().drawCalls, 1);
}

TEST(SpriteBatch, OneRunPerStretchOfOneTexture) {
  // Records the texture and quad count of each draw call, in order, instead of drawing.
  struct Counter : RenderDevice {
    Vector2Int OutputSize() const override { return {1, 1}; }
    TextureId CreateTexture(const Image&) override { return 0; }
    void UpdateTexture(TextureId, const Image&) override {}
    void DestroyTexture(TextureId) override {}
    void Clear(Color) override {}
    void DrawQuads(TextureId t, const Quad*, size_t n) override { calls.push_back({t, n}); }
    void FillRect(const Rect&, Color) override {}
    void SetClip(std::optional<Rect>) override {}
    Image ReadPixels() override { return {}; }
    void Present() override {}
    std::vector<std::pair<TextureId, size_t>> calls;
  } device;
  SpriteBatch batch;
  auto make = [](TextureId t) {
    Sprite s;
    s.texture = t;
    s.rect = {0, 0, 4, 4};
    return s;
  };
  Sprite a = make(1), b = make(2), invalid = make(0);
  // The invalid sprite is dropped without ending the run of `b` around it. The last `a` starts a
  // third run rather than joining the first, because merging them would draw it beneath `b`.
  for (const Sprite* s : {&a, &a, &b, &invalid, &b, &a}) batch.Add(*s, {0, 0, 4, 4});
  EXPECT_EQ(batch.PendingRuns(), 3u);
  batch.Flush(device);
  using Call = std::pair<TextureId, size_t>;
  EXPECT_EQ(device.calls, (std::vector<Call>{{1, 2}, {2, 2}, {1, 1}}));
  EXPECT_EQ(batch.PendingQuads(), 0u);
  // Flushing empties the batch, so a second flush makes no calls.
  batch.Flush(device);
  EXPECT_EQ(device.calls.size(), 3u);  // nothing left to draw
}

TEST_F(DrawTest, CameraWorldAndScreenRoundTrip) {
  camera->transform()->localPosition = {12.5f, -40, -10};
  camera->orthographicSize = 4;  // 180 px / 8 units = 22.5 px per unit
  camera->rect = Rect{0.25f, 0, 0.5f, 1};
  // The viewport spans x 80 to 240 of the 320 pixels, with its middle at 160. It keeps the full
  // height, so the scale stays at 22.5.
  Vector3 centre = camera->WorldToScreenPoint({12.5f, -40, 0});
  EXPECT_FLOAT_EQ(centre.x, 160);
  EXPECT_FLOAT_EQ(centre.y, 90);
  Vector3 upRight = camera->WorldToScreenPoint({13.5f, -39, 0});
  EXPECT_FLOAT_EQ(upRight.x, 160 + 22.5f);
  EXPECT_FLOAT_EQ(upRight.y, 90 - 22.5f);  // world up is screen up
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{12.5f, -40, 0}, Vector3{-3.25f, 7.75f, 2}}) {
    Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // Depth passes through both mappings unchanged and is compared exactly, while x and y are
    // scaled and may round.
    EXPECT_EQ(back.z, p.z);
  }
  // Half the height in units at 16 pixels each: 720 / 2 / 16 = 22.5. A zoom of 2 halves it to
  // 11.25.
  EXPECT_FLOAT_EQ(Camera::OrthographicSizeFor(720), 22.5f);
  EXPECT_FLOAT_EQ(Camera::OrthographicSizeFor(720, 2), 11.25f);
}

TEST_F(DrawTest, ConfinedCameraKeepsItsViewShakeIncludedInsideTheRectangle) {
  // 320x180 at 16 px a unit: the view is 20 x 11.25 units.
  camera->confine = Rect{0, -30, 40, 30};
  // The view's centre must stay half a view from each edge: x in 10...30 and y in
  // -24.375...-5.625. In the last case y is raised from -40 to -24.375, while the shake still
  // moves x to 20.25.
  struct Case {
    Vector2 position, shake, centre;
  } cases[] = {
      {{20, -15}, {0, 0}, {20, -15}},            // well inside: untouched
      {{3, -15}, {0, 0}, {10, -15}},             // past the left edge
      {{38, -1}, {0, 0}, {30, -5.625f}},         // past the right and top edges
      {{10, -20}, {-0.3f, 0.2f}, {10, -19.8f}},  // shake at the left edge: only its inward part
      {{20, -40}, {0.25f, 0}, {20.25f, -24.375f}},
  };
  for (const Case& c : cases) {
    camera->transform()->localPosition = {c.position.x, c.position.y, -10};
    camera->shakeOffset = c.shake;
    const ViewMapping view = camera->Mapping();
    EXPECT_NEAR(view.center.x, c.centre.x, 1e-4) << c.position.x << ", " << c.position.y;
    EXPECT_NEAR(view.center.y, c.centre.y, 1e-4) << c.position.x << ", " << c.position.y;
    const Rect seen = view.WorldView();
    EXPECT_GE(seen.x, -1e-4f);
    EXPECT_LE(seen.x + seen.w, 40 + 1e-4f);
    EXPECT_GE(seen.y, -30 - 1e-4f);
  }
  // A rectangle narrower than the view: the view is centred on it.
  EXPECT_EQ(Camera::Confine({3, 7}, {10, 5}, Rect{0, 0, 12, 40}), (Vector2{6, 7}));
}

TEST_F(DrawTest, BackdropCameraDrawsBelowTheMainCamera) {
  AddSolid("red", 16, 16, kRed);
  AddSolid("blue", 16, 16, kBlue);
  SpriteAtlas::Build(*device);
  GameObject* backObject = GameObject::Create("Backdrop Camera");
  Camera* back = backObject->AddComponent<Camera>();
  back->orthographicSize = camera->orthographicSize;
  // The lower depth makes this camera draw before the main one.
  back->depth = -1;
  back->backgroundColor = Color::Rgba8(0, 255, 0);
  back->cullingMask = SortingLayers::Mask("Background");
  // A clear by the main camera would wipe out what the backdrop camera has just drawn.
  camera->clearBackground = false;
  // The two masks are complements, so each sprite is drawn by exactly one of the cameras.
  camera->cullingMask = ~SortingLayers::Mask("Background");
  // Order 50 against -50 would put the sky on top if both were sorted together, so the last check
  // proves that camera depth comes first.
  SpriteRenderer* sky = AddSprite("blue", {0, 0, 0}, 50);
  sky->SetSortingLayerName("Background");
  AddSprite("red", {2, 0, 0}, -50);
  Image img = DrawFrame();
  EXPECT_EQ(PixelAtWorld(img, {0, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld(img, {2, 0}), kRed);
  // No sprite lies here, so the backdrop camera's green clear shows through.
  EXPECT_EQ(PixelAtWorld(img, {-5, 3}), kGreen);
  EXPECT_EQ(Camera::main(), camera);
  // Moved over the sky, the red sprite still wins: the main camera draws after.
  AddSprite("red", {0, 0, 0}, -50);
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), kRed);
}

TEST_F(DrawTest, MaterialTintsAndFlashWhitens) {
  AddSolid("grey", 16, 16, Rgba8{200, 100, 50, 255});
  SpriteAtlas::Build(*device);
  SpriteRenderer* r = AddSprite("grey", {0, 0, 0});
  r->material().color = Color{1, 0, 1, 1};
  // The tint multiplies each channel, so green drops from 100 to 0 and the others stay.
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), (Rgba8{200, 0, 50, 255}));
  r->material().SetFloat("flash", 1);
  EXPECT_EQ(PixelAtWorld(DrawFrame(), {0, 0}), (Rgba8{255, 255, 255, 255}));
  r->material().SetFloat("flash", 0.5f);
  Rgba8 half = PixelAtWorld(DrawFrame(), {0, 0});
  // The flash mixes the tinted colour with white: red (200 + 255) / 2 = 227.5 and green (0 + 255)
  // / 2 = 127.5. Flashing before tinting would leave green at 0.
  EXPECT_NEAR(half.r, 227, 3);
  EXPECT_NEAR(half.g, 128, 3);
}

}  // namespace
}  // namespace dr
