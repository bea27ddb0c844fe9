// Where the head-up display puts its controls on laptop-sized and
// phone-sized screens, sideways and upright: thumb-sized, in the corners a
// thumb rests in, apart from each other, and answering real touches.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "hud/HudTemplates.h"
#include "support/SourcePaths.h"

namespace {

using dr::Rect;
using dr::Vector2;

struct Screen {
  int w, h;
};

class HudLayoutTest : public HudTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud = HudTemplates::CreateHud();
    for (dr::GameObject* root : {hud.root, manager->gameObject()})
      root->GetComponent<dr::ui::Canvas>()->SetScreenSize({GetParam().w, GetParam().h});
    Frame();  // the canvases fit themselves to the screen's shape
    dr::ui::EventSystem::Get().UpdateLayouts();
    canvas = hud.root->GetComponent<dr::ui::Canvas>();
  }
  /// The object's rectangle in canvas units.
  static Rect Units(dr::GameObject* go) {
    return go->GetComponent<dr::ui::RectTransform>()->rect();
  }
  static Rect Units(dr::Component* c) { return Units(c->gameObject()); }
  static Rect Pixels(dr::Component* c) {
    return c->GetComponent<dr::ui::RectTransform>()->screenRect();
  }

  HudParts hud;
  dr::ui::Canvas* canvas = nullptr;
};

TEST_P(HudLayoutTest, ControlsSitWhereThumbsRest) {
  const Vector2 size = canvas->size();
  const bool tall = GetParam().h > GetParam().w;
  if (tall) {
    // Upright: 720 units across the short side, the rows laid out taller.
    ASSERT_NEAR(size.x, 720, 0.01f);
  } else {
    // The whole 1280 × 720 layout is on screen: the shorter side keeps its
    // reference length, the longer one gains room.
    ASSERT_GE(size.x, 1280 - 0.01f);
    ASSERT_GE(size.y, 720 - 0.01f);
    ASSERT_TRUE(std::abs(size.x - 1280) < 0.01f || std::abs(size.y - 720) < 0.01f) << size.x;
  }
  const Rect stick = Units(hud.stick), fly = Units(hud.fly), drill = Units(hud.drill);
  const Rect base = Units(hud.stick->background.Get());

  for (const auto& [name, r] : {std::pair{"Fly", fly}, std::pair{"Drill", drill}}) {
    EXPECT_GE(r.w, 120) << name;
    EXPECT_GE(r.h, 120) << name;
    EXPECT_GT(r.Center().x, size.x * (tall ? 1.f / 2 : 2.f / 3)) << name << " is on the right";
    EXPECT_GT(r.Center().y, size.y / 2) << name << " is in the lower half";
    // Within a thumb's sweep from the bottom-right corner.
    EXPECT_LT((r.Center() - size).Magnitude(), 380) << name;
  }
  EXPECT_GE(base.w, 240) << "a stick a thumb can steer";
  EXPECT_LT(stick.Center().x, size.x / 3);
  EXPECT_GT(stick.Center().y, size.y / 2);
  EXPECT_LT((stick.Center() - Vector2{0, size.y}).Magnitude(), 320);

  // Clear of the screen's edges (rounded corners, the system's gesture bars)
  // and of each other.
  const std::vector<std::pair<std::string, Rect>> parts = {
      {"Stick", stick},
      {"Fly", fly},
      {"Drill", drill},
      {"Menu", Units(hud.menu)},
      {"RewardSlot", Units(hud.rewardSlot)},
      {"Stats", Units(hud.spaceText->transform()->parent()->gameObject())}};
  for (size_t i = 0; i < parts.size(); ++i) {
    const Rect& r = parts[i].second;
    EXPECT_GE(r.x, 16) << parts[i].first;
    EXPECT_GE(r.y, 16) << parts[i].first;
    EXPECT_LE(r.x + r.w, size.x - 16) << parts[i].first;
    EXPECT_LE(r.y + r.h, size.y - 16) << parts[i].first;
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(r.Overlaps(parts[j].second)) << parts[i].first << " and " << parts[j].first;
  }
  const float gap = drill.x - (fly.x + fly.w);
  EXPECT_GE(gap, 24) << "a fat thumb on one hold button does not touch the other";
}

