// The script runner against the live engine, with a recording host in place
// of the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/AppTestSupport.h"
#include "engine/app/Probe.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"

namespace dr {
namespace {

using ::testing::ElementsAre;

// Stands in for the window and keeps the calls in the order they came, so a test can compare the
// whole sequence. Quit only records: the run ends because the runner itself reports Finished.
class RecordingHost : public ScriptHost {
 public:
  std::vector<std::string> calls;
  bool SaveScreenshot(const std::string& path, std::string&) override {
    calls.push_back("screenshot " + path);
    return true;
  }
  void SendFocus(bool focused) override {
    calls.push_back(focused ? "focus gained" : "focus lost");
    // Passes the focus change on to the engine; without this the behaviours in the scene would not
    // hear of it and only `calls` would show it.
    Engine::Get().BroadcastFocus(focused);
  }
  void Quit() override { calls.push_back("quit"); }
};

// Runs scripts against the probe scene, whose probe writes down what it sees in each update.
// Engine, Input and StateDump are global, so they are reset both before and after each test.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Input::Reset();
    StateDump::ResetProviders();
    test::RegisterProbeScene();
    SceneManager::LoadScene("ProbeScene");
    // A frame of zero length lets the scene run once without moving the clock. The events recorded
    // so far are then cleared, so a test sees only what its script caused.
    Engine::Get().Frame(0);
    test::Probe::Events().clear();
  }
  void TearDown() override {
    Engine::Get().Reset();
    Input::Reset();
    StateDump::ResetProviders();
  }

  /// Runs the script as the application does; returns the frames it ran.
  int Run(const std::string& text, double frameTime = 1.0 / 60.0) {
    Script script = Script::Parse(text);
    EXPECT_FALSE(script.error) << script.error->Text();
    // The runner stays in the fixture after Run returns, so that a test can read its Error(). The
    // next Run replaces it.
    runner.emplace(std::move(script), host);
    int frames = 0;
    for (;;) {
      // NewFrame must come before BeforeFrame: it clears the key edges of the last frame, and
      // would wipe out a press the script has just made if it came after.
      Input::NewFrame();
      ScriptRunner::Step step = runner->BeforeFrame();
      if (step != ScriptRunner::Step::RunFrame) {
        // Finished and Failed both end the run here. The step is kept for the test, and no frame
        // runs for it, so it is not in the count returned.
        last = step;
        return frames;
      }
      Engine::Get().Frame(frameTime);
      runner->AfterFrame(Time::unscaledDeltaTime());
      ++frames;
    }
  }

  // Declared before the runner that is handed this host, so it is destroyed after the runner.
  RecordingHost host;
  std::optional<ScriptRunner> runner;
  ScriptRunner::Step last = ScriptRunner::Step::RunFrame;
  test::ScratchFolder dir;
};

TEST_F(ScriptRunnerTest, KeyTapIsDownForExactlyOneFrame) {
  // The tap costs no frame of its own: the three events are the three of `frames 3`, with the
  // press in the first and the release in the second.
  Run("key tap W\nframes 3\n");
  EXPECT_THAT(test::Probe::Events(), ElementsAre("update W-down W-held", "update W-up", "update"));
}

TEST_F(ScriptRunnerTest, TwoTapsInARowAreTwoPresses) {
  // Both taps play out within `frames 5`. The second press waits until the first release has had
  // its frame: down, up, down, up, then one idle update. Merged into one, the game would see a
  // single press.
  Run("key tap W\nkey tap W\nframes 5\n");
  EXPECT_THAT(test::Probe::Events(), ElementsAre("update W-down W-held", "update W-up",
                                                 "update W-down W-held", "update W-up", "update"));
}

TEST_F(ScriptRunnerTest, KeyDownHoldsUntilKeyUp) {
  Run("key down W\nframes 2\nkey up W\nframes 1\n");
  EXPECT_THAT(test::Probe::Events(),
              ElementsAre("update W-down W-held", "update W-held", "update W-up"));
}

