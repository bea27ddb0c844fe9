// The way-home gauge on the HUD: the marker's place and colour as the rig
// goes down and its tank drains, the warning tip with its sound once per
// crossing, nothing at the surface, and the HUD's labels left as they were.
#include <memory>
#include <string>
#include <vector>

#include "common/AudioManager.h"
#include "common/SceneContext.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "hud/HomeGauge.h"
#include "hud/HudTemplates.h"
#include "hud/HudText.h"
#include "hud/MessageTemplates.h"
#include "hud/UIManager.h"
#include "vehicle/VehicleFixture.h"

namespace {

class HomeGaugeTest : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    // No sound device is needed: Sounding() asks the audio source for its playing state, not for
    // output.
    dr::Audio::SetBackend(nullptr);
    dr::Time::SetTimeScale(1);
    dr::Engine::ConstructionScope scope;
    overlay = MessageTemplates::CreateOverlay();
    hud = HudTemplates::CreateHud();
    HudTemplates::ConnectLabels(hud, *overlay);
    audio = dr::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // The clip has 0.3 * kRateLow samples, long enough to be still playing when Sounding() is
    // asked after the frame that started it.
    audio->warnClip = std::make_shared<dr::AudioClip>(
        "warning", dr::AudioClip::kRateLow,
        std::vector<float>(static_cast<size_t>(0.3f * dr::AudioClip::kRateLow), 0.1f));
  }
  void TearDown() override {
    VehicleFixture::TearDown();
    // The atlas and the dump providers are static state and would otherwise carry over into the
    // next test.
    dr::SpriteAtlas::Reset();
    dr::StateDump::ResetProviders();
  }

  /// A ledge under the rig at `row` (the rig's GetIntY) and the rig on it.
  void StandAt(int row) {
    auto* ledge = dr::GameObject::Create("Ledge");
    ledge->tag = "Ground";
    ledge->layer = dr::LayerMask::NameToLayer("Ground");
    // The ledge is 1 high, so its top lies at row - 1. For row -10 it spans -12 to -11 and the rig
    // starts at -10.55, then has 20 frames to come to rest.
    ledge->transform()->SetPosition({20.5f, row - 1.5f, 0});
    ledge->AddComponent<dr::BoxCollider2D>()->SetSize({3, 1});
    Place({20.5f, row - 0.55f});
    Frames(20);
  }
  // Looked up on each call, so no pointer to a gauge from before a Restart() is kept.
  HomeGauge* Gauge() const { return SceneContext::Active().homeGauge.Get(); }
  dr::GameObject* Marker() const { return Gauge()->marker->gameObject(); }
  std::vector<std::string> Tips() const {
    std::vector<std::string> out;
    const nlohmann::ordered_json dump = dr::StateDump::Build();
    for (const auto& t : dump["tips"]) out.push_back(t.get<std::string>());
    return out;
  }
  bool Sounding() const { return audio->warnSource && audio->warnSource->isPlaying(); }
  /// One frame with `fuel` in the tank; true when a new warning went up in it.
  bool FrameWith(double fuel) {
    // Compares counts, so a tip that expires in the same frame would mask a new one; let old tips
    // run out before expecting another.
    const size_t before = Tips().size();
    pc->data.oli = fuel;
    Frame();
    return Tips().size() > before;
  }

  UIManager* overlay = nullptr;
  HudParts hud;
  AudioManager* audio = nullptr;
};

TEST_F(HomeGaugeTest, MarkerIsHiddenAtTheSurfaceEvenWithAnEmptyTank) {
  Floor();
  Spawn();
  ASSERT_TRUE(Gauge());
  pc->data.oli = 0;
  Frames(30);
  EXPECT_EQ(pc->GetIntY(), 1);
  EXPECT_EQ(Gauge()->level(), HomeGauge::Level::Hidden);
  EXPECT_FALSE(Marker()->activeSelf());
  EXPECT_TRUE(Tips().empty());
  EXPECT_FALSE(Sounding());
  EXPECT_EQ(dr::StateDump::Build()["home"],
            (nlohmann::ordered_json{{"fuelNeeded", 0.0}, {"canReturn", true}}));
}

