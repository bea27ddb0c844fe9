// Pointer routing: hit order, clicks, hold controls, capture with several
// fingers, sticks, and the queries scripts use.
#include "UiTestSupport.h"
#include "engine/script/UiState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace dr::test {
namespace {

using ui::Button;
using ui::Joystick;

// Tallies of the three button events. Tests compare presses with releases to prove that a press
// ends once, whether by lifting, leaving or hiding.
struct Counts {
  int clicks = 0, presses = 0, releases = 0;
};
// The listeners hold the raw pointer, so the counter must outlive the button. The static list
// keeps it for the whole run, and since the list holds unique_ptrs, a counter stays at its address
// when the vector grows. A new call returns a fresh counter at zero.
Counts* Watch(Button* b) {
  static std::vector<std::unique_ptr<Counts>> keep;
  keep.push_back(std::make_unique<Counts>());
  Counts* c = keep.back().get();
  b->onClick.AddListener([c] { ++c->clicks; });
  b->onPress.AddListener([c] { ++c->presses; });
  b->onRelease.AddListener([c] { ++c->releases; });
  return c;
}

class ClickRouting : public UiTest {};

// Hit order decides who gets the tap. The dialog comes after Buy under the same canvas, so its
// half-transparent backdrop lies over it and ends the search even though the backdrop has no
// listener. Ok sits 20 above the bottom edge and is 40 high, so it spans y 660 to 700 and its
// centre is (640, 680).
TEST_F(ClickRouting, DialogOnTopBlocksTheButtonBeneath) {
  ui::Canvas* canvas = MakeCanvas();
  Button* under = Widget<Button>("Buy", canvas, {.5f, .5f}, {}, {200, 80});
  GameObject* dialog = Box("Dialog", canvas, {0, 0}, {}, {0, 0});
  // The box was made with zero size. Stretching it over the canvas is what makes the backdrop
  // cover Buy.
  dialog->GetComponent<ui::RectTransform>()->Stretch();
  dialog->AddComponent<ui::Image>()->color = {0, 0, 0, 0.5f};  // the backdrop takes the hits
  Button* ok = Widget<Button>("Ok", dialog, {.5f, 1}, {0, -20}, {100, 40});
  Counts* u = Watch(under);
  Counts* o = Watch(ok);

  Tap({640, 360});
  EXPECT_EQ(u->clicks, 0);
  EXPECT_EQ(u->presses, 0);
  Tap({640, 680});
  EXPECT_EQ(o->clicks, 1);

  // A hidden dialog takes no hits, so the very same tap now reaches the button beneath.
  dialog->SetActive(false);
  Tap({640, 360});
  EXPECT_EQ(u->clicks, 1);
}

// Both buttons share one rect and the locked one is the later sibling, so it is on top. Being
// locked stops its events but not its hit: the tap must not fall through to the button beneath.
TEST_F(ClickRouting, NonInteractableButtonSwallowsTheClick) {
  ui::Canvas* canvas = MakeCanvas();
  Button* under = Widget<Button>("Under", canvas, {.5f, .5f}, {}, {200, 80});
  Button* locked = Widget<Button>("Continue", canvas, {.5f, .5f}, {}, {200, 80});
  locked->SetInteractable(false);
  Counts* u = Watch(under);
  Counts* l = Watch(locked);
  Tap({640, 360});
  EXPECT_EQ(l->clicks + l->presses, 0);
  EXPECT_EQ(u->clicks + u->presses, 0);
  EXPECT_EQ(locked->GetComponent<ui::Image>()->tint(), locked->colors.disabled);

  locked->SetInteractable(true);
  Tap({640, 360});
  EXPECT_EQ(l->clicks, 1);
}

// A covers 50 to 150 on both axes, B covers x 350 to 450 at the same height. A click needs the
// press to stay on its button: once the pointer slides off A, coming back before lifting does not
// restore the click.
TEST_F(ClickRouting, ClickIsDownAndUpOnTheSameButton) {
  struct Case {
    const char* name;
    Vector2 down;
    std::optional<Vector2> via;
    Vector2 up;
    int clicksA, clicksB;
  } cases[] = {
      {"tap on A", {100, 100}, {}, {105, 102}, 1, 0},
      {"down on A, up on B", {100, 100}, {}, {400, 100}, 0, 0},
      {"slide off A and back", {100, 100}, Vector2{400, 100}, {100, 100}, 0, 0},
      {"down on nothing, up on A", {800, 600}, {}, {100, 100}, 0, 0},
  };
  for (const Case& c : cases) {
    // The cases put A and B at the same places, so each one starts from a reset engine with its
    // own canvas and new counters.
    Engine::Get().Reset();
    ui::Canvas* canvas = MakeCanvas();
    Counts* a = Watch(Widget<Button>("A", canvas, {0, 0}, {50, 50}, {100, 100}));
    Counts* b = Watch(Widget<Button>("B", canvas, {0, 0}, {350, 50}, {100, 100}));
    Down(c.down);
    if (c.via) Move(*c.via);
    Move(c.up);
    Up(c.up);
    EXPECT_EQ(a->clicks, c.clicksA) << c.name;
    EXPECT_EQ(b->clicks, c.clicksB) << c.name;
    // This also holds when nothing was pressed: pressing empty space and lifting over A gives 0
    // and 0.
    EXPECT_EQ(a->presses, a->releases) << c.name << ": every press is released";
  }
}

// A hold control must not stay pressed once the finger can no longer be holding it. Three ways out
// are tried, and each may fire onRelease just once; only lifting over the button adds a click.
TEST_F(ClickRouting, HoldControlReleasesOnLeaveHideAndUp) {
  ui::Canvas* canvas = MakeCanvas();
  Button* dig = Widget<Button>("Dig", canvas, {1, 1}, {-50, -50}, {120, 120});
  Counts* d = Watch(dig);
  // The button's centre: its right and bottom edges lie 50 inside 1280 x 720, at 1230 and 670, and
  // half of its 120 units comes off each.
  Vector2 on{1170, 610};

  Down(on);
  EXPECT_TRUE(dig->pressed());
  EXPECT_EQ(d->presses, 1);
  EXPECT_EQ(dig->GetComponent<ui::Image>()->tint(), dig->colors.pressed);
  Frame();  // held over frames without events stays held
  EXPECT_TRUE(dig->pressed());
  Move({600, 300});
  EXPECT_FALSE(dig->pressed());
  // The release came with the move off the button. The lift that follows, outside the button, has
  // nothing left to release.
  EXPECT_EQ(d->releases, 1);
  Up({600, 300});

  Down(on);
  // Hiding releases at once, without waiting for a pointer event. The count therefore reaches 2
  // here, and the later lift must leave it there.
  dig->gameObject()->SetActive(false);
  EXPECT_EQ(d->releases, 2);
  Up(on);
  EXPECT_EQ(d->releases, 2);
  EXPECT_EQ(d->clicks, 0);

  // After being shown again the button works normally: the tap adds the third press and release,
  // and the first click.
  dig->gameObject()->SetActive(true);
  Tap(on);
  EXPECT_EQ(d->presses, 3);
  EXPECT_EQ(d->releases, 3);
  EXPECT_EQ(d->clicks, 1);
}

// The two buttons cover the same spot, so canvas order alone picks the winner. Changing
// sortingOrder between taps must take effect on the next tap.
TEST_F(ClickRouting, HigherSortingOrderAndLaterCanvasAreOnTop) {
  ui::Canvas* low = MakeCanvas({1280, 720}, "Low");
  ui::Canvas* high = MakeCanvas({1280, 720}, "High");
  low->sortingOrder = 5;
  Counts* l = Watch(Widget<Button>("L", low, {.5f, .5f}, {}, {100, 100}));
  Counts* h = Watch(Widget<Button>("H", high, {.5f, .5f}, {}, {100, 100}));
  Tap({640, 360});
  EXPECT_EQ(l->clicks, 1);  // sorting order 5 beats 0
  low->sortingOrder = 0;
  Tap({640, 360});
  EXPECT_EQ(h->clicks, 1);  // same order: the later canvas
}

// Places a stick and a button too far apart for one finger to touch both, so each test can tell by
// position which pointer drives which widget.
class MultiTouch : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::Canvas* canvas = MakeCanvas();
    // Stick bottom-left (centre 150, 570, radius 100), dig button bottom-right.
    stick = Widget<Joystick>("Stick", canvas, {0, 1}, {50, -50}, {200, 200});
    // The background's rect sets the stick's centre and reach. With its own 200 unit rect, moving
    // 100 units from the centre is full deflection.
    stick->background = stick->GetComponent<ui::RectTransform>();
    dig = Widget<Button>("Dig", canvas, {1, 1}, {-50, -50}, {120, 120});
    counts = Watch(dig);
  }
  Joystick* stick = nullptr;
  Button* dig = nullptr;
  Counts* counts = nullptr;
};