TEST_P(HudLayoutTest, TwoThumbsDriveAndFlyAtOnce) {
  int flyPresses = 0, flyReleases = 0, drillPresses = 0;
  hud.fly->onPress.AddListener([&] { ++flyPresses; });
  hud.fly->onRelease.AddListener([&] { ++flyReleases; });
  hud.drill->onPress.AddListener([&] { ++drillPresses; });

  const Rect base = Pixels(hud.stick->background.Get());
  const Vector2 steer{base.x + base.w * 0.95f, base.y + base.h / 2};  // hard right
  const Vector2 flyAt = Pixels(hud.fly).Center();
  dr::Input::NewFrame();
  dr::Input::PointerDown(0, steer);
  dr::Input::PointerDown(1, flyAt);
  dr::Engine::Get().Frame(kDt);
  EXPECT_GT(hud.stick->Horizontal(), 0.8f);
  EXPECT_NEAR(hud.stick->Vertical(), 0, 0.05f);
  EXPECT_EQ(flyPresses, 1);
  EXPECT_EQ(drillPresses, 0);

  dr::Input::NewFrame();
  dr::Input::PointerUp(1, flyAt);
  dr::Engine::Get().Frame(kDt);
  EXPECT_EQ(flyReleases, 1);
  EXPECT_TRUE(hud.stick->held()) << "the other thumb still steers";

  // A touch in the gap between the hold buttons presses neither.
  const Rect drill = Pixels(hud.drill), fly = Pixels(hud.fly);
  const Vector2 between{(fly.x + fly.w + drill.x) / 2, drill.y + drill.h / 2};
  dr::Input::NewFrame();
  dr::Input::PointerDown(2, between);
  dr::Engine::Get().Frame(kDt);
  EXPECT_EQ(flyPresses, 1);
  EXPECT_EQ(drillPresses, 0);
  dr::Input::NewFrame();
  dr::Input::PointerUp(2, between);
  dr::Input::PointerDown(3, drill.Center());
  dr::Engine::Get().Frame(kDt);
  EXPECT_EQ(drillPresses, 1);
}

TEST_P(HudLayoutTest, NothingIsDrawnInTheRigsLane) {
  const CameraSettings camera = CameraSettings::Load(dr::test::ContentFile("view/camera.json"));
  const Rect lane = HudTemplates::RigLane(canvas->size(), camera);
  // The lane holds the middle row and a cell above and below it.
  const float row = canvas->size().y / camera.RowsFor(canvas->size().y / canvas->size().x);
  EXPECT_LE(lane.y, canvas->size().y / 2 - 1.5f * row);
  EXPECT_GE(lane.y + lane.h, canvas->size().y / 2 + 1.5f * row);
  EXPECT_EQ(lane.w, canvas->size().x);
  int seen = 0;
  for (dr::ui::Graphic* g : hud.root->GetComponentsInChildren<dr::ui::Graphic>()) {
    if (g->color.a <= 0) continue;  // a touch area, drawn as nothing
    ++seen;
    const Rect r = Units(g);
    EXPECT_FALSE(r.Overlaps(lane)) << g->gameObject()->name << " at y " << r.y << " … " << r.y + r.h
                                   << " covers the lane " << lane.y << " … " << lane.y + lane.h;
  }
  EXPECT_GT(seen, 20) << "the HUD's pictures and labels were looked at";
}

TEST_F(HudTest, AResizedWindowKeepsTheWholeLayoutOnScreen) {
  HudParts hud = HudTemplates::CreateHud();
  auto* canvas = hud.root->GetComponent<dr::ui::Canvas>();
  struct Case {
    dr::Vector2Int screen;
    Vector2 units;
  };
  for (const Case c : {Case{{1280, 720}, {1280, 720}}, Case{{1024, 768}, {1280, 960}},
                       Case{{2400, 1080}, {1600, 720}}, Case{{720, 1280}, {720, 1280}},
                       Case{{1920, 1080}, {1280, 720}}}) {
    canvas->SetScreenSize(c.screen);
    Frame();
    EXPECT_NEAR(canvas->size().x, c.units.x, 0.01f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->size().y, c.units.y, 0.01f) << c.screen.x << "x" << c.screen.y;
  }
  // A screen shown after the resize lays out for the new shape at once.
  hud.root->SetActive(false);
  canvas->SetScreenSize({1024, 768});
  hud.root->SetActive(true);
  EXPECT_NEAR(canvas->size().x, 1280, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768},
                                           Screen{900, 700}, Screen{1080, 2400}, Screen{720, 1280}),
                         [](const auto& screen) {
                           return std::to_string(screen.param.w) + "x" +
                                  std::to_string(screen.param.h);
                         });

}  // namespace