TEST_F(ScriptRunnerTest, WaitRunsFramesForItsSecondsOfFrameTime) {
  // Script, frame time in seconds, frames expected. A wait ends with the first frame that reaches
  // its time: 0.25 s at 0.1 s a frame takes 3, since two give only 0.2. Sixty frames of 1/60 s
  // must make a full second, without a 61st from rounding. In the last case each part takes two
  // frames, 2 + 2 + 2 = 6.
  const std::vector<std::tuple<std::string, double, int>> cases = {
      {"wait 1", 1.0 / 60.0, 60},
      {"wait 0.5", 0.1, 5},
      {"wait 0.25", 0.1, 3},
      {"wait 0", 1.0 / 60.0, 0},
      {"frames 7", 0.5, 7},
      {"frames 0", 1.0 / 60.0, 0},
      {"wait 0.1\nframes 2\nwait 0.1", 0.05, 6}};
  for (auto& [text, frameTime, frames] : cases) EXPECT_EQ(Run(text, frameTime), frames) << text;
}

TEST_F(ScriptRunnerTest, FocusCommandsReachBehaviours) {
  // Callbacks reach started behaviours only, so one frame runs first.
  Run("frames 1\nfocus lost\nframes 1\nfocus gained\n");
  EXPECT_THAT(host.calls, ElementsAre("focus lost", "focus gained"));
  EXPECT_THAT(test::Probe::Events(), ElementsAre("update", "focus lost", "update", "focus gained"));
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptThere) {
  // The one frame before `quit` runs and the ten after it do not. The result is Finished, the same
  // as for a script that reaches its end.
  EXPECT_EQ(Run("frames 1\nquit\nframes 10\n"), 1);
  EXPECT_EQ(last, ScriptRunner::Step::Finished);
  EXPECT_THAT(host.calls, ElementsAre("quit"));
}

TEST_F(ScriptRunnerTest, RuntimeErrorsStopWithTheLineNumber) {
  // These lines parse well, as Run expects, and fail only when their turn comes, because the names
  // are looked up in the live scene and the file is opened then.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"click Nowhere", "script line 3: no shown, interactable button named Nowhere"},
      {"press Nowhere", "script line 3: no shown, interactable button named Nowhere"},
      {"stick Nowhere 1 0", "script line 3: no shown stick named Nowhere"},
      {"type Nowhere hi", "script line 3: no shown input field named Nowhere"},
      {"dump /no/such/folder/d.json",
       "script line 3: cannot write the dump to /no/such/folder/d.json"},
  };
  for (auto& [line, message] : cases) {
    test::Probe::Events().clear();
    int frames = Run("frames 2\n# then\n" + line + "\nframes 5\n");
    EXPECT_EQ(last, ScriptRunner::Step::Failed) << line;
    // The two frames before the bad line have run; the five after it must not.
    EXPECT_EQ(frames, 2) << line;
    ASSERT_TRUE(runner->Error()) << line;
    EXPECT_EQ(runner->Error()->Text(), message);
  }
}

TEST_F(ScriptRunnerTest, DumpHasThePlatformKeysAndTheGamesOwn) {
  StateDump::AddProvider("depth", [] { return nlohmann::ordered_json(-12); });
  StateDump::AddProvider("tips", [] { return nlohmann::ordered_json::array({"背包已满！"}); });
  std::string path = dir / "state.json";
  Run("frames 30\ndump " + path + "\n");
  // ordered_json keeps the keys in the order of the file; plain nlohmann::json would sort them and
  // hide the order under test.
  auto dump = nlohmann::ordered_json::parse(test::ReadFile(path));
  std::vector<std::string> keys;
  for (auto& [k, v] : dump.items()) keys.push_back(k);
  // Replacing the tips provider keeps its place; the game's key comes after the platform's.
  EXPECT_THAT(keys, ElementsAre("scene", "time", "tips", "dialogs", "buttons", "labels", "depth"));
  EXPECT_EQ(dump["scene"], "ProbeScene");
  // 30 frames of 1/60 s make 0.5 s; the zero-length frame in SetUp adds nothing.
  EXPECT_NEAR(dump["time"].get<double>(), 0.5, 1e-4);
  EXPECT_EQ(dump["tips"], nlohmann::ordered_json::array({"背包已满！"}));
  EXPECT_EQ(dump["dialogs"], nlohmann::ordered_json::array());
  EXPECT_TRUE(dump["buttons"].is_array());
  EXPECT_TRUE(dump["labels"].is_object());
  EXPECT_EQ(dump["depth"], -12);

  StateDump::RemoveProvider("tips");
  StateDump::RemoveProvider("depth");
  auto after = StateDump::Build();
  EXPECT_EQ(after["tips"], nlohmann::ordered_json::array())
      << "a platform key falls back to its default";
  EXPECT_FALSE(after.contains("depth"));
}

}  // namespace
}  // namespace dr
