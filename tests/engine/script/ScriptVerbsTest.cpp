// Game verbs added to the script language, and `spawn` over the template
// registry that every module adds its names to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/ScriptVerbs.h"
#include "engine/script/Spawnables.h"
#include "engine/script/StateDump.h"

namespace dr {
namespace {

using ::testing::ElementsAre;

// Takes every request and does nothing; screenshots report success, so the host is never the
// reason a script stops.
class NullHost : public ScriptHost {
 public:
  bool SaveScreenshot(const std::string&, std::string&) override { return true; }
  void SendFocus(bool) override {}
  void Quit() override {}
};

// Adds a sample verb, `warp`, whose action writes its words to `calls`. Tests compare the returned
// error text and `calls` to see what was refused and what ran.
class ScriptVerbsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    StateDump::ResetProviders();
    test::RegisterProbeScene();
    SceneManager::LoadScene("ProbeScene");
    Engine::Get().Frame(0);
    // The entry holds the usage text shown in errors, the number of words, a check and an action.
    // The check returns an error text, or an empty one when the words are good; the second word is
    // looked at only if the first passed. It runs while the script is parsed, the action when the
    // line's turn comes.
    ScriptVerbs::Add("warp", {"warp X Y", 2,
                              [](const ScriptVerbs::Args& a) {
                                double v = 0;
                                std::string p = ScriptVerbs::CheckNumber("warp", a[0], v);
                                return p.empty() ? ScriptVerbs::CheckNumber("warp", a[1], v) : p;
                              },
                              [this](const ScriptVerbs::Args& a, std::string& error) {
                                // Noted before the refusal of 13, so a failed call appears in
                                // `calls` too.
                                calls.push_back(a[0] + "," + a[1]);
                                if (a[0] == "13") error = "no ground at 13";
                                return a[0] != "13";
                              }});
  }
  void TearDown() override {
    // The action of `warp` holds a pointer to this fixture, so the verb must go before the fixture
    // does. The verbs, the spawnable names and the templates are global and would otherwise reach
    // the next test.
    ScriptVerbs::Remove("warp");
    ScriptVerbs::Remove("spawn");
    Spawnables::Clear();
    Template::Unregister("Probe_Thing");
    StateDump::ResetProviders();
    Engine::Get().Reset();
  }

  /// Parses and runs `text` to its end; the error text, if any.
  std::string Run(const std::string& text) {
    Script script = Script::Parse(text);
    // A parse error and a runtime error come back in the same form, so a caller that must tell
    // them apart also looks at `calls`.
    if (script.error) return script.error->Text();
    NullHost host;
    ScriptRunner runner(std::move(script), host);
    // At most 100 frames, so a script that never ends fails its test instead of hanging it.
    for (int frame = 0; frame < 100; ++frame) {
      ScriptRunner::Step step = runner.BeforeFrame();
      if (step == ScriptRunner::Step::Failed) return runner.Error()->Text();
      if (step == ScriptRunner::Step::Finished) return {};
      Engine::Get().Frame(1.0 / 60);
      runner.AfterFrame(1.0 / 60);
    }
    return "did not finish";
  }

  std::vector<std::string> calls;
};

TEST_F(ScriptVerbsTest, AGameVerbRunsWithItsWordsInScriptOrder) {
  EXPECT_EQ(Run("warp 1 2\nframes 1\nwarp -3.5 0\n"), "");
  // The action gets the words as written, "-3.5" and not a number turned back into text.
  EXPECT_THAT(calls, ElementsAre("1,2", "-3.5,0"));
}

TEST_F(ScriptVerbsTest, BadWordsAreRefusedBeforeAnythingRuns) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"warp 1 2\nwarp 1", "script line 2: missing arguments for 'warp', expected: warp X Y"},
      {"warp 1 2 3", "script line 1: too many arguments for 'warp', expected: warp X Y"},
      {"warp 1 here", "script line 1: warp needs a number in -1e+06 ... 1e+06, got 'here'"},
      {"warp nan 1", "script line 1: warp needs a number in -1e+06 ... 1e+06, got 'nan'"},
      {"teleport 1 2", "script line 1: unknown command 'teleport'"},
  };
  for (auto& [text, error] : cases) EXPECT_EQ(Run(text), error) << text;
  EXPECT_TRUE(calls.empty());
}

TEST_F(ScriptVerbsTest, AFailingActionStopsTheScriptAtItsLine) {
  EXPECT_EQ(Run("warp 1 1\nwarp 13 1\nwarp 2 2\n"), "script line 2: no ground at 13");
  EXPECT_THAT(calls, ElementsAre("1,1", "13,1"));
}

TEST_F(ScriptVerbsTest, PlatformVerbsCannotBeReplaced) {
  // `wait` belongs to the platform and an empty name cannot be typed in a script, so Add returns
  // false for both. The `wait 0` that follows shows the built-in command still works.
  EXPECT_FALSE(ScriptVerbs::Add("wait", {"wait X", 1, {}, {}}));
  EXPECT_FALSE(ScriptVerbs::Add("", {"", 0, {}, {}}));
  EXPECT_EQ(Run("wait 0\n"), "");
}

TEST_F(ScriptVerbsTest, SpawnBuildsTheNamedTemplateAtThePointAndRunsItsStep) {
  Template::Register("Probe_Thing", [](GameObject& root) { root.tag = "Thing"; });
  // The step runs on the object built from the template. Its new name is what Find looks for
  // below, so the test fails if the step is left out, while the tag shows that the template's own
  // builder ran.
  Spawnables::Add("Probe_Thing", [](GameObject& go) { go.name = "Probe_Thing(spawned)"; });
  Spawnables::Install();
  EXPECT_EQ(Run("spawn Probe_Thing 3.5 -7\n"), "");
  GameObject* go = GameObject::Find("Probe_Thing(spawned)");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->tag, "Thing");
  EXPECT_FLOAT_EQ(go->transform()->position().x, 3.5f);
  EXPECT_FLOAT_EQ(go->transform()->position().y, -7.f);
}

TEST_F(ScriptVerbsTest, SpawnOfAnUnknownOrUnbuiltNameStopsTheScript) {
  Spawnables::Add("Probe_Missing");  // listed, but no template of that name
  // Install brings in the `spawn` verb; the names come from Add.
  Spawnables::Install();
  EXPECT_EQ(Run("spawn Nobody 1 1"),
            "script line 1: spawn knows no template 'Nobody' (the dump key templates lists the "
            "names)");
  // This name passes the list of spawnables but has no registered template, which gets a message
  // of its own, different from that for an unlisted name.
  EXPECT_EQ(Run("spawn Probe_Missing 1 1"),
            "script line 1: spawn: the template 'Probe_Missing' is not built in this game");
  EXPECT_EQ(Run("spawn Probe_Missing x 1"),
            "script line 1: spawn needs a number in -1e+06 ... 1e+06, got 'x'");
}

TEST_F(ScriptVerbsTest, TemplatesDumpListsEveryNameSorted) {
  // Added out of order on purpose, so the sorted result cannot come from the order of adding. None
  // of the three has a template here: the dump lists names, built or not.
  Spawnables::Add("Nest_B");
  Spawnables::Add("Bomb_1");
  Spawnables::Add("Monster_A");
  Spawnables::Install();
  EXPECT_EQ(StateDump::Build()["templates"],
            nlohmann::ordered_json({"Bomb_1", "Monster_A", "Nest_B"}));
}

}  // namespace
}  // namespace dr
