// What the canvas hands the device: text textures kept across frames, image
// draw modes, hierarchy order.
#include "UiTestSupport.h"
#include "engine/ui/Text.h"

namespace dr::test {
namespace {

using ui::Text;
using ui::TextAnchor;

// Registers its own recording device and counting rasterizer with Graphics. The test framework
// builds a new fixture for each test, so the counts start at zero and the numbers checked are
// totals since SetUp, not counts per frame.
class Drawing : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Graphics::SetDevice(&device);
    Graphics::SetText(&raster);
  }
  RecordingDevice device;
  CountingRasterizer raster;
};

// The rasterizer count is followed as a running total: 30 for the first frame, 31 after one new
// text, 32 after one new font size, and 62 after the window grows and all 30 labels are redone.
TEST_F(Drawing, UnchangedLabelsAreNotRasterizedAgain) {
  ui::Canvas* canvas = MakeCanvas();
  std::vector<Text*> labels;
  for (int i = 0; i < 30; ++i) {
    Text* t = Box("Label" + std::to_string(i), canvas, {0, 0}, {0, i * 20.f}, {200, 20})
                  ->AddComponent<Text>();
    t->SetText("深度 " + std::to_string(i));
    labels.push_back(t);
  }
  canvas->DrawScreen(device);
  EXPECT_EQ(raster.calls, 30);
  EXPECT_EQ(device.created, 30);

  // The display writes every label every frame.
  for (int frame = 0; frame < 3; ++frame) {
    // Writing a string equal to the one already held must not invalidate the texture, which is why
    // both totals are still 30 after three more frames.
    for (int i = 0; i < 30; ++i) labels[i]->SetText("深度 " + std::to_string(i));
    canvas->DrawScreen(device);
  }
  EXPECT_EQ(raster.calls, 30);
  EXPECT_EQ(device.created, 30);

  labels[3]->SetText("深度 -17");
  canvas->DrawScreen(device);
  EXPECT_EQ(raster.calls, 31);

  // Drops the calls recorded by earlier frames, so the 30 quads read below belong to one draw
  // only.
  device.Forget();
  labels[4]->color = {0, 1, 0, 1};  // a colour is a tint, not a new texture
  canvas->DrawScreen(device);
  EXPECT_EQ(raster.calls, 31);
  auto quads = device.Flat();
  ASSERT_EQ(quads.size(), 30u);
  // Labels are siblings drawn in creation order, one quad call each, so call 4 belongs to
  // labels[4].
  EXPECT_EQ(quads[4].quads[0].color, (Color{0, 1, 0, 1}));

  labels[5]->SetFontSize(30);
  canvas->DrawScreen(device);
  EXPECT_EQ(raster.calls, 32);

  // A bigger window means more pixels per letter: every label is redone once.
  device.size = {2400, 1080};
  // The scale becomes 1.5 (1080 / 720, the smaller of the two ratios). The first draw redoes all
  // 30 labels, 32 + 30 = 62, and the second must add none.
  canvas->DrawScreen(device);
  canvas->DrawScreen(device);
  EXPECT_EQ(raster.calls, 62);
  EXPECT_EQ(device.textures.size(), 30u);  // old textures were freed, not leaked
  // Six bytes are two characters here, as each takes three bytes in UTF-8. Cutting at another
  // length could split a character.
  EXPECT_EQ(raster.seen.back().substr(0, 6), "深度");
}

// The 20 x 20 text leaves 80 px spare across and 20 px spare down in the 100 x 40 box. Upper left
// uses none of it, the middle adds half (100 + 40, 100 + 10), and lower right adds all of it (180,
// 120).
TEST_F(Drawing, TextSitsInItsRectByAlignment) {
  ui::Canvas* canvas = MakeCanvas();
  Text* t = Box("Label", canvas, {0, 0}, {100, 100}, {100, 40})->AddComponent<Text>();
  t->SetText("ab");
  t->SetFontSize(20);  // 20 x 20 pixels of fake glyphs
  struct Case {
    TextAnchor anchor;
    Vector2 at;
  } cases[] = {
      {TextAnchor::UpperLeft, {100, 100}},
      {TextAnchor::MiddleCenter, {140, 110}},
      {TextAnchor::LowerRight, {180, 120}},
  };
  for (const Case& c : cases) {
    t->SetAlignment(c.anchor);
    device.Forget();
    canvas->DrawScreen(device);
    auto drawn = device.Flat();
    ASSERT_EQ(drawn.size(), 1u);
    const Quad& q = drawn[0].quads[0];
    EXPECT_EQ(q.dst, (Rect{c.at.x, c.at.y, 20, 20})) << static_cast<int>(c.anchor);
  }
  // An empty string must give no draw call at all, not a quad of zero size.
  t->SetText("");
  device.Forget();
  canvas->DrawScreen(device);
  EXPECT_TRUE(device.calls.empty());
}

