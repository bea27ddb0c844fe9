// The loading overlay: the percentage climbs one per frame from 1 to 100
// whatever the loader reports, the cover starts once at 91 %, the new scene
// takes over only after 100 % was shown, and a bad scene name does not leave
// the screen blocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ColorTween.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LoadScenes.h"

namespace {

// Steps a LoadScenes overlay frame by frame between two tiny registered scenes and records what it
// shows. SetUp makes From the active scene, Begin starts a load, and RunLoad runs frames until
// From is no longer active, handing back one Shown per recorded frame. Tests that need a fixed
// moment call Frame a counted number of times instead. Engine, time scale, log capture and dump
// providers are process-wide, so Clean resets them before and after each test.
class LoadScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    LoadScenes::RegisterTemplate();
    dr::SceneManager::Register("From", [](dr::Scene&) { dr::GameObject::Create("FromMarker"); });
    dr::SceneManager::Register("To", [](dr::Scene&) { dr::GameObject::Create("ToMarker"); });
    dr::SceneManager::LoadScene("From");
    // The scene change takes effect within a frame, and RunLoad loops only while From is active,
    // so this frame must run before a test body.
    Frame();
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    dr::Engine::Get().Reset();
    dr::StateDump::ResetProviders();
    dr::Time::SetTimeScale(1);
    dr::Log::StopCapture();
  }
  static void Frame() { dr::Engine::Get().Frame(1.0 / 60); }
  static std::string Scene() { return dr::SceneManager::GetActiveScene().name(); }
  static LoadScenes* Begin(const std::string& scene) {
    return LoadScenes::Begin(dr::Template(LoadScenes::kTemplate), scene);
  }
  static float CoverAlpha(LoadScenes* overlay) {
    return overlay->planeTo->GetComponent<dr::ui::Image>()->color.a;
  }

  /// What the overlay showed after each frame, until the scene changed.
  struct Shown {
    int percent;
    int coverStarts;
    bool coverActive;
    float slider;
    std::string text;
  };
  // A full load runs 102 frames but gives 101 entries: 100 percentages, then the activation frame,
  // which still shows 100. The frame that switches the scene is not recorded.
  std::vector<Shown> RunLoad(LoadScenes* overlay) {
    std::vector<Shown> frames;
    // The overlay is destroyed with the old scene during Frame, so the raw pointer would dangle;
    // the ref is tested before each read instead.
    dr::Ref<LoadScenes> ref(overlay);
    for (int i = 0; i < 300 && Scene() == "From"; ++i) {
      Frame();
      if (!ref || Scene() != "From") break;
      frames.push_back({ref->displayed(), ref->coverStarts(), ref->planeTo->activeSelf(),
                        ref->m_Slider->value(), ref->m_Text->text()});
    }
    return frames;
  }
};

TEST_F(LoadScenesTest, AnInstantLoadStillShowsEveryPercentOnePerFrameThenSwitches) {
  LoadScenes* overlay = Begin("To");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->displayed(), 0);
  std::vector<Shown> frames = RunLoad(overlay);
  EXPECT_EQ(Scene(), "To");
  EXPECT_NE(dr::GameObject::Find("ToMarker"), nullptr);
  EXPECT_EQ(dr::GameObject::Find("LoadScenes"), nullptr) << "the overlay goes with the old scene";

  // 1 … 100, one a frame; then the activation frame and the switch.
  ASSERT_EQ(frames.size(), 101u);
  for (int p = 1; p <= 100; ++p) {
    // Entry 0 was taken after the first frame and shows 1 %, so percentage p sits at index p - 1.
    const Shown& f = frames[p - 1];
    SCOPED_TRACE(p);
    EXPECT_EQ(f.percent, p);
    EXPECT_FLOAT_EQ(f.slider, p * 0.01f);
    EXPECT_EQ(f.text, std::to_string(p) + "%");
    EXPECT_EQ(f.coverStarts, p > 90 ? 1 : 0) << "the cover starts once, at 91";
    EXPECT_EQ(f.coverActive, p > 90);
  }
  EXPECT_EQ(frames.back().percent, 100);
}