TEST_F(HomeGaugeTest, MarkerMovesDownTheTankAndChangesColourAsTheTankDrains) {
  Spawn();
  StandAt(-10);
  pc->data.oli = 150;
  Frame();
  // Copied out as plain numbers because Restart() below ends this scene.
  const double shallow = Gauge()->estimate().fuelNeeded;
  const float shallowX =
      Gauge()->marker->gameObject()->GetComponent<dr::ui::RectTransform>()->anchoredPosition.x;
  EXPECT_TRUE(Marker()->activeSelf());
  EXPECT_EQ(Gauge()->level(), HomeGauge::Level::Green);

  Restart();  // a second scene: the rig deeper down
  Spawn();
  StandAt(-80);
  const double deep = HomeFuel::For(*pc).fuelNeeded;
  ASSERT_GT(deep, shallow);
  struct Case {
    double fuel;
    HomeGauge::Level level;
  };
  // The change from green to amber lies between 1.2 and 1.3 times the need, and a tank exactly
  // equal to the need is already red.
  for (Case c :
       {Case{deep * 1.3, HomeGauge::Level::Green}, Case{deep * 1.2, HomeGauge::Level::Amber},
        Case{deep, HomeGauge::Level::Red}, Case{deep * 0.5, HomeGauge::Level::Red}}) {
    FrameWith(c.fuel);
    EXPECT_EQ(Gauge()->level(), c.level) << c.fuel << " of " << deep;
    EXPECT_EQ(Gauge()->marker->color, HomeGauge::ColorOf(c.level));
  }
  const float deepX =
      Gauge()->marker->gameObject()->GetComponent<dr::ui::RectTransform>()->anchoredPosition.x;
  EXPECT_GT(deepX, shallowX) << "the way home from deeper down takes more of the tank";
}

TEST_F(HomeGaugeTest, WarningGoesUpOncePerCrossingWithItsSound) {
  Spawn();
  StandAt(-40);
  const double line = HomeFuel::For(*pc).fuelNeeded;
  EXPECT_FALSE(FrameWith(line + 5));
  // Equality counts as a crossing: the tank need not fall below the line.
  EXPECT_TRUE(FrameWith(line));
  EXPECT_EQ(Tips(), std::vector<std::string>{"燃料不足以返回地面！"});
  EXPECT_TRUE(Sounding());
  EXPECT_FALSE(FrameWith(line - 1)) << "no second warning below the line";
  EXPECT_FALSE(FrameWith(line - 2));
  // The tank stays under the line all this time, so an empty list also shows that nothing was
  // raised again. It also clears the count for the next FrameWith().
  Seconds(HomeGauge::kWarningTime + 0.2f);
  EXPECT_TRUE(Tips().empty()) << "the tip stays three seconds";
  EXPECT_FALSE(FrameWith(line + 3)) << "a refuel ...";
  EXPECT_TRUE(FrameWith(line - 0.5)) << "... and the next fall below warns again";
  EXPECT_EQ(dr::StateDump::Build()["home"]["canReturn"], false);
}

TEST_F(HomeGaugeTest, UnderTheOpeningFadeTheBarShowsTheLoadedTankAndOnlyTheWarningWaits) {
  Spawn(/*release=*/false);  // a record loaded deep, the rig still held by the fade
  ASSERT_NE(pc->rBody->bodyType(), dr::RigidbodyType2D::Dynamic);
  // The same height StandAt(-40) uses, but without a ledge, as the held body does not fall.
  Place({20.5f, -40.55f});
  Frame();
  const double line = HomeFuel::For(*pc).fuelNeeded;
  const double tank = pc->data.GetOliMax();
  // Keeps the expected bar under half its width, clearly apart from a full one. With a need of 40
  // and a tank of 160 it would be 20/160, an eighth of kWidth.
  ASSERT_LT(line, tank);
  pc->data.oli = line / 2;
  Frame();
  EXPECT_FLOAT_EQ(Gauge()->fill->sizeDelta.x,
                  HomeGauge::kWidth * static_cast<float>(line / 2 / tank))
      << "the bar beside the loaded number is the loaded tank, not a full one";
  EXPECT_TRUE(Marker()->activeSelf());
  EXPECT_EQ(Gauge()->level(), HomeGauge::Level::Red);
  EXPECT_TRUE(Tips().empty()) << "no warning while the screen is still dark";
  EXPECT_FALSE(Sounding());

  // The fuel is not touched again, so the warning appears only if the crossing was not used up
  // during the fade.
  Release();
  Frame();
  EXPECT_EQ(Tips(), std::vector<std::string>{"燃料不足以返回地面！"})
      << "the warning goes up as soon as the player can steer";
}

TEST_F(HomeGaugeTest, LabelsAreTheHudsOwnAndTheGaugeAddsNone) {
  Spawn();
  StandAt(-20);
  // The fraction tells cutting from rounding: 57.9 must read 57, not 58.
  pc->data.oli = 57.9;
  Frame();
  EXPECT_EQ(hud.oliText->text(), "57/" + HudText::General(pc->data.GetOliMax()));
  const auto texts = dr::Engine::Get().FindObjects([](dr::GameObject* go) {
    if (!go->GetComponent<dr::ui::Text>()) return false;
    // The walk starts at the object itself, so a text on the gauge's own object counts as well as
    // one on a descendant.
    for (dr::Transform* t = go->transform(); t; t = t->parent())
      if (t->gameObject()->GetComponent<HomeGauge>()) return true;
    return false;
  });
  EXPECT_TRUE(texts.empty()) << "the gauge carries no text of its own";
}

}  // namespace
