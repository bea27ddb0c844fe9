// A scene built in parts: set up over a few frames that hold the game still,
// with the same callbacks in the same order as a scene built at once.
#include <gmock/gmock.h>

#include <stdexcept>

#include "CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneManager.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;

// The rig and its drill, a part, the hud (whose Awake makes a label), a part,
// the base. The same objects for both ways of building.
void MakeRig() {
  Probe* rig = GameObject::Create("rig")->AddComponent<Probe>("rig");
  rig->value = 3;
  GameObject::Create("drill", rig->transform())->AddComponent<Probe>("drill");
}
void MakeHud() {
  Probe* hud = GameObject::Create("hud")->AddComponent<Probe>("hud");
  hud->onAwake = [](Probe& p) {
    GameObject::Create("label", p.transform())->AddComponent<Probe>("label");
  };
}
void MakeBase() { GameObject::Create("base")->AddComponent<Probe>("base"); }

SceneBuild BuildInParts(Scene&) {
  MakeRig();
  EXPECT_TRUE(Engine::Get().DeferringAwake()) << "Awake waits inside a part";
  co_await SceneBuild::Pause();
  MakeHud();
  co_await SceneBuild::Pause();
  MakeBase();
}

class SceneInPartsTest : public CoreTest {
 protected:
  void SetUp() override {
    budget_ = Engine::Get().SetUpBudgetMs();
    Restart();
  }
  void TearDown() override {
    Engine::Get().SetSetUpBudgetMs(budget_);
    CoreTest::TearDown();
  }

  /// A fresh engine on the title, its first frames run.
  void Restart() {
    CoreTest::SetUp();
    SceneManager::RegisterInParts("Parts", BuildInParts);
    SceneManager::Register("AtOnce", [](Scene&) {
      MakeRig();
      MakeHud();
      MakeBase();
    });
    SceneManager::Register(
        "Title", [](Scene&) { GameObject::Create("title")->AddComponent<Probe>("title"); });
    SceneManager::LoadScene("Title");
    Frames(2);
    Events().clear();
  }

