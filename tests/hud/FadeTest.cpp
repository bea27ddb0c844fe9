// The screen fade: dark in 0.5 s, the first action, dark for 2 s, clear in
// 1 s, the second action; all on the game clock.
#include <vector>

#include "HudFixture.h"
#include "common/SceneContext.h"
#include "engine/ui/Image.h"

namespace {

// Starts fades with WaitTo, steps the game clock frame by frame, and compares the times at which
// the two actions run with the cover's alpha and active state. The actions record the clock or
// append to a list, so order and timing can be checked after the run. Other cases vary the
// conditions: a paused or slowed clock, overlapping fades, no cover, and an overlay destroyed
// midway.
class FadeTest : public HudTest {
 protected:
  dr::GameObject* cover() { return manager->planeTo.Get(); }
  // Needs a live cover with an Image, so the test that runs without a cover can't call it.
  float alpha() { return cover()->GetComponent<dr::ui::Image>()->color.a; }
  double now() { return dr::Time::timeAsDouble(); }
};

TEST_F(FadeTest, DarkensRunsTheFirstActionHoldsClearsThenRunsTheSecond) {
  ASSERT_NE(cover(), nullptr);
  EXPECT_FALSE(cover()->activeSelf());
  dr::Color before = cover()->GetComponent<dr::ui::Image>()->color;
  double first = -1, second = -1, opaqueAt = -1;
  bool darkAtFirst = false;
  manager->WaitTo(
      [&] {
        first = now();
        darkAtFirst = alpha() == 1;
      },
      [&] { second = now(); });
  EXPECT_TRUE(cover()->activeSelf()) << "shown at once";
  std::vector<float> alphas;
  for (int i = 0; i < 60 * 4; ++i) {
    Frame();
    if (opaqueAt < 0 && alpha() >= 1) opaqueAt = now();
    // The dark hold lasts from 0.5 s to 2.5 s; the window is narrower so that frame rounding at
    // either end can't fail the check.
    if (now() > 0.6 && now() < 2.45) {
      EXPECT_EQ(alpha(), 1) << "dark while the jump happens, t=" << now();
    }
    // One entry a frame makes the index a time: entry 180 is about 3.0 s, midway through the
    // clearing from 2.5 s to 3.5 s.
    if (second < 0) alphas.push_back(alpha());
  }
  EXPECT_NEAR(opaqueAt, 0.5, 2 * kDt);
  EXPECT_NEAR(first, 0.5, 2 * kDt);
  EXPECT_TRUE(darkAtFirst);
  EXPECT_NEAR(second, 3.5, 3 * kDt);
  EXPECT_FALSE(cover()->activeSelf()) << "hidden once clear";
  dr::Color after = cover()->GetComponent<dr::ui::Image>()->color;
  EXPECT_EQ(after.a, 0);
  EXPECT_EQ(after.r, before.r) << "only the alpha changes";
  // Halfway through the clearing the cover is half see-through.
  size_t mid = static_cast<size_t>(3.0 / kDt);
  ASSERT_LT(mid, alphas.size());
  EXPECT_NEAR(alphas[mid], 0.5f, 0.05f);
}

TEST_F(FadeTest, RunsOnGameTimeAndWithoutAFirstAction) {
  double second = -1;
  manager->WaitTo({}, [&] { second = dr::Time::timeAsDouble(); });
  dr::Time::SetTimeScale(0);
  Run(2);
  EXPECT_LT(alpha(), 0.05f) << "a paused game holds the fade";
  dr::Time::SetTimeScale(0.5f);
  Run(6.9);  // 3.45 s of game time
  EXPECT_LT(second, 0);
  EXPECT_TRUE(cover()->activeSelf());
  // Adds 0.15 s of game time, from 3.45 s to 3.6 s, which carries the fade past its end at 3.5 s.
  Run(0.3);
  EXPECT_NEAR(second, 3.5, 3 * kDt);
  EXPECT_FALSE(cover()->activeSelf());
}

TEST_F(FadeTest, TheDarkCoverTakesTapsUntilItHides) {
  dr::GameObject* go = dr::GameObject::Create("Drill", manager->transform());
  dr::ui::RectTransform::Ensure(go)->Place({1, 1}, {-40, -40}, {160, 160});
  go->AddComponent<dr::ui::Image>();
  go->AddComponent<dr::ui::Button>();
  go->transform()->SetAsFirstSibling();  // the game's controls lie under the overlay's cover
  manager->WaitTo({}, {});
  Run(1);
  EXPECT_FALSE(Click("Drill"));
  Run(2.6);
  EXPECT_TRUE(Click("Drill"));
}

TEST_F(FadeTest, ASecondFadeDuringTheFirstRunsBothPairsOfActions) {
  std::vector<const char*> order;
  manager->WaitTo([&] { order.push_back("door in"); }, [&] { order.push_back("door out"); });
  Run(1);
  manager->WaitTo([&] { order.push_back("home in"); }, [&] { order.push_back("home out"); });
  // The second fade starts at 1 s, so its actions fall due at 1.5 s and 4.5 s, around the first
  // fade's last one at 3.5 s.
  Run(5);
  EXPECT_EQ(order, (std::vector<const char*>{"door in", "home in", "door out", "home out"}));
  EXPECT_FALSE(cover()->activeSelf());
}

TEST_F(FadeTest, WithoutACoverTheActionsStillRunOnTime) {
  dr::Engine::Get().Reset();
  UIManager* bare = &UIManager::Active();
  double first = -1, second = -1;
  bare->WaitTo([&] { first = dr::Time::timeAsDouble(); },
               [&] { second = dr::Time::timeAsDouble(); });
  Run(4);
  EXPECT_NEAR(first, 0.5, 2 * kDt);
  EXPECT_NEAR(second, 3.5, 3 * kDt);
}

TEST_F(FadeTest, AnActionThatEndsTheOverlayEndsTheFadeQuietly) {
  bool second = false;
  manager->WaitTo([&] { dr::Object::Destroy(manager->gameObject()); }, [&] { second = true; });
  // Runs past 3.5 s, when the second action would have been due.
  Run(4);
  EXPECT_FALSE(second);
  EXPECT_EQ(SceneContext::Active().hud.Get(), nullptr);
}

}  // namespace