TEST_F(MultiTouch, StickAndHeldButtonAtTheSameTime) {
  // Both fingers land in the same input frame, so neither may take the place of the other.
  InputFrame([] {
    Input::PointerDown(1, {150, 570});
    Input::PointerDown(2, {1170, 610});
  });
  Move({250, 570}, 1);
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);
  EXPECT_TRUE(dig->pressed());

  // Each finger stays with its widget: the stick finger crossing the button
  // does not press it, the button finger crossing the stick does not steer it.
  InputFrame([] {
    Input::PointerMove(1, {1170, 610});
    Input::PointerMove(2, {150, 470});
  });
  // Still the one press from the start, although the stick finger now lies over the button.
  EXPECT_EQ(counts->presses, 1);
  // Finger 1 is 1020 right of and 40 below the centre, which clamps to about 0.999 horizontally.
  // Had the button finger steered instead, straight above the centre, this would be 0.
  EXPECT_GT(stick->Horizontal(), 0.99f);  // still pulled far right, clamped
  EXPECT_LE(stick->Direction().Magnitude(), 1.0001f);
  EXPECT_FALSE(dig->pressed());  // the button finger left the button

  Up({1170, 610}, 1);
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_EQ(stick->Vertical(), 0);
}

// Pointer 0 goes through the same capture as a finger. Lifting it clicks the button and must leave
// the stick, held by pointer 1, at its deflection.
TEST_F(MultiTouch, MouseAndFingerTogether) {
  InputFrame([] {
    Input::PointerDown(0, {1170, 610});  // the mouse holds the button
    Input::PointerDown(1, {150, 570});
  });
  Move({150, 470}, 1);
  EXPECT_TRUE(dig->pressed());
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4);
  Up({1170, 610}, 0);
  EXPECT_EQ(counts->clicks, 1);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-4);
}

