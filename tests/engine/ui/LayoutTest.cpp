// Rect transforms, canvas scaling and the layout containers.
#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WorldAnchor.h"

namespace dr::test {
namespace {

using ui::RectTransform;

// Compares with a small tolerance, because scaled and anchored positions are float results. The
// text names the case, which matters where one test checks many rects.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.w, want.w, 1e-3) << what;
  EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

class CanvasLayout : public UiTest {};

// The reference size is 1280 x 720. Match 1 follows the height, 1080 / 720 = 1.5; match 0 follows
// the width, 2400 / 1280 = 1.875. At 1920 x 1080 both ratios are 1.5, so a blend gives the same.
TEST_F(CanvasLayout, ScaleFactorFollowsTheWindow) {
  struct Case {
    Vector2Int screen;
    float match;
    float scale;
  } cases[] = {
      {{1280, 720}, 1, 1},        {{2400, 1080}, 1, 1.5f}, {{2400, 1080}, 0, 1.875f},
      {{1920, 1080}, 0.5f, 1.5f}, {{640, 360}, 1, 0.5f},
  };
  ui::Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    canvas->SetScreenSize(c.screen);
    // Set after the screen size on purpose or not, the factor read next must already reflect it,
    // without a layout pass between.
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
  }
  canvas->matchWidthOrHeight = 1;
  canvas->SetScreenSize({2400, 1080});
  // Canvas units are window pixels divided by the factor: 2400 / 1.5 = 1600 and 1080 / 1.5 = 720.
  EXPECT_EQ(canvas->size(), (Vector2{1600, 720}));
  EXPECT_EQ(canvas->ScreenToCanvas({1200, 540}), (Vector2{800, 360}));
}

// With equal anchors, sizeDelta is the size itself; with anchors apart it is added to the span
// between them. The top band is 1280 - 40 = 1240 wide and, with its pivot in the middle, starts at
// 20. Bottom-right puts the pivot corner 20 inside the edges: 1280 - 20 - 200 = 1060.
TEST_F(CanvasLayout, AnchorsAndPivotsAtTwoWindowSizes) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect at1280, at2400;  // canvas units; the 2400x1080 canvas is 1600x720
  } cases[] = {
      {"top-left",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {10, 20, 100, 50},
       {10, 20, 100, 50}},
      {"bottom-right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-20, -20},
       {200, 100},
       {1060, 600, 200, 100},
       {1380, 600, 200, 100}},
      {"centre",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {300, 200},
       {490, 260, 300, 200},
       {650, 260, 300, 200}},
      {"top band",
       {0, 0},
       {1, 0},
       {.5f, 0},
       {0, 0},
       {-40, 60},
       {20, 0, 1240, 60},
       {20, 0, 1560, 60}},
      {"right middle",
       {1, .5f},
       {1, .5f},
       {1, .5f},
       {0, 10},
       {100, 100},
       {1180, 320, 100, 100},
       {1500, 320, 100, 100}},
  };
  ui::Canvas* canvas = MakeCanvas();
  for (const Case& c : cases) {
    auto* rt = RectTransform::Ensure(GameObject::Create(c.name, canvas->transform()));
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.pos;
    rt->sizeDelta = c.sizeDelta;
  }
  // The same objects are laid out at both sizes, so the second round also shows that nothing of
  // the first layout sticks.
  for (auto [screen, second] :
       {std::pair{Vector2Int{1280, 720}, false}, {Vector2Int{2400, 1080}, true}}) {
    canvas->SetScreenSize(screen);
    canvas->UpdateLayout();
    for (const Case& c : cases) {
      // Looks the object up by its case name, so names in the table must be unique.
      auto* rt = canvas->transform()->Find(c.name)->gameObject()->GetComponent<RectTransform>();
      const Rect& want = second ? c.at2400 : c.at1280;
      ExpectRect(rt->rect(), want, std::string(c.name) + (second ? " @2400" : " @1280"));
      // Pixels per canvas unit at this window size; screenRect is the canvas rect times this.
      float k = second ? 1.5f : 1.f;
      ExpectRect(rt->screenRect(), {want.x * k, want.y * k, want.w * k, want.h * k},
                 std::string(c.name) + " in pixels");
    }
  }
}

