// The screen builders: where they place things, what they name them, which of
// them take pointers, and how they fall back when art is missing.
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace dr::test {
namespace {

using ui::Spot;
using ui::TextStyle;
using ui::UiBuilder;

class UiBuilderTest : public UiTest {
 protected:
  void SetUp() override {
    // Must come first: the base SetUp resets the sprite atlas and would wipe sprites registered
    // before it.
    UiTest::SetUp();
    // A sliced panel and a plain icon, as the game's art registers them.
    SpriteAtlas::Add("panel", Image(48, 48, Rgba8{200, 200, 200, 255}), {0.5f, 0.5f}, 16.f,
                     {14, 14, 14, 14});
    // Registered without a border, unlike the panel, so pictures of it come out Simple instead of
    // Sliced.
    SpriteAtlas::Add("icon", Image(16, 16, Rgba8{10, 200, 10, 255}));
    // At the default 1280x720 the scale is 1, so the tests can use canvas coordinates directly as
    // tap positions.
    canvas_ = MakeCanvas();
  }
  Transform* Root() { return canvas_->transform(); }
  ui::Canvas* canvas_ = nullptr;
};

TEST_F(UiBuilderTest, PlacesChildrenAtAnchorOffsetAndSizeOrFillsWithInsets) {
  // The anchor doubles as the pivot, so the offset is measured from the canvas's top-right corner
  // to the box's own: the right edge lands at 1280 - 24 = 1256.
  GameObject* corner = UiBuilder::Child("Corner", Root(), Spot::At({1, 0}, {-24, 24}, {150, 96}));
  GameObject* inset = UiBuilder::Child("Inset", corner->transform(), Spot::Fill(8, 4, 8, 4));
  canvas_->UpdateLayout();

  const Rect c = corner->GetComponent<ui::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(c.x, 1280 - 24 - 150);  // the pivot sits at the anchor: top-right
  EXPECT_FLOAT_EQ(c.y, 24);
  EXPECT_FLOAT_EQ(c.w, 150);
  EXPECT_FLOAT_EQ(c.h, 96);
  const Rect i = inset->GetComponent<ui::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(i.x, c.x + 8);
  EXPECT_FLOAT_EQ(i.y, c.y + 4);
  // Fill takes insets as left, top, right, bottom and resolves against the parent box, not the
  // canvas: 8 off each side and 4 off top and bottom leave 134x88.
  EXPECT_FLOAT_EQ(i.w, 150 - 16);
  EXPECT_FLOAT_EQ(i.h, 96 - 8);
  EXPECT_EQ(corner->transform()->parent(), Root());
  EXPECT_EQ(GameObject::Find("Inset"), inset);
}

TEST_F(UiBuilderTest, LabelsCarryTheirStyleAndLetClicksThrough) {
  int clicks = 0;
  UiBuilder::MakeButton("Buy", Root(), Spot::At({0.5f, 0.5f}, {0, 0}, {200, 80}),
                        {.sprite = "panel"}, "购买", [&] { ++clicks; });
  const TextStyle style{30, Color{1, 0.5f, 0, 1}, ui::TextAnchor::UpperLeft, true};
  // Same spot as the button and created after it, so the label covers the whole face. The click
  // gets through only because the label is no raycast target.
  ui::Text* over = UiBuilder::Label("Price", Root(), Spot::At({0.5f, 0.5f}, {0, 0}, {200, 80}),
                                    "100 能量", style);

  EXPECT_EQ(over->text(), "100 能量");
  EXPECT_EQ(over->fontSize(), 30);
  EXPECT_EQ(over->color, style.color);
  EXPECT_EQ(over->alignment(), ui::TextAnchor::UpperLeft);
  EXPECT_TRUE(over->wrap());
  EXPECT_FALSE(over->raycastTarget);
  Tap({640, 360});  // on the label, which lies over the button
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiBuilderTest, AButtonHasAFaceACaptionChildAndItsAction) {
  int clicks = 0;
  // Only the caption size is named in its style, so the rest keeps its defaults.
  const ui::ButtonLook look{.sprite = "panel",
                            .fallback = Color{0, 1, 0, 1},
                            .caption = {.size = 22},
                            .captionSpot = Spot::Fill(10, 6, 10, 6)};
  ui::Button* button = UiBuilder::MakeButton(
      "Sell", Root(), Spot::At({0, 0}, {100, 100}, {200, 80}), look, "出售", [&] { ++clicks; });
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->gameObject()->name, "Sell");
  auto* face = button->gameObject()->GetComponent<ui::Image>();
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->raycastTarget);
  // The type follows from the sprite: "panel" was registered with a border of 14 on each side.
  EXPECT_EQ(face->type, ui::ImageType::Sliced);

  ui::Text* caption = UiBuilder::Caption(button);
  ASSERT_NE(caption, nullptr);
  // The caption child is named after its button with "Text" appended.
  EXPECT_EQ(caption->gameObject()->name, "SellText");
  EXPECT_EQ(caption->text(), "出售");
  EXPECT_EQ(caption->fontSize(), 22);
  canvas_->UpdateLayout();
  const Rect r = caption->gameObject()->GetComponent<ui::RectTransform>()->rect();
  // The caption fills the button less the insets: 100 + 10 = 110 for x and 200 - 10 - 10 = 180 for
  // the width.
  EXPECT_FLOAT_EQ(r.x, 110);  // the look's insets
  EXPECT_FLOAT_EQ(r.w, 180);

  // The button spans x 100 to 300 and y 100 to 180, so this hits its centre and the next tap
  // misses it.
  Tap({200, 140});
  Tap({50, 50});  // beside it
  EXPECT_EQ(clicks, 1);
  // A null button is accepted and gives a null caption, so callers may pass on a failed lookup.
  EXPECT_EQ(UiBuilder::Caption(nullptr), nullptr);
}