  /// Frames until the scene runs (the set-up frames), at most 100.
  int SetUpFrames() {
    int frames = 0;
    while (Engine::Get().SettingUp() && frames < 100) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  double budget_ = 0;
};

TEST_F(SceneInPartsTest, TheSameCallbacksInTheSameOrderAsOneBuildHoweverManyFramesItTakes) {
  struct Case {
    const char* scene;
    double budgetMs;
    bool spread;  ///< set up over more than one frame
  };
  std::vector<std::string> expected;
  for (const Case& c :
       {Case{"AtOnce", 0, false}, Case{"Parts", 1e9, false}, Case{"Parts", 0, true}}) {
    SCOPED_TRACE(std::string(c.scene) + " with a budget of " + std::to_string(c.budgetMs));
    Restart();
    Engine::Get().SetSetUpBudgetMs(c.budgetMs);
    SceneManager::LoadScene(c.scene);
    Frames(1);
    const int setUpFrames = SetUpFrames();
    if (c.spread) {
      // Three parts, then four Awake and four OnEnable pieces (the label
      // wakes inside the hud's Awake), one a frame: ten set-up frames after
      // the frame that began it.
      EXPECT_EQ(setUpFrames, 10);
    } else {
      EXPECT_EQ(setUpFrames, 0);
    }
    Frames(1);
    ASSERT_NE(GameObject::Find("rig"), nullptr);
    EXPECT_EQ(GameObject::Find("rig")->GetComponent<Probe>()->awakeSawValue, 3);
    if (expected.empty()) {
      expected = FrameEvents();
      EXPECT_THAT(
          expected,
          ElementsAre("title:Update", "title:LateUpdate", "title:OnDisable", "title:OnDestroy",
                      "rig:Awake", "drill:Awake", "hud:Awake", "label:Awake", "label:OnEnable",
                      "base:Awake", "rig:OnEnable", "drill:OnEnable", "hud:OnEnable",
                      "base:OnEnable", "label:Start", "rig:Start", "drill:Start", "hud:Start",
                      "base:Start", "rig:Update", "drill:Update", "hud:Update", "base:Update",
                      "label:Update", "rig:LateUpdate", "drill:LateUpdate", "hud:LateUpdate",
                      "base:LateUpdate", "label:LateUpdate"));
    } else {
      EXPECT_EQ(FrameEvents(), expected);
    }
  }
}

TEST_F(SceneInPartsTest, SetUpFramesHoldTheGameStillUntilTheSceneRuns) {
  Engine::Get().SetSetUpBudgetMs(0);
  Probe* keeper = MakeProbe("keeper");
  Engine::Get().DontDestroyOnLoad(keeper->gameObject());
  int resumed = 0;
  struct Counter {
    static Routine Count(int* n) {
      for (;;) {
        ++*n;
        co_await NextFrame();
      }
    }
  };
  keeper->StartCoroutine(Counter::Count(&resumed));
  auto op = SceneManager::LoadSceneAsync("Parts");
  Frames(2);  // progress to 0.9, then activation: the title goes, the first part is built
  ASSERT_TRUE(Engine::Get().SettingUp());
  Events().clear();
  const double time = Time::timeAsDouble();
  const uint64_t frame = Time::frameCount(), steps = Engine::Get().FixedStepCount();
  const int resumedBefore = resumed;

  Frames(3, 0.1);
  EXPECT_TRUE(Engine::Get().SettingUp());
  EXPECT_EQ(Time::timeAsDouble(), time);
  EXPECT_EQ(Time::frameCount(), frame);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  EXPECT_EQ(Engine::Get().FixedStepCount(), steps);
  EXPECT_EQ(resumed, resumedBefore) << "no routine runs";
  EXPECT_TRUE(EventsOf("keeper:").empty()) << "nothing of the kept objects runs either";
  EXPECT_FALSE(op->isDone);
  EXPECT_THAT(EventsOf("base:"), ElementsAre()) << "not built yet";

  SetUpFrames();
  EXPECT_TRUE(op->isDone) << "done once the last piece ran";
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_TRUE(EventsOf("keeper:").empty());
  Frames(1);
  EXPECT_EQ(Time::frameCount(), frame + 1);
  EXPECT_EQ(resumed, resumedBefore + 1);
  EXPECT_THAT(FrameEvents("keeper:"), ElementsAre("keeper:Update", "keeper:LateUpdate"));
  EXPECT_EQ(CountEvent("base:Start"), 1);
}

TEST_F(SceneInPartsTest, ASceneAskedForOrAResetDuringTheSetUpDropsTheUnfinishedOne) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "another scene");
    Restart();
    Engine::Get().SetSetUpBudgetMs(0);
    SceneManager::LoadScene("Parts");
    Frames(5);  // the three parts are built, the rig and the drill awake
    ASSERT_TRUE(Engine::Get().SettingUp());
    ASSERT_EQ(CountEvent("drill:Awake"), 1);
    if (reset) {
      Engine::Get().Reset();
    } else {
      SceneManager::LoadScene("Title");
      Frames(1);
    }
    EXPECT_FALSE(Engine::Get().SettingUp());
    EXPECT_EQ(CountEvent("rig:OnDestroy"), 1) << "what woke is told it goes";
    EXPECT_EQ(CountEvent("hud:OnDestroy"), 0) << "what never woke is not";
    EXPECT_EQ(CountEvent("base:Awake"), 0);
    EXPECT_EQ(GameObject::Find("rig"), nullptr);
    Frames(2);
    EXPECT_EQ(CountEvent("rig:Start"), 0);
    if (!reset) {
      EXPECT_EQ(CountEvent("title:Start"), 1);
    }
  }
}

SceneBuild BuildThenThrow(Scene&) {
  MakeRig();
  co_await SceneBuild::Pause();
  throw std::runtime_error("no hud art");
}

TEST_F(SceneInPartsTest, APartThatThrowsEndsTheSetUpAndTheFrameThrows) {
  SceneManager::RegisterInParts("Broken", BuildThenThrow);
  Engine::Get().SetSetUpBudgetMs(0);
  SceneManager::LoadScene("Broken");
  Frames(1);
  EXPECT_THROW(Frames(1), std::runtime_error);
  EXPECT_FALSE(Engine::Get().SettingUp());
  EXPECT_NO_THROW(Frames(2));
  SceneManager::LoadScene("Title");
  Frames(2);
  EXPECT_EQ(CountEvent("title:Start"), 1) << "the engine goes on";
}

}  // namespace
}  // namespace dr::test