// The insets run left, top, right, bottom: 1600 - 10 - 30 = 1560 wide and 720 - 20 - 40 = 660
// high.
TEST_F(CanvasLayout, StretchInsetsAndNestedScale) {
  ui::Canvas* canvas = MakeCanvas({2400, 1080});
  auto* inset = RectTransform::Ensure(GameObject::Create("inset", canvas->transform()));
  inset->Stretch(10, 20, 30, 40);
  GameObject* panel = Box("panel", canvas, {.5f, .5f}, {0, 0}, {400, 300});
  panel->transform()->localScale = {0.5f, 0.5f, 1};
  GameObject* child = Box("child", panel, {0, 0}, {20, 10}, {100, 50});
  canvas->UpdateLayout();
  ExpectRect(inset->rect(), {10, 20, 1560, 660}, "inset");
  // The panel shrinks around its centre; its child shrinks with it.
  ExpectRect(panel->GetComponent<RectTransform>()->rect(), {700, 285, 200, 150}, "panel");
  // Both offset and size of the child are halved by the panel's scale: 700 + 20 / 2 = 710 and 285
  // + 10 / 2 = 290. localSize stays in unscaled units.
  ExpectRect(child->GetComponent<RectTransform>()->rect(), {710, 290, 50, 25}, "child");
  EXPECT_EQ(child->GetComponent<RectTransform>()->localSize(), (Vector2{100, 50}));
}

// The scale is the room on the tightest side over the panel's extent from its pivot. Centred: (480
// - 16) / 664 = 0.6988. Set 26 lower, the centre is at 266, leaving 206 down to the margin for a
// half height of 332, so 0.6205. At the corner: (853.3 - 8 - 20) / 1000 = 0.8253.
TEST_F(CanvasLayout, ShrinkToFitKeepsAPanelInsideWhereverItStands) {
  // A 1280 x 720 window on a canvas of 1280 / 1.5 units (an interface scale
  // of 150 %): 853.3 x 480 units, margin 8.
  struct Case {
    const char* name;
    Vector2 anchor, pos, size;
    float scale;
  } cases[] = {
      {"small enough stays whole", {.5f, .5f}, {0, 0}, {400, 300}, 1},
      {"too tall, centred", {.5f, .5f}, {0, 0}, {600, 664}, 0.6988f},
      {"too tall and set lower: the bottom side limits", {.5f, .5f}, {0, 26}, {600, 664}, 0.6205f},
      {"too wide at the top-left corner", {0, 0}, {20, 20}, {1000, 100}, 0.8253f},
  };
  ui::Canvas* canvas = MakeCanvas();
  canvas->referenceResolution = Vector2{1280, 720} / 1.5f;
  RectTransform::Ensure(canvas->gameObject())->Stretch();
  for (const Case& c : cases) {
    GameObject* panel = Box(c.name, canvas, c.anchor, c.pos, c.size);
    auto* fit = panel->AddComponent<ui::ShrinkToFit>();
    // One pass before Fit gives the new panel its rect and the canvas its size; the pass after it
    // brings the changed scale into the rect checked below.
    canvas->UpdateLayout();
    fit->Fit();
    canvas->UpdateLayout();
    EXPECT_NEAR(panel->transform()->localScale.x, c.scale, 1e-3) << c.name;
    const Rect r = panel->GetComponent<RectTransform>()->rect();
    const Vector2 room = canvas->size();
    // The limiting side ends up right on the margin, so the comparison needs slack for float
    // rounding.
    EXPECT_TRUE(r.x >= 8 - 1e-3 && r.y >= 8 - 1e-3 && r.x + r.w <= room.x - 8 + 1e-3 &&
                r.y + r.h <= room.y - 8 + 1e-3)
        << c.name << " leaves the canvas";
    panel->SetActive(false);
  }
}

// The box under the hidden one is itself active. It must still be missing from the list, because a
// hidden parent hides its whole subtree.
TEST_F(CanvasLayout, HiddenSubtreesAreNotListed) {
  ui::Canvas* canvas = MakeCanvas();
  GameObject* shown = Box("shown", canvas, {0, 0}, {}, {10, 10});
  GameObject* hidden = Box("hidden", canvas, {0, 0}, {}, {10, 10});
  shown->AddComponent<ui::Image>();
  hidden->AddComponent<ui::Image>();
  Box("under", hidden, {0, 0}, {}, {10, 10})->AddComponent<ui::Image>();
  hidden->SetActive(false);
  canvas->UpdateLayout();
  ASSERT_EQ(canvas->graphics().size(), 1u);
  EXPECT_EQ(canvas->graphics()[0]->gameObject(), shown);
}

