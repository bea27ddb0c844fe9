// A scroll view over a list of buttons: clipping, dragging, the mouse wheel
// and the press that turns into a scroll.
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace dr::test {
namespace {

class ScrollView : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    GameObject* viewport = Box("Viewport", canvas, {0, 0}, {100, 100}, {400, 300});
    viewport->AddComponent<ui::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
    scroll = viewport->AddComponent<ui::ScrollRect>();
    GameObject* content = Box("Content", viewport, {0, 0}, {}, {400, 0});
    content->AddComponent<ui::VerticalLayoutGroup>()->fitHeight = true;
    scroll->content = content->GetComponent<ui::RectTransform>();
    for (int i = 0; i < 10; ++i) {
      ui::Button* row =
          Widget<ui::Button>("Row" + std::to_string(i), content, {0, 0}, {}, {400, 100});
      row->onClick.AddListener([this, i] { clicked.push_back(i); });
      row->onRelease.AddListener([this] { ++releases; });
    }
    canvas->UpdateLayout();
  }
  ui::Canvas* canvas = nullptr;
  ui::ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
  int releases = 0;
};

TEST_F(ScrollView, ClipsDrawingAndHits) {
  EXPECT_EQ(scroll->maxScrollOffset(), 700);
  Tap({200, 450});  // row 3 lies below the viewport's bottom edge
  Tap({200, 150});
  EXPECT_EQ(clicked, std::vector<int>{0});

  RecordingDevice device;
  canvas->DrawScreen(device);
  auto quads = device.Flat();
  ASSERT_EQ(quads.size(), 11u);
  EXPECT_FALSE(quads[0].clip.has_value());  // the viewport's own backdrop
  for (size_t i = 1; i < quads.size(); ++i) EXPECT_EQ(quads[i].clip, (Rect{100, 100, 400, 300}));
  EXPECT_FALSE(device.clipChanges.back().has_value());  // clip lifted at the end
}

TEST_F(ScrollView, DragStartedOnAButtonScrollsInsteadOfClicking) {
  Down({200, 250});  // on row 1
  Move({200, 245});  // under the threshold: still a press
  EXPECT_EQ(releases, 0);
  Move({200, 150});
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(scroll->scrollOffset(), 100);
  Up({200, 150});
  EXPECT_TRUE(clicked.empty());

  Down({200, 150});
  Move({200, 390});  // pulling down past the top stops at the top
  Up({200, 390});
  EXPECT_EQ(scroll->scrollOffset(), 0);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollView, ScrollByAndWheelClampAtTheBottom) {
  scroll->ScrollBy(10000);
  EXPECT_EQ(scroll->scrollOffset(), 700);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), 0);
  Tap({200, 350});  // the last row now fills the viewport's bottom
  EXPECT_EQ(clicked, std::vector<int>{9});
  scroll->Wheel(1);
  EXPECT_EQ(scroll->scrollOffset(), 660);

  // A list rebuilt shorter pulls the offset back into range.
  for (int i = 3; i < 10; ++i)
    canvas->transform()
        ->Find("Viewport/Content/Row" + std::to_string(i))
        ->gameObject()
        ->SetActive(false);
  canvas->UpdateLayout();
  EXPECT_EQ(scroll->scrollOffset(), 0);
}

TEST_F(ScrollView, TheThumbShowsTheShareInViewAndFollowsTheOffset) {
  GameObject* bar = Box("Bar", scroll->gameObject(), {1, 0}, {-3, 0}, {6, 300});
  auto* thumb = bar->AddComponent<ui::Image>();
  thumb->color = {1, 1, 1, 0.7f};
  auto* rt = bar->GetComponent<ui::RectTransform>();
  scroll->scrollbar = rt;
  struct Case {
    const char* what;
    float offset;  // scrolled by, from the top
    int rows;      // shown rows of 100 units in the 300-unit viewport
    float top, height, alpha;
  } cases[] = {
      {"at the top: 3 of 10 rows in view", 0, 10, 100, 90, 0.7f},
      {"half way", 350, 10, 205, 90, 0.7f},
      {"at the bottom", 700, 10, 310, 90, 0.7f},
      {"a short list that fits shows none", 0, 3, 100, 300, 0},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 10; ++i)
      canvas->transform()
          ->Find("Viewport/Content/Row" + std::to_string(i))
          ->gameObject()
          ->SetActive(i < c.rows);
    canvas->UpdateLayout();
    scroll->ScrollBy(c.offset - scroll->scrollOffset());
    canvas->UpdateLayout();
    EXPECT_NEAR(rt->rect().y, c.top, 0.01) << c.what;
    EXPECT_NEAR(rt->rect().h, c.height, 0.01) << c.what;
    EXPECT_NEAR(thumb->color.a, c.alpha, 1e-6) << c.what;
  }
}

TEST_F(ScrollView, WheelTurnsTheListUnderTheMouseOnly) {
  auto wheel = [&](Vector2 at, float notches) {
    InputFrame([&] { Input::AddWheel(at, notches); });
  };
  wheel({200, 250}, -2);  // over a row: pulled towards the player, the list moves up
  EXPECT_EQ(scroll->scrollOffset(), 80);
  wheel({200, 250}, 1);
  EXPECT_EQ(scroll->scrollOffset(), 40);
  wheel({700, 250}, -3);  // beside the list
  EXPECT_EQ(scroll->scrollOffset(), 40);
  Frame();  // a frame without turning leaves it
  EXPECT_EQ(scroll->scrollOffset(), 40);

  // A dialog's backdrop over the list takes the wheel with everything else.
  GameObject* backdrop = Box("Backdrop", canvas, {0, 0}, {0, 0}, {1280, 720});
  backdrop->AddComponent<ui::Image>();
  canvas->UpdateLayout();
  wheel({200, 250}, -3);
  EXPECT_EQ(scroll->scrollOffset(), 40);
}

}  // namespace
}  // namespace dr::test