// The first pointer owns a widget until it lifts. The second finger's down, move and up on the
// stick would otherwise turn it down or reset it to zero.
TEST_F(MultiTouch, SecondFingerOnAHeldWidgetIsIgnored) {
  Down({150, 570}, 1);
  Move({250, 570}, 1);
  Down({150, 470}, 2);
  Move({150, 670}, 2);
  Up({150, 670}, 2);
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-4);  // still the first finger's
  Up({250, 570}, 1);
  EXPECT_EQ(stick->Horizontal(), 0);

  Vector2 on{1170, 610};
  Down(on, 1);
  Down(on, 2);
  // Lifting the finger that does not own the button neither releases nor clicks it. Both wait for
  // finger 1, and the two touches count as one press.
  Up(on, 2);
  EXPECT_TRUE(dig->pressed());
  EXPECT_EQ(counts->clicks, 0);
  Up(on, 1);
  EXPECT_EQ(counts->clicks, 1);
  EXPECT_EQ(counts->presses, 1);
}

class Sticks : public UiTest {};

// The stick spans 100 to 300 on both axes, so its centre is (200, 200) and its radius 100. Far
// diagonal: the offset (800, -800) is cut to length 1, giving 0.70711 on each axis, not 1 and 1.
TEST_F(Sticks, AxesClampToTheUnitCircleAndResetOnRelease) {
  ui::Canvas* canvas = MakeCanvas();
  Joystick* stick = Widget<Joystick>("Stick", canvas, {0, 0}, {100, 100}, {200, 200});
  stick->background = stick->GetComponent<ui::RectTransform>();
  auto* knob =
      Box("Knob", stick->gameObject(), {.5f, .5f}, {}, {60, 60})->GetComponent<ui::RectTransform>();
  stick->handle = knob;
  // Offsets shorter than this share of the radius read as zero: (10, 5) has length 0.112. Larger
  // ones are not rescaled, so half way out still reads 0.5.
  stick->deadZone = 0.2f;
  struct Case {
    Vector2 to;
    float h, v;
  } cases[] = {
      {{250, 200}, 0.5f, 0},               // half way right
      {{200, 150}, 0, 0.5f},               // up is positive although canvas y grows down
      {{900, 200}, 1, 0},                  // far right clamps
      {{200, 900}, 0, -1},                 // far down clamps
      {{1000, -600}, 0.70711f, 0.70711f},  // far diagonal: on the circle
      {{210, 205}, 0, 0},                  // inside the dead zone
  };
  for (const Case& c : cases) {
    Down({200, 200});
    Move(c.to);
    EXPECT_NEAR(stick->Horizontal(), c.h, 1e-4) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(stick->Vertical(), c.v, 1e-4) << c.to.x << "," << c.to.y;
    EXPECT_LE(stick->Direction().Magnitude(), 1.0001f);
    Up(c.to);
    EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
    EXPECT_EQ(knob->anchoredPosition, (Vector2{0, 0}));
  }
  Down({200, 200});
  Move({300, 200});
  EXPECT_EQ(knob->anchoredPosition, (Vector2{100, 0}));  // the knob travels a radius
  // The pointer is still down here, so hiding alone has to reset the stick.
  stick->gameObject()->SetActive(false);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));

  stick->gameObject()->SetActive(true);
  // Simulated deflection is clamped like a touch: (3, 4) has length 5 and becomes (0.6, 0.8).
  stick->SimulateDeflect(3, 4);
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4);
  stick->SimulateDeflect(0, 0);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

