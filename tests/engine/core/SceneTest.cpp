// Scenes registered by name: replacement at the end of the frame, background
// loads held at 0.9 until activation, and objects kept across loads.
#include <gmock/gmock.h>

#include "CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;

// Both scenes are registered but neither is loaded, so a test starts in the scene named "Untitled"
// and asks for the others itself.
class SceneTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SceneManager::Register("Mine", [](Scene& scene) {
      // The scene being built is already the active one while its builder runs.
      EXPECT_EQ(&scene, &SceneManager::GetActiveScene());
      Probe* p = GameObject::Create("rig")->AddComponent<Probe>("mine");
      // Set after AddComponent has returned, so Awake can see 3 only if it is held back until the
      // build is over; LoadReplacesSceneAtEndOfFrame checks that through awakeSawValue.
      p->value = 3;
      GameObject::Create("drill", p->transform())->AddComponent<Probe>("drill");
      EXPECT_TRUE(EventsOf("mine:").empty()) << "Awake waits for the whole scene";
    });
    SceneManager::Register(
        "Title", [](Scene&) { GameObject::Create("menu")->AddComponent<Probe>("title"); });
  }
};

TEST_F(SceneTest, LoadReplacesSceneAtEndOfFrame) {
  SceneManager::LoadScene("Title");
  // The first frame ends with the swap to "Title" and the second runs the menu's Start, which
  // keeps Start out of the events recorded below.
  Frames(2);
  Probe* old = GameObject::Find("menu")->GetComponent<Probe>();
  // The raw pointer `old` must not be used once the swap has destroyed the menu; the Ref can still
  // be asked and turns false.
  Ref<GameObject> oldRef = old->gameObject();
  Events().clear();

  // The load is asked for in the middle of a frame, so LateUpdate of that same frame still has to
  // find "Title" active.
  old->onUpdate = [](Probe&) { SceneManager::LoadScene("Mine"); };
  old->onLateUpdate = [&](Probe&) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title") << "not before the end of the frame";
  };
  Frames(1, 0.01);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Mine");
  EXPECT_FALSE(oldRef);
  // The old scene is torn down before the new one wakes, and both Awake calls come before the
  // first OnEnable. Start is absent because it belongs to the next frame.
  EXPECT_THAT(FrameEvents(),
              ElementsAre("title:Update", "title:LateUpdate", "title:OnDisable", "title:OnDestroy",
                          "mine:Awake", "drill:Awake", "mine:OnEnable", "drill:OnEnable"));
  GameObject* rig = GameObject::Find("rig");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->GetComponent<Probe>()->awakeSawValue, 3);
  EXPECT_EQ(GameObject::Find("menu"), nullptr);
  Events().clear();
  Frames(1, 0.01);
  EXPECT_THAT(FrameEvents(), ElementsAre("mine:Start", "drill:Start", "mine:Update", "drill:Update",
                                         "mine:LateUpdate", "drill:LateUpdate"));
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(SceneManager::Exists("Nowhere"));
  // Two frames give a load queued by mistake the time to show itself.
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
  MakeProbe("old");
  auto op = SceneManager::LoadSceneAsync("Mine");
  ASSERT_NE(op, nullptr);
  // Cleared before the first frame runs, since a load that may activate would go on to swap the
  // scenes during the ten frames below.
  op->allowSceneActivation = false;
  EXPECT_FALSE(op->isDone);
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  EXPECT_EQ(CountEvent("old:OnDestroy"), 0);

  op->allowSceneActivation = true;
  // One frame is enough here: the load is already waiting at 0.9, so permission alone completes
  // it.
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Mine");
  EXPECT_EQ(CountEvent("old:OnDestroy"), 1);
  Frames(3);
  EXPECT_EQ(CountEvent("mine:Awake"), 1) << "the scene is built once";
}

TEST_F(SceneTest, AsyncLoadWaitedOnFromRoutine) {
  struct Loader {
    static Routine Run(std::vector<float>* seen) {
      auto op = SceneManager::LoadSceneAsync("Mine");
      op->allowSceneActivation = false;
      while (op->progress < 0.9f) co_await NextFrame();
      seen->push_back(op->progress);
      op->allowSceneActivation = true;
      while (!op->isDone) co_await NextFrame();
      seen->push_back(op->progress);
    }
  };
  Probe* keeper = MakeProbe("keeper");
  // The routine waits across the swap, so the object it runs on has to outlive the old scene;
  // otherwise it would go before the second value is noted.
  Engine::Get().DontDestroyOnLoad(keeper->gameObject());
  std::vector<float> seen;
  RoutineHandle h = keeper->StartCoroutine(Loader::Run(&seen));
  // An upper bound, not an exact count: the routine has to see 0.9, allow the activation, see
  // isDone and end within five frames.
  Frames(5);
  EXPECT_THAT(seen, ElementsAre(0.9f, 1.f));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsTheWholeTreeAndItsRoutines) {
  Probe* keeper = MakeProbe("keeper");
  Probe* child = MakeProbe("keeperChild", keeper->transform());
  Probe* doomed = MakeProbe("doomed");
  Ref<Probe> doomedRef = doomed;
  // Only the child is named, yet the keeper above it must survive as well, and both end up in the
  // persistent scene.
  Engine::Get().DontDestroyOnLoad(child->gameObject());  // keeps the root it hangs on
  struct Tick {
    static Routine Run(int* n) {
      for (;;) {
        co_await NextFrame();
        ++*n;
      }
    }
  };
  int ticks = 0;
  RoutineHandle h = child->StartCoroutine(Tick::Run(&ticks));
  SceneManager::LoadScene("Mine");
  Frames(1);
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(CountEvent("keeper:OnDestroy"), 0);
  EXPECT_EQ(CountEvent("keeperChild:OnDestroy"), 0);
  EXPECT_EQ(keeper->gameObject()->scene(), &Engine::Get().PersistentScene());
  EXPECT_EQ(child->gameObject()->scene(), &Engine::Get().PersistentScene());
  EXPECT_EQ(GameObject::Find("keeper"), keeper->gameObject());
  SceneManager::LoadScene("Title");
  Frames(2);
  EXPECT_TRUE(h.IsRunning());
  // The count rises after the wait, so starting the routine adds nothing: one frame for "Mine" and
  // two for "Title" make 3, the frames that swap scenes included.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(GameObject::Find("rig"), nullptr);
}