// World y grows upwards and canvas y downwards, so the offset of one unit up lowers the expected
// y. The bar's place is worked out in the layout pass, which is why one follows each change of
// window or target.
TEST_F(CanvasLayout, WorldAnchorFollowsItsTargetThroughTheCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform()->localPosition = {10, 5, -10};
  GameObject* monster = GameObject::Create("Monster");
  monster->transform()->localPosition = {12, 5, 0};

  ui::Canvas* canvas = MakeCanvas();
  GameObject* bar = Box("LifeBar", canvas, {.5f, .5f}, {}, {100, 20});
  auto* anchor = bar->AddComponent<ui::WorldAnchor>();
  anchor->target = monster;
  anchor->offset = {0, 1};  // one unit above the monster
  canvas->UpdateLayout();
  // 16 px per unit at 1280x720: 2 units right, 1 up of the view's centre.
  Rect r = bar->GetComponent<RectTransform>()->rect();
  EXPECT_NEAR(r.Center().x, 640 + 32, 1e-3);
  EXPECT_NEAR(r.Center().y, 360 - 16, 1e-3);

  canvas->SetScreenSize({2400, 1080});  // 24 px per unit, 1.5 px per canvas unit
  monster->transform()->localPosition = {8, 5, 0};
  canvas->UpdateLayout();
  r = bar->GetComponent<RectTransform>()->rect();
  // The monster is now 2 units left of the camera: 2 x 24 = 48 pixels off the window centre, then
  // divided by 1.5 to get canvas units.
  EXPECT_NEAR(r.Center().x, (1200 - 48) / 1.5f, 1e-3);
  EXPECT_NEAR(r.Center().y, (540 - 24) / 1.5f, 1e-3);
}

class LayoutGroups : public UiTest {};

// Rows start at the top padding and follow each other with the spacing between: 20, then 20 + 40 +
// 5 = 65, then 65 + 60 + 5 = 130. The inactive row of 99 takes neither height nor spacing. The
// width is 300 less 10 on each side, and the rows' own anchors and offsets have no effect.
TEST_F(LayoutGroups, VerticalStacksActiveChildren) {
  ui::Canvas* canvas = MakeCanvas();
  GameObject* list = Box("list", canvas, {0, 0}, {0, 0}, {300, 500});
  auto* group = list->AddComponent<ui::VerticalLayoutGroup>();
  group->padding = {10, 20, 10, 0};
  group->spacing = 5;
  group->fitHeight = true;
  std::vector<RectTransform*> rows;
  for (float h : {40.f, 99.f, 60.f, 30.f})
    rows.push_back(Box("row", list, {.5f, .5f}, {7, 7}, {50, h})->GetComponent<RectTransform>());
  rows[1]->gameObject()->SetActive(false);
  canvas->UpdateLayout();
  ExpectRect(rows[0]->rect(), {10, 20, 280, 40}, "row 0");
  ExpectRect(rows[2]->rect(), {10, 65, 280, 60}, "row 2");
  ExpectRect(rows[3]->rect(), {10, 130, 280, 30}, "row 3");
  // fitHeight shrinks the list from 500 to the end of its last row, 130 + 30, plus a bottom
  // padding of 0.
  EXPECT_NEAR(list->GetComponent<RectTransform>()->rect().h, 160, 1e-3);

  // Without width control the rows keep their width at the left padding.
  group->controlChildWidth = false;
  // The earlier pass stretched this row to 280, so its own width is set anew before the group
  // stops controlling it.
  rows[2]->sizeDelta.x = 50;
  canvas->UpdateLayout();
  ExpectRect(rows[2]->rect(), {10, 65, 50, 60}, "row 2 own width");
}

// Cells fill a row before starting the next: with three columns, index 4 is row 1, column 1, at
// (110, 60), and index 6 starts row 2 at y = 120. The cell size replaces the children's own size
// of 1 x 1.
TEST_F(LayoutGroups, GridFillsRowsByColumnCount) {
  ui::Canvas* canvas = MakeCanvas();
  GameObject* grid = Box("grid", canvas, {0, 0}, {0, 0}, {330, 10});
  auto* group = grid->AddComponent<ui::GridLayoutGroup>();
  group->cellSize = {100, 50};
  group->spacing = {10, 10};
  group->fitHeight = true;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i)
    cells.push_back(Box("cell", grid, {1, 1}, {}, {1, 1})->GetComponent<RectTransform>());
  canvas->UpdateLayout();
  // 330 wide fits three 100-unit cells with 10 between.
  ExpectRect(cells[4]->rect(), {110, 60, 100, 50}, "flexible cell 4");
  ExpectRect(cells[6]->rect(), {0, 120, 100, 50}, "flexible cell 6");
  // Three rows and the two gaps between them, 3 * 50 + 2 * 10, replace the grid's own height of
  // 10.
  EXPECT_NEAR(grid->GetComponent<RectTransform>()->rect().h, 170, 1e-3);

  group->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  group->constraintCount = 2;
  canvas->UpdateLayout();
  // Cell 3 tells the two modes apart: with three columns it would start the second row at x = 0.
  // Seven cells in two columns need four rows, the last one half full.
  ExpectRect(cells[3]->rect(), {110, 60, 100, 50}, "two columns cell 3");
  EXPECT_NEAR(grid->GetComponent<RectTransform>()->rect().h, 4 * 50 + 3 * 10, 1e-3);
}

}  // namespace
}  // namespace dr::test
