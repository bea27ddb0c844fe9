// How large the head-up display is drawn in windows of every shape, and how
// it lays its rows out in one taller than wide.
#include <string>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiBuilder.h"
#include "hud/HudFit.h"
#include "hud/HudTemplates.h"
#include "support/SourcePaths.h"
#include "vehicle/CameraSettings.h"

namespace {

using dr::Rect;
using dr::Vector2;
using dr::Vector2Int;
using Layout = HudFit::Layout;

CameraSettings Camera() { return CameraSettings::Load(dr::test::ContentFile("view/camera.json")); }

TEST(HudFit, TheHudTakesTheShortSideAsFarAsItsLayoutFits) {
  const struct {
    Vector2Int screen;
    float uiScale;
    float scale;
    Layout layout;
  } cases[] = {
      // Landscape and square windows: the fit of every screen, as before.
      {{1280, 720}, 1, 1, Layout::Wide},
      {{2400, 1080}, 1, 1.5f, Layout::Wide},
      {{1024, 768}, 1, 0.8f, Layout::Wide},
      {{1200, 1200}, 1, 0.9375f, Layout::Wide},
      // Upright: 720 units across, 1.5 pixels a unit at 1080 x 2400 as sideways.
      {{1080, 2400}, 1, 1.5f, Layout::Tall},
      {{720, 1280}, 1, 1, Layout::Tall},
      // A smaller interface scale shrinks the HUD; a larger one stops where
      // the rows would run into each other or into the rig's lane.
      {{1280, 720}, 0.9f, 0.9f, Layout::Wide},
      {{1280, 720}, 1.5f, 1, Layout::Wide},
      {{2400, 1080}, 1.5f, 1.5f, Layout::Wide},
      {{1080, 2400}, 0.9f, 1.35f, Layout::Tall},
      {{1080, 2400}, 1.5f, 1.5f, Layout::Tall},
  };
  const CameraSettings camera = Camera();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " +
                 std::to_string(c.uiScale));
    const HudFit::Choice choice = HudFit::Choose(c.screen, c.uiScale, camera);
    EXPECT_NEAR(choice.scale, c.scale, 1e-3);
    EXPECT_EQ(choice.layout, c.layout);
  }
  // A window barely taller than wide has no room for the tall layout's rows
  // at the short side's scale: the HUD takes the larger of what either fits.
  const HudFit::Choice squat = HudFit::Choose({1000, 1100}, 1, camera);
  EXPECT_LT(squat.scale, 1000.f / 720);
  EXPECT_GE(squat.scale, 1000.f / 1280);
  EXPECT_TRUE(HudFit::Fits(Vector2{1000, 1100} / squat.scale, squat.layout, camera));
  // Labels have no layout to keep: the short side alone.
  EXPECT_NEAR(HudFit::Choose({1080, 2400}, 1, camera, false).scale, 1.5f, 1e-4);
  EXPECT_NEAR(HudFit::Choose({1280, 720}, 1.5f, camera, false).scale, 1.5f, 1e-4);
}

struct Part {
  std::string name;
  dr::GameObject* go;
};

class HudFitTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud = HudTemplates::CreateHud(nullptr, Camera());
    canvas = hud.root->GetComponent<dr::ui::Canvas>();
    // What the game adds to the HUD's rows, where it adds it: the equipment
    // and tasks buttons in the top row, the item and door buttons in the
    // bottom row, a base function button at the bottom centre.
    auto add = [this](const char* name, Vector2 anchor, Vector2 at, Vector2 size) {
      parts.push_back(
          {name, dr::ui::UiBuilder::Child(name, hud.root->transform(), anchor, at, size)});
    };
    add("OpenEquip", {1, 0}, {-516, 24}, {120, 96});
    add("OpenTasks", {1, 0}, {-190, 24}, {120, 96});
    add("OpenItems", {0, 1}, {296, -16}, {100, 96});
    add("OpenDoors", {0, 1}, {404, -16}, {100, 96});
    add("OpenStore", {0.5f, 1}, {0, -48}, {260, 104});
    parts.push_back({"Stats", hud.spaceText->transform()->parent()->gameObject()});
    parts.push_back({"Stick", hud.stick->gameObject()});
    parts.push_back({"Fly", hud.fly->gameObject()});
    parts.push_back({"Drill", hud.drill->gameObject()});
    parts.push_back({"Menu", hud.menu->gameObject()});
    parts.push_back({"RewardSlot", hud.rewardSlot});
  }
  void Show(Vector2Int screen) {
    canvas->SetScreenSize(screen);
    Frame();  // the fit, then the layout at the new size
    dr::ui::EventSystem::Get().UpdateLayouts();
  }
  static Rect Pixels(dr::GameObject* go) {
    return go->GetComponent<dr::ui::RectTransform>()->screenRect();
  }
  Rect Pixels(const std::string& name) const {
    for (const Part& p : parts)
      if (p.name == name) return Pixels(p.go);
    ADD_FAILURE() << "no part " << name;
    return {};
  }

  HudParts hud;
  dr::ui::Canvas* canvas = nullptr;
  std::vector<Part> parts;
};

TEST_F(HudFitTest, EveryRowFitsApartOnScreenAndClearOfTheRigsLane) {
  const CameraSettings camera = Camera();
  for (Vector2Int screen :
       {Vector2Int{1280, 720}, Vector2Int{2400, 1080}, Vector2Int{1080, 2400},
        Vector2Int{720, 1280}, Vector2Int{1200, 1200}, Vector2Int{1000, 1100}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    Show(screen);
    const float k = canvas->scaleFactor();
    const Rect lane = HudTemplates::RigLane(canvas->size(), camera);
    const Rect lanePixels{lane.x * k, lane.y * k, lane.w * k, lane.h * k};
    for (size_t i = 0; i < parts.size(); ++i) {
      const Rect r = Pixels(parts[i].go);
      EXPECT_GE(r.x, 0) << parts[i].name;
      EXPECT_GE(r.y, 0) << parts[i].name;
      EXPECT_LE(r.x + r.w, screen.x + 0.5f) << parts[i].name;
      EXPECT_LE(r.y + r.h, screen.y + 0.5f) << parts[i].name;
      // The stick's touch area reaches a little past its ring.
      if (parts[i].name != "Stick") {
        EXPECT_FALSE(r.Overlaps(lanePixels)) << parts[i].name << " is in the rig's lane";
      }
      for (size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(r.Overlaps(Pixels(parts[j].go))) << parts[i].name << " and " << parts[j].name;
    }
  }
}

TEST_F(HudFitTest, UprightTheControlsAreAsLargeAsThePhoneHeldSidewaysShowsThem) {
  Show({1280, 720});
  std::vector<std::pair<std::string, Rect>> wide;
  for (const Part& p : parts) wide.emplace_back(p.name, Pixels(p.go));
  struct Case {
    Vector2Int screen;
    float atLeast;  ///< of the size at 1280 x 720
  };
  // At least four fifths of the short side's share: 1080 / 720 at 1080 x 2400.
  for (const Case c : {Case{{1080, 2400}, 0.8f * 1080 / 720}, Case{{720, 1280}, 0.8f}}) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    Show(c.screen);
    EXPECT_EQ(hud.root->GetComponent<HudFit>()->current(), Layout::Tall);
    for (const auto& [name, before] : wide) {
      const Rect now = Pixels(name);
      EXPECT_GE(now.w, before.w * c.atLeast - 0.5f) << name;
      EXPECT_GE(now.h, before.h * c.atLeast - 0.5f) << name;
    }
  }
  // Turned back, every part is where it was.
  Show({1280, 720});
  for (const auto& [name, before] : wide) EXPECT_EQ(Pixels(name), before) << name;
}

}  // namespace