TEST_F(UiBuilderTest, APanelKeepsTapsFromWhatLiesUnderIt) {
  int clicks = 0;
  UiBuilder::MakeButton("Under", Root(), Spot::At({0.5f, 0.5f}, {0, 0}, {200, 80}), {}, "",
                        [&] { ++clicks; });
  // Creation order matters: the panel comes after the button and therefore lies over it. Fill
  // without insets covers the whole canvas, including the tapped centre.
  UiBuilder::Panel("Window", Root(), Spot::Fill(), "panel", {});
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiBuilderTest, PicturesSliceBorderedArtAndFallBackToATintedBox) {
  // The two colours differ so that the colour check reveals which path was taken: found art gets
  // the tint, missing art the fallback.
  const Color tint{0.5f, 0.5f, 1, 1}, fallback{0.2f, 0.3f, 0.4f, 1};
  const struct {
    const char* sprite;
    bool found;
    ui::ImageType type;
    Color color;
  } cases[] = {
      {"panel", true, ui::ImageType::Sliced, tint},
      {"icon", true, ui::ImageType::Simple, tint},
      {"no_such_art", false, ui::ImageType::Simple, fallback},
      {"", false, ui::ImageType::Simple, fallback},
  };
  for (const auto& c : cases) {
    ui::Image* image = UiBuilder::Picture("Pic", Root(), Spot::At({0, 0}, {}, {32, 32}), c.sprite,
                                          false, tint, fallback);
    // Missing art is no error: the image is still created, with a null sprite.
    EXPECT_EQ(image->sprite != nullptr, c.found) << c.sprite;
    EXPECT_EQ(image->type, c.type) << c.sprite;
    EXPECT_EQ(image->color, c.color) << c.sprite;
    EXPECT_FALSE(image->raycastTarget) << c.sprite;
  }
  // The flag before the colours decides whether the picture takes pointers; the table above passes
  // false throughout.
  EXPECT_TRUE(UiBuilder::Picture("Tap", Root(), Spot::Fill(), "icon", true)->raycastTarget);
}

}  // namespace
}  // namespace dr::test
