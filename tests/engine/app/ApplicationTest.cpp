// The application run in this process, headless, with a scene that records
// what reaches its behaviour.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/AppTestSupport.h"
#include "engine/app/Probe.h"
#include "engine/audio/SoundBank.h"

namespace dr {
namespace {

using ::testing::HasSubstr;

class ApplicationTest : public ::testing::Test {
 protected:
  // A run synthesises sounds only into an empty bank: each test starts with one.
  void SetUp() override {
    // Registering also empties the probe's static event list and sets QuitOnUpdate back to 0, so
    // nothing an earlier run recorded is counted here.
    test::RegisterProbeScene();
    SoundBank::Main().Clear();
  }
  void TearDown() override {
    Engine::Get().Reset();
    SoundBank::Main().Clear();
  }

  // The common options come first and the case's own follow. Every run in one test shares the same
  // data folder, which the sound cache test relies on.
  std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.Path(), "--size", "320x180"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // Matches the whole string "update". The probe appends key states such as " W-held", so a frame
  // with W down would not be counted; no script here presses a key. The count runs on over several
  // runs until RegisterProbeScene clears the list.
  int Updates() const {
    return static_cast<int>(
        std::count(test::Probe::Events().begin(), test::Probe::Events().end(), "update"));
  }
  test::ScratchFolder dir;
};

TEST_F(ApplicationTest, EveryWayOfQuittingIsHeardOnceAfterTheLastFrame) {
  struct Case {
    std::string how;
    std::vector<std::string> args;
    int quitOnUpdate;
    int updates;
  };
  // The frames after quit must not run: 4 updates, not 104. The script below has no quit and still
  // ends the run after its 2 frames.
  std::string quitScript = dir.Write("quit.txt", "frames 4\nquit\nframes 100\n");
  std::string endScript = dir.Write("end.txt", "frames 2\n");
  const std::vector<Case> cases = {
      {"--frames", {"--frames", "3"}, 0, 3},
      {"script quit", {"--script", quitScript}, 0, 4},
      {"end of script", {"--script", endScript}, 0, 2},
      {"RequestQuit", {"--frames", "50"}, 5, 5},
  };
  for (const Case& c : cases) {
    test::RegisterProbeScene();
    // Must follow the registration, which sets it back to 0.
    test::Probe::QuitOnUpdate() = c.quitOnUpdate;
    EXPECT_EQ(test::RunApp(Headless(c.args), "ProbeScene"), 0) << c.how;
    const auto& events = test::Probe::Events();
    EXPECT_EQ(Updates(), c.updates) << c.how;
    ASSERT_FALSE(events.empty()) << c.how;
    EXPECT_EQ(events.back(), "quit") << c.how;
    EXPECT_EQ(std::count(events.begin(), events.end(), "quit"), 1) << c.how;
    // Quitting is not a focus loss: the game saves for its own reason.
    EXPECT_EQ(std::count(events.begin(), events.end(), "focus lost"), 0) << c.how;
  }
}

TEST_F(ApplicationTest, StatsCountFramesAndFixedStepsAndSummariseTheTimings) {
  std::string stats = dir / "stats.json";
  // No --frame-time is given, so each frame counts as 1/60 s and 60 of them make one second of
  // game time.
  ASSERT_EQ(test::RunApp(Headless({"--frames", "60", "--stats", stats}), "ProbeScene"), 0);
  auto j = nlohmann::ordered_json::parse(test::ReadFile(stats));
  EXPECT_EQ(j["frames"], 60);
  EXPECT_EQ(j["fixed_steps"], 50);  // one second of frame time at 0.02 s a step
  EXPECT_GT(j["peak_rss_mb"].get<double>(), 1.0);
  for (const char* part : {"frame_ms", "logic_ms", "render_ms", "cpu_ms"}) {
    // j is not const, so a missing part is inserted as null, for which contains() is false and the
    // test stops. t is const, and reading a missing key through it would be undefined, so the keys
    // are asserted first.
    const auto& t = j[part];
    for (const char* k : {"mean", "p50", "p95", "p99", "max"})
      ASSERT_TRUE(t.contains(k)) << part << k;
    EXPECT_GE(t["mean"].get<double>(), 0.0) << part;
    // The timings differ by machine, so only their order is checked: a higher percentile cannot
    // lie below a lower one.
    EXPECT_LE(t["p50"].get<double>(), t["p95"].get<double>()) << part;
    EXPECT_LE(t["p95"].get<double>(), t["p99"].get<double>()) << part;
    EXPECT_LE(t["p99"].get<double>(), t["max"].get<double>()) << part;
  }
  EXPECT_GE(j["frame_ms"]["max"].get<double>(), j["render_ms"]["max"].get<double>());
}

TEST_F(ApplicationTest, FrameTimeOptionDrivesGameTime) {
  // wait counts game seconds: 1 s at 0.1 s a frame is 10 updates. The dump then reads the time
  // without another frame passing.
  std::string script = dir.Write("s.txt", "wait 1\ndump " + (dir / "d.json") + "\n");
  ASSERT_EQ(test::RunApp(Headless({"--frame-time", "0.1", "--script", script}), "ProbeScene"), 0);
  EXPECT_EQ(Updates(), 10);
  auto dump = nlohmann::ordered_json::parse(test::ReadFile(dir / "d.json"));
  EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-5);
  EXPECT_EQ(dump["scene"], "ProbeScene");
}

TEST_F(ApplicationTest, APacedHeadlessRunSleepsBetweenFramesAndStepsByTheTimeThatPassed) {
  // Held to 20 frames a second, a second of game time is about 20 frames
  // of measured time (fewer on a slow machine), where the unpaced run takes
  // its 60 fixed frame times.
  std::string script = dir.Write("s.txt", "wait 1\n");
  ASSERT_EQ(test::RunApp(Headless({"--pace", "20", "--script", script}), "ProbeScene"), 0);
  EXPECT_GE(Updates(), 2);
  // Two frames above the nominal 20 leave room for timing; the lower bound is loose because a slow
  // machine covers the second in a few long frames.
  EXPECT_LE(Updates(), 22);
  test::RegisterProbeScene();
  ASSERT_EQ(test::RunApp(Headless({"--script", script}), "ProbeScene"), 0);
  EXPECT_EQ(Updates(), 60);
}

TEST_F(ApplicationTest, SceneOptionOverridesTheStartScene) {
  // This scene has no probe, so the zero updates below show that ProbeScene, the start scene
  // passed to RunApp, did not run.
  SceneManager::Register("OtherScene", [](Scene& s) { s.NewObject("Other"); });
  std::string script = dir.Write("s.txt", "dump " + (dir / "d.json") + "\n");
  ASSERT_EQ(test::RunApp(Headless({"--scene", "OtherScene", "--script", script}), "ProbeScene"), 0);
  EXPECT_EQ(nlohmann::ordered_json::parse(test::ReadFile(dir / "d.json"))["scene"], "OtherScene");
  EXPECT_EQ(Updates(), 0);
}

TEST_F(ApplicationTest, FailuresExitTwoWithAMessageAndRunNothingAfter) {
  struct Case {
    std::string what;
    std::vector<std::string> args;
    std::string message;
    int updates;
  };
  std::string syntax = dir.Write("syntax.txt", "frames 5\nclick\n");
  std::string runtime = dir.Write("runtime.txt", "frames 5\n\nclick Missing\nframes 5\n");
  const std::vector<Case> cases = {
      {"syntax", {"--script", syntax}, "script line 2: missing arguments for 'click'", 0},
      {"runtime",
       {"--script", runtime},
       "script line 3: no shown, interactable button named Missing",
       5},
      {"scene", {"--scene", "NoSuchScene", "--frames", "1"}, "unknown scene 'NoSuchScene'", 0},
  };
  for (const Case& c : cases) {
    test::RegisterProbeScene();
    ::testing::internal::CaptureStderr();
    int status = test::RunApp(Headless(c.args), "ProbeScene");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.what;
    EXPECT_THAT(err, HasSubstr(c.message)) << c.what;
    EXPECT_EQ(Updates(), c.updates) << c.what;
  }
}

TEST_F(ApplicationTest, BrokenContentStopsTheStartNamingTheFileSpritesFirst) {
  // Sounds load on a worker beside the art: their error must still stop the
  // start, and a broken sprite file is the one named when both are broken.
  struct Case {
    std::string what;
    bool badSprite;
    std::string named;
  };
  const std::vector<Case> cases = {
      {"sound", false, "broken.json"},
      {"sound and sprite", true, "broken.txt"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's broken files out of the next.
    test::ScratchFolder content;
    std::filesystem::create_directories(content / "sounds");
    content.Write("sounds/broken.json", "{ not json");
    if (c.badSprite) {
      std::filesystem::create_directories(content / "sprites");
      content.Write("sprites/broken.txt", "this is not a pixel map\n");
    }
    test::RegisterProbeScene();
    ::testing::internal::CaptureStderr();
    int status =
        test::RunApp(Headless({"--content", content.Path(), "--frames", "1"}), "ProbeScene");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, Application::kExitFailure) << c.what;
    EXPECT_THAT(err, HasSubstr(c.named)) << c.what << ": " << err;
    EXPECT_EQ(Updates(), 0) << c.what;
  }
}

TEST_F(ApplicationTest, SoundsComeFromTheirCacheButABrokenSoundFileStillStopsTheStart) {
  test::ScratchFolder content;
  std::filesystem::create_directories(content / "sounds");
  content.Write("sounds/a.json", R"({"beep": {"type": "effect", "frequency": 440}})");
  // The cache lies in the data folder, not the content folder, and so outlasts each start in this
  // test.
  const std::string cache = dir / Application::kSoundCacheFile;
  auto start = [&] {
    SoundBank::Main().Clear();  // a run only synthesises into an empty bank
    return test::RunApp(Headless({"--content", content.Path(), "--frames", "1"}), "ProbeScene");
  };
  const std::string oldHudCache = dir.Write("hud-art.cache", "what earlier builds kept");
  ASSERT_EQ(start(), Application::kExitOk);
  ASSERT_TRUE(std::filesystem::exists(cache));
  EXPECT_FALSE(std::filesystem::exists(oldHudCache)) << "the old HUD-only cache is cleared away";
  const std::string written = test::ReadFile(cache);
  ASSERT_EQ(start(), Application::kExitOk);
  EXPECT_EQ(test::ReadFile(cache), written) << "read back, not written again";
  EXPECT_TRUE(SoundBank::Main().Has("beep"));

  // A damaged cache is ignored and rewritten.
  std::ofstream(cache, std::ios::binary | std::ios::trunc) << written.substr(0, written.size() / 2);
  ASSERT_EQ(start(), Application::kExitOk);
  // Equal bytes also require that synthesising and writing the same sound gives the same file each
  // time.
  EXPECT_EQ(test::ReadFile(cache), written);

  // The cache still holds a good beep from the start before. The changed file must fail all the
  // same, so a cached sound cannot hide a broken source.
  content.Write("sounds/a.json", R"({"beep": {"type": "effect", "frequency": "high"}})");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(start(), Application::kExitFailure);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("a.json"));
}

TEST_F(ApplicationTest, NoSceneRunsEmptyFrames) {
  EXPECT_EQ(test::RunApp(Headless({"--frames", "2"}), ""), 0);
  EXPECT_EQ(Updates(), 0);
}

TEST(ApplicationContent, RootComesFromTheOptionThenTheFirstExistingCandidate) {
  test::ScratchFolder a, b;
  const std::string exe = "/opt/game/bin";
  EXPECT_EQ(Application::ResolveContentRoot("/given", {a.Path()}, exe), "/given");
  // Candidates that do not exist are skipped, and a wins over b because it is listed first.
  EXPECT_EQ(Application::ResolveContentRoot("", {"/missing/one", a.Path(), b.Path()}, exe),
            a.Path());
  // With no usable candidate the root is the content folder under the executable's folder; an
  // empty candidate is passed over like a missing one.
  EXPECT_EQ(Application::ResolveContentRoot("", {"", "/missing/one"}, exe),
            "/opt/game/bin/content");
  EXPECT_EQ(Application::ResolveContentRoot("", {}, ""), "./content");
}

}  // namespace
}  // namespace dr
