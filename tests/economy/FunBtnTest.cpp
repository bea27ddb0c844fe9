// The function button: which control shows, and the place marker's cell for
// each stick direction.
#include <gtest/gtest.h>

#include <cmath>

#include "common/SceneContext.h"
#include "economy/items/FunBtn.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Eight directions share the circle, so each sector reaches 22.5 degrees to either side. The
// squared length decides whether the marker shows: 0.7 on both axes gives 0.98 and shows, 0.89 on
// one gives 0.79 and hides.
TEST(FunBtnMarker, EachDirectionOwnsAFortyFiveDegreeSectorCentredOnIt) {
  struct Case {
    float h, v;
    int dx, dy;
    bool shown;
  } cases[] = {
      {1, 0, 1, 0, true},    // right
      {0, 1, 0, 1, true},    // up
      {-1, 0, -1, 0, true},  // left
      {0, -1, 0, -1, true},  // down
      {0.7f, 0.7f, 1, 1, true},
      {-0.7f, 0.7f, -1, 1, true},
      {-0.7f, -0.7f, -1, -1, true},
      {0.7f, -0.7f, 1, -1, true},
      // 20 degrees above right is still right; 25 degrees is up and right.
      {std::cos(0.349f), std::sin(0.349f), 1, 0, true},
      {std::cos(0.436f), std::sin(0.436f), 1, 1, true},
      {0.89f, 0, 0, 0, false},  // squared 0.79: too small, the marker hides
      {0, 0, 0, 0, false},
  };
  // A hidden marker must also report the offset 0, 0, so dx and dy are checked in those cases too.
  for (const Case& c : cases) {
    FunBtn::Offset o = FunBtn::NeighbourOf(c.h, c.v);
    EXPECT_EQ(o.shown, c.shown) << c.h << ", " << c.v;
    EXPECT_EQ(o.dx, c.dx) << c.h << ", " << c.v;
    EXPECT_EQ(o.dy, c.dy) << c.h << ", " << c.v;
  }
}

TEST(FunBtnControls, StartsInDigModeAndSwitchesBetweenTheTwo) {
  dr::Engine::Get().Reset();
  dr::GameObject* wa = dr::GameObject::Create("Drill");
  dr::GameObject* fang = dr::GameObject::Create("PlaceStick");
  dr::GameObject* marker = dr::GameObject::Create("PlaceMarker");
  dr::GameObject* host = dr::GameObject::Create("FunBtn");
  // The host stays inactive until its controls and marker are set, so activating it finds them in
  // place. The checks right after that run without a frame: dig mode and the registration in
  // SceneContext must come from the activation itself.
  host->SetActive(false);
  auto* fun = host->AddComponent<FunBtn>();
  fun->waBtn = wa;
  fun->fangBtn = fang;
  fun->item = marker;
  host->SetActive(true);
  EXPECT_TRUE(wa->activeSelf());
  EXPECT_FALSE(fang->activeSelf());
  EXPECT_EQ(SceneContext::Active().functionButton.Get(), fun);

  fun->SetButton(FunBtn::ShowButton::fang);
  EXPECT_FALSE(wa->activeSelf());
  EXPECT_TRUE(fang->activeSelf());
  fun->GetFangSpace();
  EXPECT_FALSE(marker->activeSelf()) << "no stick pushed: no marker";
  fun->SetButton(FunBtn::ShowButton::wa);
  EXPECT_TRUE(wa->activeSelf());
  EXPECT_FALSE(fang->activeSelf());
  // Reset removes the scene's objects, so fun must not be used after this. The context has to read
  // as null rather than keep the old pointer.
  dr::Engine::Get().Reset();
  EXPECT_EQ(SceneContext::Active().functionButton.Get(), nullptr);
}

}  // namespace