// The area covers x 1000 to 1600 and y 320 to 720 in canvas units. Pointer events are in window
// pixels, hence the factor 1.5 on each position sent.
TEST_F(Sticks, FloatingBaseFollowsTheTouchAndReturns) {
  ui::Canvas* canvas = MakeCanvas({2400, 1080});  // canvas 1600x720, 1.5 px per unit
  GameObject* area = Box("PlaceArea", canvas, {1, 1}, {0, 0}, {600, 400});
  // A fully transparent image still takes hits, so the area catches the touch without being seen.
  area->AddComponent<ui::Image>()->color = Color::Clear();
  auto* stick = area->AddComponent<Joystick>();
  stick->mode = Joystick::Mode::Floating;
  auto* base = Box("Base", area, {.5f, .5f}, {}, {100, 100})->GetComponent<ui::RectTransform>();
  stick->background = base;
  canvas->UpdateLayout();
  Vector2 rest = base->anchoredPosition;

  Vector2 touch{1100, 450};  // canvas units
  Down(touch * 1.5f);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));  // the touch point is the new centre
  // The touch moves the base's position; its rect shows that only after a layout pass.
  canvas->UpdateLayout();
  EXPECT_NEAR(base->rect().Center().x, touch.x, 1e-3);
  EXPECT_NEAR(base->rect().Center().y, touch.y, 1e-3);
  Move((touch + Vector2{-25, 0}) * 1.5f);
  // The base is 100 wide, so its radius is 50 canvas units and 25 to the left is half. Dividing
  // the 37.5 window pixels by 50 would give -0.75.
  EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4);
  Up((touch + Vector2{-25, 0}) * 1.5f);
  EXPECT_EQ(base->anchoredPosition, rest);
  EXPECT_EQ(stick->Direction(), (Vector2{0, 0}));
}

class ScriptQueries : public UiTest {};

// Name lookup for clicking skips hidden and locked buttons and prefers the topmost of equal names.
// Hiding the upper Ok therefore uncovers the lower one.
TEST_F(ScriptQueries, FindButtonTopmostShownInteractable) {
  ui::Canvas* canvas = MakeCanvas();
  Button* first = Widget<Button>("Ok", canvas, {0, 0}, {}, {10, 10});
  Button* second = Widget<Button>("Ok", canvas, {0, 0}, {20, 0}, {10, 10});
  Widget<Button>("Locked", canvas, {0, 0}, {40, 0}, {10, 10})->SetInteractable(false);
  Button* hidden = Widget<Button>("Hidden", canvas, {0, 0}, {60, 0}, {10, 10});
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(ui::EventSystem::FindButton("Ok"), second);  // the later sibling is on top
  second->gameObject()->SetActive(false);
  EXPECT_EQ(ui::EventSystem::FindButton("Ok"), first);
  EXPECT_EQ(ui::EventSystem::FindButton("Locked"), nullptr);
  EXPECT_EQ(ui::EventSystem::FindButton("Hidden"), nullptr);
  EXPECT_FALSE(hidden->SimulateClick());

  std::vector<std::string> names;
  for (Button* b : ui::EventSystem::ShownButtons()) names.push_back(b->gameObject()->name);
  // One Ok is left: the other is hidden, as is Hidden, and Locked is not interactable.
  EXPECT_EQ(names, std::vector<std::string>{"Ok"});
  // FindShown asks only for visibility, so it finds the locked button that FindButton passes over.
  EXPECT_EQ(ui::EventSystem::FindShown<Button>("Locked")->gameObject()->name, "Locked");
}