// A line of 100 px holds ten ASCII or five CJK characters. "hello world" needs 110 px, so it
// breaks at the space, while "world foo" fits in 90. Six wide characters need 120 px; if the sixth
// is a closing mark, the fifth moves down with it and leaves four on the first line.
TEST_F(Drawing, WrapBreaksAtSpacesAndBetweenWideCharactersButNotBeforeAClosingMark) {
  ui::Canvas* canvas = MakeCanvas();
  Text* t = Box("Info", canvas, {0, 0}, {}, {100, 200})->AddComponent<Text>();
  t->SetFontSize(20);  // ASCII 10 px, CJK 20 px per character
  t->SetWrap(true);
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"hello world foo", {"hello", "world foo"}},
      {"一二三四五六七八", {"一二三四五", "六七八"}},
      {"矿车基本属性\n耐久", {"矿车基本属", "性", "耐久"}},  // 120 px do not fit; \n breaks too
      {"abcdefghijkl", {"abcdefghij", "kl"}},                // no space: cut where it overflows
      // A closing mark does not start a line: the character before it comes along.
      {"一二三四五！", {"一二三四", "五！"}},
      {"一二三四五，六七", {"一二三四", "五，六七"}},
      {"一二三四五六！", {"一二三四五", "六！"}},
      {"abcdefghij！", {"abcdefghij", "！"}},  // a narrow character is not pulled along
  };
  for (const Case& c : cases) {
    // The rasterizer notes each wrapped line as a separate entry, so the list is emptied to hold
    // just this case's lines.
    raster.seen.clear();
    t->SetText(c.text);
    canvas->DrawScreen(device);
    EXPECT_EQ(raster.seen, c.lines) << c.text;
    // The texture is as tall as its lines stacked at 20 px each, so the three-line case gives 60.
    EXPECT_EQ(t->textureSize().y, 20 * static_cast<int>(c.lines.size())) << c.text;
  }
}

// The 30 x 30 sprite with borders of 10 splits into nine cells of 10 x 10, which keeps the source
// rectangles below easy to check.
class ImageModes : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    sprite.texture = 7;
    sprite.rect = {0, 0, 30, 30};
    sprite.border = {10, 10, 10, 10};
  }
  // Climbs from the image to the root object, which must carry the Canvas, and draws that whole
  // canvas. The result therefore holds the quads of every visible graphic on it, not just those of
  // the image passed in.
  std::vector<RecordingDevice::Call> DrawOne(ui::Image* image, Vector2Int screen = {1280, 720}) {
    device.size = screen;
    device.Forget();
    image->gameObject()->transform()->root()->gameObject()->GetComponent<ui::Canvas>()->DrawScreen(
        device);
    return device.Flat();
  }
  RecordingDevice device;
  Sprite sprite;
};

TEST_F(ImageModes, NoSpriteIsASolidBox) {
  ui::Canvas* canvas = MakeCanvas();
  auto* image = Box("Cover", canvas, {0, 0}, {10, 20}, {30, 40})->AddComponent<ui::Image>();
  image->color = {0, 0, 0, 0.5f};
  auto quads = DrawOne(image);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].quads[0].dst, (Rect{10, 20, 30, 40}));
  EXPECT_EQ(quads[0].quads[0].color, (Color{0, 0, 0, 0.5f}));

  image->color = Color::Clear();  // invisible blockers draw nothing
  EXPECT_TRUE(DrawOne(image).empty());
}

