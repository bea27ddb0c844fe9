// Tips and warning tips: what they show, how long they stay on the game
// clock, how they stack, and that they never take a tap.
#include <algorithm>

#include "HudFixture.h"
#include "common/SceneContext.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehicle/PlayerController.h"

namespace {

class TipsTest : public HudTest {};

// True only while the tip is both listed in UITips::Shown() and still referenced by a live object,
// so a tip dropped from the list counts as gone even if its object has yet to be destroyed.
bool Alive(const dr::Ref<UITips>& tip) {
  std::vector<UITips*> shown = UITips::Shown();
  return std::find(shown.begin(), shown.end(), tip.Get()) != shown.end() && tip;
}

TEST_F(TipsTest, ATipShowsItsTextAndStaysItsTimeOnTheGameClock) {
  // A default tip and the base-attack warning's six seconds, raised together.
  dr::Ref<UITips> shortTip = manager->Tips({"背包已满！"});
  dr::Ref<UITips> longTip = manager->Tips({"基地正在遭受攻击，请立即返回！", 6});
  EXPECT_EQ(shortTip->text->text(), "背包已满！") << "written before the first frame is drawn";
  EXPECT_EQ(shortTip->info.time, 2);
  double shortGone = -1, longGone = -1;
  // The loop is capped at 480 frames so a tip that never expires cannot hang the test: its time
  // stays at -1 and the checks below fail.
  for (int i = 0; i < 60 * 8 && longGone < 0; ++i) {
    Frame();
    if (shortGone < 0 && !Alive(shortTip)) shortGone = dr::Time::timeAsDouble();
    if (longGone < 0 && !Alive(longTip)) longGone = dr::Time::timeAsDouble();
  }
  // These are absolute clock readings, not differences, so they hold only if the game clock stands
  // near 0 when the tips are raised.
  EXPECT_NEAR(shortGone, 2.0, 3 * kDt);
  EXPECT_NEAR(longGone, 6.0, 3 * kDt);
  EXPECT_NEAR(longGone / shortGone, 3.0, 0.05);
  Frame();
  EXPECT_FALSE(shortTip) << "the tip's object is destroyed, not just hidden";
  EXPECT_EQ(manager->transform()->childCount(), 1) << "only the fade cover is left";
}

TEST_F(TipsTest, APausedGameKeepsItsTipsAndSlowTimeStretchesThem) {
  dr::Ref<UITips> tip = manager->Tips({"金币+5"});
  dr::Time::SetTimeScale(0);
  // At scale 0 the game clock stands still, so five seconds of frames, well past the default stay
  // of 2, use up none of the tip's time.
  Run(5);
  EXPECT_TRUE(Alive(tip));
  dr::Time::SetTimeScale(0.5f);
  Run(3.8);  // 1.9 s of game time
  EXPECT_TRUE(Alive(tip));
  // 0.3 s at half speed adds 0.15 s to the 1.9 s already spent, which takes the tip to 2.05 s,
  // just past its 2.
  Run(0.3);
  EXPECT_FALSE(Alive(tip));
}

TEST_F(TipsTest, TipsRaisedTogetherAreAllShownTheLaterOnTop) {
  UITips* first = manager->Tips({"能量不够"});
  CZTips* warning = manager->CzTips({"基地正在遭受攻击，请立即返回！", 6});
  UITips* last = manager->Tips({"升级成功"});
  Frame();
  EXPECT_EQ(Dump("tips"),
            (nlohmann::ordered_json{"能量不够", "基地正在遭受攻击，请立即返回！", "升级成功"}));
  EXPECT_EQ(warning->gameObject()->name, "CZTips");
  EXPECT_EQ(warning->text->text(), "基地正在遭受攻击，请立即返回！");
  EXPECT_NE(warning->transform()->Find("Icon"), nullptr) << "the warning's own template";

  // Draw order: later siblings draw over earlier ones.
  auto* canvas = manager->GetComponent<dr::ui::Canvas>();
  canvas->UpdateLayout();
  const auto& drawn = canvas->graphics();
  auto index = [&](UITips* tip) {
    auto* panel = tip->GetComponent<dr::ui::Image>();
    return std::find(drawn.begin(), drawn.end(), panel) - drawn.begin();
  };
  EXPECT_LT(index(first), index(warning));
  EXPECT_LT(index(warning), index(last));
  // A panel missing from the list gets the index drawn.size(). This check rules that out for the
  // last tip, and the two comparisons above then rule it out for the others.
  EXPECT_LT(index(last), static_cast<long>(drawn.size()));
}

TEST_F(TipsTest, ATipTakesNoTap) {
  // A backdrop that takes every tap, under the tips wherever they stand.
  dr::GameObject* under = dr::GameObject::Create("Backdrop", manager->transform());
  dr::ui::RectTransform::Ensure(under)->Stretch();
  // First among the siblings means drawn beneath the rest, so the backdrop receives a tap only if
  // everything above it lets the tap through.
  under->transform()->SetSiblingIndex(0);
  dr::ui::Image* backdrop = under->AddComponent<dr::ui::Image>();
  UITips* warning = manager->CzTips({"基地正在遭受攻击，请立即返回！", 6});
  UITips* tip = manager->Tips({"背包已满！"});
  Frame();
  for (UITips* t : {warning, tip})
    EXPECT_EQ(dr::ui::EventSystem::Get().HitTest(CentreOf(t->gameObject())), backdrop)
        << t->info.text;
}

TEST_F(TipsTest, AFallenBaseOrAWreckedRigTakesTheWarningsDownAtOnceAndKeepsOtherTips) {
  struct Case {
    const char* what;
    double life;
    double baseLife;
    bool over;
  };
  const Case cases[] = {
      {"both standing", 100, 1, false},
      {"the rig wrecked", 0, 40, true},
      {"the base fallen", 100, 0, true},
      {"the base shot on below 0", 100, -35, true},
  };
  PlayerController* pc = Vehicle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both lives are refilled before the tips go up, because the previous case may have left the
    // rig wrecked or the base fallen.
    pc->data.life = pc->data.GetLifeMax();
    pc->data.hartLife = pc->data.hartLifeMax;
    pc->transform()->SetPosition({20, -12.5f, 0});  // underground, where the warning comes
    dr::Ref<UITips> base = manager->CzTips({"基地正在遭受攻击，请立即返回！", 6});
    dr::Ref<UITips> fuel = manager->CzTips({"燃料不足以返回地面！", 3});
    dr::Ref<UITips> plain = manager->Tips({"背包已满！"});
    Frame();
    ASSERT_EQ(Dump("tips").size(), 3u) << "all three are up while the game goes on";

    // The shot, between two frames: the base's and the rig's life after it.
    pc->data.hartLife = c.baseLife;
    // Only a life of 0 or less is acted on. The 100 in the other rows just means the rig keeps the
    // full life set above.
    if (c.life <= 0) pc->SetLife(-10000);
    Frame();
    // Both warnings go whichever of the two falls, so the fuel warning disappears with the base
    // too. Braces around a single string make a one-element array here, not a bare string.
    const nlohmann::ordered_json expected =
        c.over ? nlohmann::ordered_json{"背包已满！"}
               : nlohmann::ordered_json{"基地正在遭受攻击，请立即返回！", "燃料不足以返回地面！",
                                        "背包已满！"};
    EXPECT_EQ(Dump("tips"), expected);
    if (c.over) {
      EXPECT_FALSE(base) << "destroyed in the frame of the fall, not left to run out";
      EXPECT_FALSE(fuel);
    }
    EXPECT_TRUE(plain) << "an ordinary tip runs its own time";
    // Survivors are cleared, and the frame after lets the destruction take effect, or they would
    // add to the count of three in the next case. References already emptied are skipped.
    for (dr::Ref<UITips>* tip : {&base, &fuel, &plain})
      if (*tip) dr::Object::Destroy((*tip)->gameObject());
    Frame();
  }
}

TEST_F(TipsTest, WithoutTemplatesATipIsStillShownAndStillExpires) {
  // The reset discards the fixture's overlay, so manager must not be used from here on. With no
  // HUD registered, the first Active() call has to make one.
  dr::Engine::Get().Reset();
  ASSERT_EQ(SceneContext::Active().hud.Get(), nullptr);
  UIManager* bare = &UIManager::Active();
  EXPECT_EQ(SceneContext::Active().hud.Get(), bare);
  EXPECT_EQ(&UIManager::Active(), bare) << "made once";
  dr::Ref<UITips> tip = bare->Tips({"组件不存在"});
  ASSERT_TRUE(tip);
  Frame();
  EXPECT_EQ(Dump("tips"), nlohmann::ordered_json{"组件不存在"});
  Run(2.1);
  EXPECT_FALSE(tip);
  EXPECT_EQ(Dump("tips"), nlohmann::ordered_json::array());
}

}  // namespace