TEST_F(SceneTest, ObjectParentedUnderKeptObjectMovesToItsScene) {
  Probe* keeper = MakeProbe("keeper");
  Engine::Get().DontDestroyOnLoad(keeper->gameObject());
  Template::Register("Lamp", [](GameObject& root) { root.AddComponent<Probe>("lamp"); });
  // Two ways under a kept parent: the lamp is given it at creation, while the bulb starts without
  // a parent and changes scene through SetParent.
  GameObject* lamp = Instantiate(Template("Lamp"), keeper->transform());
  GameObject* bulb = GameObject::Create("bulb");
  bulb->transform()->SetParent(keeper->transform());
  EXPECT_EQ(lamp->scene(), &Engine::Get().PersistentScene());
  EXPECT_EQ(bulb->scene(), &Engine::Get().PersistentScene());
  SceneManager::LoadScene("Mine");
  Frames(2);
  EXPECT_EQ(CountEvent("lamp:OnDestroy"), 0);
  // Both children are still attached after the load, the bulb as well as the lamp.
  EXPECT_EQ(keeper->transform()->childCount(), 2);
  Template::Unregister("Lamp");
}

TEST_F(SceneTest, ResetForgetsPendingLoads) {
  auto op = SceneManager::LoadSceneAsync("Mine");
  op->allowSceneActivation = false;
  Frames(1);
  Engine::Get().Reset();
  // The test still holds the operation after the reset, but allowing it now must not bring the
  // forgotten load back.
  op->allowSceneActivation = true;
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
  EXPECT_EQ(CountEvent("mine:Awake"), 0);
}

TEST_F(SceneTest, RootAndAllObjectsKeepCreationOrder) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c", a->transform());
  GameObject* d = GameObject::Create("d");
  // Takes b out at once, without waiting for the end of a frame; the lists are compared again
  // after a frame to show that its clean-up changes nothing.
  Object::DestroyImmediate(b);
  Scene& s = SceneManager::GetActiveScene();
  // c hangs under a, so it is missing from the roots but present among all objects.
  EXPECT_THAT(s.RootObjects(), ElementsAre(a, d));
  EXPECT_THAT(s.AllObjects(), ElementsAre(a, c, d));
  EXPECT_EQ(s.ObjectCount(), 3u);
  Frames(1);
  EXPECT_THAT(s.AllObjects(), ElementsAre(a, c, d));
  EXPECT_EQ(s.ObjectCount(), 3u);
}

TEST_F(SceneTest, FindSkipsInactiveAndMatchesTags) {
  GameObject* a = GameObject::Create("ore");
  a->tag = "Ore";
  GameObject* b = GameObject::Create("ore");
  b->tag = "Ore";
  // The inactive object is the one created first, so a search that did not skip it would return a
  // instead of b.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("ore"), b);
  EXPECT_EQ(GameObject::FindWithTag("Ore"), b);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Ore"), ElementsAre(b));
  EXPECT_EQ(GameObject::Find("gold"), nullptr);
}

// What the game keeps per scene: one context each, fresh in a new scene, and
// still there while the old scene's objects go.
struct Wiring {
  // The default is what tells a fresh context from the one the test sets to 7.
  int rig = 0;
};

TEST_F(SceneTest, EachSceneKeepsItsOwnContextUntilItsObjectsAreGone) {
  SceneManager::LoadScene("Title");
  Frames(1);
  Scene& title = SceneManager::GetActiveScene();
  title.Context<Wiring>().rig = 7;
  EXPECT_EQ(&title.Context<Wiring>(), &title.Context<Wiring>()) << "made once";
  EXPECT_EQ(Engine::Get().PersistentScene().Context<Wiring>().rig, 0) << "one per scene";

  // Neither context holds -1, so a handler that did not run can be told from one that read 0 or 7.
  int seenWhileGoing = -1;
  // The handler writes to a local by reference, which works because the menu is destroyed inside
  // the Frames call below, while the local still lives.
  GameObject::Find("menu")->GetComponent<Probe>()->onDestroy = [&](Probe& p) {
    seenWhileGoing = p.gameObject()->scene()->Context<Wiring>().rig;
  };
  SceneManager::LoadScene("Mine");
  Frames(1);
  EXPECT_EQ(seenWhileGoing, 7) << "an object going with its scene still reads the context";
  EXPECT_EQ(SceneManager::GetActiveScene().Context<Wiring>().rig, 0) << "a new scene starts empty";
}

}  // namespace
}  // namespace dr::test