// The nine quads come row by row, so 0 is the top left corner, 4 the middle and 8 the bottom right
// corner. The middle takes what the borders leave: 200 - 20 = 180 by 100 - 20 = 80.
TEST_F(ImageModes, SlicedKeepsCornersAndStretchesTheMiddle) {
  ui::Canvas* canvas = MakeCanvas();
  auto* image = Box("Panel", canvas, {0, 0}, {0, 0}, {200, 100})->AddComponent<ui::Image>();
  image->sprite = &sprite;
  image->type = ui::ImageType::Sliced;
  auto quads = DrawOne(image);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].texture, 7u);
  EXPECT_EQ(quads[0].quads[0].src, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(quads[0].quads[0].dst, (Rect{0, 0, 10, 10}));
  EXPECT_EQ(quads[4].quads[0].src, (Rect{10, 10, 10, 10}));
  EXPECT_EQ(quads[4].quads[0].dst, (Rect{10, 10, 180, 80}));
  EXPECT_EQ(quads[8].quads[0].dst, (Rect{190, 90, 10, 10}));

  // Corners scale with the canvas, not with the box.
  quads = DrawOne(image, {2400, 1080});
  // At scale 1.5 a border of 10 becomes 15 and the box becomes 300 x 150, so the last corner
  // starts at 300 - 15 = 285 and 150 - 15 = 135.
  EXPECT_EQ(quads[0].quads[0].dst, (Rect{0, 0, 15, 15}));
  EXPECT_EQ(quads[8].quads[0].dst, (Rect{285, 135, 15, 15}));

  // A box narrower than two corners shares its width between them.
  image->GetComponent<ui::RectTransform>()->sizeDelta = {12, 100};
  // Two corners would need 20 of the 12 units, so each gets 6. With the middle column gone, quad 1
  // is the top right corner. Its height stays 10 because the box is still tall enough.
  quads = DrawOne(image);
  EXPECT_EQ(quads[0].quads[0].dst.w, 6);
  EXPECT_EQ(quads[1].quads[0].dst, (Rect{6, 0, 6, 10}));  // the empty middle column is skipped
}

// Filling crops the source together with the target: a quarter of 200 is 50 on screen and a
// quarter of 30 is 7.5 in the sprite, so the art is cut off and not squeezed.
TEST_F(ImageModes, FilledAndPreserveAspect) {
  ui::Canvas* canvas = MakeCanvas();
  auto* bar = Box("LifeBar", canvas, {0, 0}, {0, 0}, {200, 20})->AddComponent<ui::Image>();
  bar->sprite = &sprite;
  bar->type = ui::ImageType::Filled;
  bar->fillAmount = 0.25f;
  auto quads = DrawOne(bar);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].quads[0].dst, (Rect{0, 0, 50, 20}));
  EXPECT_EQ(quads[0].quads[0].src, (Rect{0, 0, 7.5f, 30}));
  // An amount above 1 is clamped to a full bar, not stretched past the box.
  bar->fillAmount = 3;
  EXPECT_EQ(DrawOne(bar)[0].quads[0].dst.w, 200);

  Sprite wide = sprite;
  wide.rect = {0, 0, 30, 10};
  auto* icon = Box("Icon", canvas, {0, 0}, {0, 100}, {90, 90})->AddComponent<ui::Image>();
  icon->sprite = &wide;
  icon->preserveAspect = true;
  // A 30 x 10 sprite in a 90 x 90 box becomes 90 x 30. The 60 units left over are split above and
  // below, so it starts at 100 + 30 = 130. The bar is drawn on the same canvas, so the icon's quad
  // is the last one.
  quads = DrawOne(icon);
  EXPECT_EQ(quads.back().quads[0].dst, (Rect{0, 130, 90, 30}));
}

// Drawing goes depth first: A, then its child A1, then the sibling B. Each has one pure colour, so
// checking a single channel identifies the quad.
TEST_F(ImageModes, LaterSiblingsDrawOverEarlierAndChildrenOverParents) {
  ui::Canvas* canvas = MakeCanvas();
  GameObject* a = Box("A", canvas, {0, 0}, {}, {10, 10});
  a->AddComponent<ui::Image>()->color = {1, 0, 0, 1};
  Box("A1", a, {0, 0}, {}, {10, 10})->AddComponent<ui::Image>()->color = {0, 1, 0, 1};
  Box("B", canvas, {0, 0}, {}, {10, 10})->AddComponent<ui::Image>()->color = {0, 0, 1, 1};
  auto quads = DrawOne(a->GetComponent<ui::Image>());
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].quads[0].color.r, 1);
  EXPECT_EQ(quads[1].quads[0].color.g, 1);
  EXPECT_EQ(quads[2].quads[0].color.b, 1);
}

}  // namespace
}  // namespace dr::test