TEST_F(LoadScenesTest, TheCoverFadesToItsOwnColourOpaqueInHalfASecondEvenWhilePaused) {
  LoadScenes* overlay = Begin("To");
  ASSERT_NE(overlay, nullptr);
  dr::Color before = overlay->planeTo->GetComponent<dr::ui::Image>()->color;
  dr::Time::SetTimeScale(0);  // the way back to the title starts from a paused game
  std::vector<Shown> frames;
  for (int i = 0; i < 91; ++i) Frame();
  EXPECT_EQ(overlay->displayed(), 91) << "the percentage climbs per frame, not on game time";
  EXPECT_TRUE(overlay->planeTo->activeSelf());
  // Half a second is 30 frames of 1/60 s, so about five frames into the fade alpha should be near
  // 5/30 = 0.17, between the two bounds.
  for (int i = 0; i < 5; ++i) Frame();
  float partway = CoverAlpha(overlay);
  EXPECT_GT(partway, 0.05f);
  EXPECT_LT(partway, 0.5f);

  // Fade on its own: no switch in the way.
  Clean();
  LoadScenes::RegisterTemplate();
  // Instantiated directly rather than through Begin, so no load runs and the WaitTo call alone
  // starts the cover.
  overlay = dr::Instantiate(dr::Template(LoadScenes::kTemplate))->GetComponent<LoadScenes>();
  dr::Time::SetTimeScale(0);
  overlay->WaitTo();
  EXPECT_TRUE(overlay->planeTo->activeSelf());
  // 15 of 30 frames give alpha 0.5; the tolerance of 0.05 allows one frame more or less (1/30 =
  // 0.033).
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_NEAR(CoverAlpha(overlay), 0.5f, 0.05f);
  for (int i = 0; i < 20; ++i) Frame();
  dr::Color after = overlay->planeTo->GetComponent<dr::ui::Image>()->color;
  EXPECT_FLOAT_EQ(after.a, 1.f);
  EXPECT_FLOAT_EQ(after.r, before.r);
  EXPECT_FLOAT_EQ(after.g, before.g);
  EXPECT_FLOAT_EQ(after.b, before.b);
}

TEST_F(LoadScenesTest, AnUnknownSceneIsLoggedAndTheOverlayLeavesTheScreen) {
  dr::Log::StartCapture();
  EXPECT_EQ(Begin("Nowhere"), nullptr);
  Frame();
  EXPECT_EQ(dr::GameObject::Find("LoadScenes"), nullptr);
  EXPECT_FALSE(LoadScenes::Busy());
  EXPECT_TRUE(dr::Log::Captured("LoadScenes cannot load the scene 'Nowhere'"));
  EXPECT_NE(Begin("To"), nullptr) << "a later load is not refused";
}

TEST_F(LoadScenesTest, OneLoadAtATime) {
  LoadScenes* overlay = Begin("To");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(LoadScenes::Busy());
  EXPECT_EQ(Begin("From"), nullptr) << "a second overlay is refused";
  // If this call replaced the target, the active scene would never become To and the check below
  // would fail.
  overlay->Load("From");  // and the running one keeps its scene
  std::vector<Shown> frames = RunLoad(overlay);
  EXPECT_EQ(Scene(), "To");
  EXPECT_EQ(frames.size(), 101u);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Scene(), "To") << "no second switch follows";
  EXPECT_FALSE(LoadScenes::Busy());
}

TEST_F(LoadScenesTest, TheDumpShowsTheLoad) {
  LoadScenes::RegisterDumpProvider();
  EXPECT_TRUE(dr::StateDump::Build()["loading"].is_null());
  Begin("To");
  // Frame 92 comes after the cover's start at 91, so a count of 1 also shows that a further frame
  // does not start it again.
  for (int i = 0; i < 92; ++i) Frame();
  auto loading = dr::StateDump::Build()["loading"];
  EXPECT_EQ(loading["scene"], "To");
  EXPECT_EQ(loading["percent"], 92);
  EXPECT_EQ(loading["coverStarts"], 1);
}

}  // namespace