// Later siblings are drawn on top and so come first. The inactive label is left out.
TEST_F(ScriptQueries, ShownLabelsTopmostFirst) {
  ui::Canvas* canvas = MakeCanvas();
  Box("Depth", canvas, {0, 0}, {}, {100, 30})->AddComponent<ui::Text>()->SetText("-12");
  GameObject* panel = Box("Panel", canvas, {0, 0}, {}, {100, 30});
  panel->AddComponent<ui::Text>()->SetText("基本属性");
  GameObject* gone = Box("Gone", canvas, {0, 0}, {}, {100, 30});
  gone->AddComponent<ui::Text>()->SetText("x");
  gone->SetActive(false);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ui::EventSystem::ShownLabels(), (Pairs{{"Panel", "基本属性"}, {"Depth", "-12"}}));
}

TEST_F(ScriptQueries, RepeatedLabelNamesGetTheirParentAndAnIndex) {
  ui::Canvas* canvas = MakeCanvas();
  Box("Title", canvas, {0, 0}, {}, {100, 30})->AddComponent<ui::Text>()->SetText("装备");
  GameObject* lines = Box("DetailLines", canvas, {0, 0}, {}, {100, 90});
  const char* texts[] = {"飞行:3", "移动:2", "油耗:0.35", "矿仓:10"};
  for (const char* t : texts)
    Box("Line", lines, {0, 0}, {}, {100, 20})->AddComponent<ui::Text>()->SetText(t);
  lines->transform()->GetChild(1)->gameObject()->SetActive(false);  // not counted
  GameObject* other = Box("Other", canvas, {0, 0}, {}, {100, 30});
  Box("Line", other, {0, 0}, {}, {100, 20})->AddComponent<ui::Text>()->SetText("外");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Two runs follow each other. First come all shown labels under their plain names, topmost
  // first. Then the repeated names come again with their parent, in sibling order. An index is
  // added only where one parent has several, and it counts shown lines: the third child is #1
  // because the second is hidden. Title is unique and appears once.
  EXPECT_EQ(UiState::LabelEntries(), (Pairs{{"Line", "外"},
                                            {"Line", "矿仓:10"},
                                            {"Line", "油耗:0.35"},
                                            {"Line", "飞行:3"},
                                            {"Title", "装备"},
                                            {"DetailLines/Line#0", "飞行:3"},
                                            {"DetailLines/Line#1", "油耗:0.35"},
                                            {"DetailLines/Line#2", "矿仓:10"},
                                            {"Other/Line", "外"}}));
}

// A simulated press is not tied to a pointer, so a frame without input keeps it. SimulateRelease
// returns false when nothing is held, and ends a press without a click.
TEST_F(ScriptQueries, SimulatedPressHoldsUntilReleaseOrHide) {
  ui::Canvas* canvas = MakeCanvas();
  Button* fly = Widget<Button>("Fly", canvas, {0, 0}, {}, {10, 10});
  Counts* c = Watch(fly);
  EXPECT_TRUE(fly->SimulatePress());
  Frame();
  EXPECT_TRUE(fly->pressed());
  EXPECT_TRUE(fly->SimulateRelease());
  EXPECT_FALSE(fly->SimulateRelease());
  EXPECT_TRUE(fly->SimulatePress());
  fly->gameObject()->SetActive(false);
  EXPECT_EQ(c->releases, 2);
  EXPECT_EQ(c->clicks, 0);
  fly->gameObject()->SetActive(true);
  EXPECT_TRUE(fly->SimulateClick());
  EXPECT_EQ(c->clicks, 1);
  // Two simulated presses plus the one that SimulateClick makes on its way to the click.
  EXPECT_EQ(c->presses, 3);
}

}  // namespace
}  // namespace dr::test
