// When components receive their callbacks: order within a frame, Start before
// the first step or update, activation and enabling, and changes made while the
// loop is walking the components.
#include <gmock/gmock.h>

#include "CoreFixture.h"
#include "engine/core/Templates.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = CoreTest;

// Awake and OnEnable run while the probe is being made, before any frame; Start is held back for
// the first frame.
TEST_F(LifecycleTest, FirstFramesRunCallbacksInDocumentedOrder) {
  MakeProbe("a");
  EXPECT_THAT(Events(), ElementsAre("a:Awake", "a:OnEnable"));
  Events().clear();

  // 1/30 s fills the accumulator past 0.02 once: one fixed step.
  Engine::Get().Frame(1.0 / 30);
  EXPECT_THAT(Events(), ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
  Events().clear();

  // The first frame left 0.0133 s over. With another 0.0333 s that makes 0.0467 s, enough for two
  // steps, and Start does not come again.
  Engine::Get().Frame(1.0 / 30);
  EXPECT_THAT(Events(), ElementsAre("a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

// Three frames of 0.005 s add up to 0.015 s, so no fixed step happens at all. Start therefore must
// not depend on a step being due.
TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenWithoutFixedStep) {
  MakeProbe("a");
  Events().clear();
  Frames(3, 0.005);  // too short for a fixed step in the first frame
  EXPECT_THAT(Events(), ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:Update",
                                    "a:LateUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
  Probe* spawner = MakeProbe("a");
  bool spawned = false;
  // The flag limits the hook to one new object, as it would otherwise add a "b" in every frame and
  // spoil the exact lists below.
  spawner->onUpdate = [&](Probe&) {
    if (spawned) return;
    spawned = true;
    GameObject::Create("b")->AddComponent<Probe>("b");
  };
  Engine::Get().Frame(0.01);
  // The new object wakes at once, inside AddComponent, but is left out of the rest of this frame,
  // LateUpdate included.
  EXPECT_THAT(EventsOf("b:"), ElementsAre("b:Awake", "b:OnEnable"));
  Events().clear();
  Engine::Get().Frame(0.01);
  EXPECT_THAT(FrameEvents("b:"), ElementsAre("b:Start", "b:Update", "b:LateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedToOwnObjectDuringUpdateStartsNextPass) {
  Probe* a = MakeProbe("a");
  Probe* added = nullptr;
  // Here the component list of the very object being visited grows during the visit. The pointer
  // doubles as the guard against adding a second one.
  a->onUpdate = [&](Probe& self) {
    if (!added) added = self.gameObject()->AddComponent<Probe>("b");
  };
  Engine::Get().Frame(0.01);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(CountEvent("b:Start"), 0);
  EXPECT_EQ(CountEvent("b:Update"), 0);
  Engine::Get().Frame(0.01);
  EXPECT_EQ(CountEvent("b:Start"), 1);
  EXPECT_EQ(CountEvent("b:Update"), 1);
}

TEST_F(LifecycleTest, ObjectDestroyedByAnotherUpdateGetsNoMoreFrameCallbacks) {
  // Either way of destroying: the victim is later in the update order.
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    Engine::Get().Reset();
    Events().clear();
    Probe* killer = MakeProbe("a");
    Probe* victim = MakeProbe("b");
    // The raw pointer would dangle once the victim is gone. The Ref turns false instead, which
    // serves both the guard in the hook and the final check.
    Ref<GameObject> victimRef = victim->gameObject();
    Engine::Get().Frame(0.01);
    Events().clear();
    killer->onUpdate = [&](Probe&) {
      if (!victimRef) return;
      if (immediate) {
        Object::DestroyImmediate(victimRef.Get());
      } else {
        Object::Destroy(victimRef.Get());
      }
    };
    Engine::Get().Frame(0.01);
    // DestroyImmediate ends the victim inside the hook and Destroy by the end of the same frame.
    // The log is the same either way, because the victim must not be updated in between.
    EXPECT_THAT(FrameEvents("b:"), ElementsAre("b:OnDisable", "b:OnDestroy"));
    EXPECT_FALSE(victimRef);
  }
}

TEST_F(LifecycleTest, InactiveObjectIsNotStartedUntilActivated) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Probe* p = go->AddComponent<Probe>("a");
  EXPECT_THAT(Events(), IsEmpty()) << "no Awake while inactive";
  Frames(3);
  EXPECT_THAT(Events(), IsEmpty());

  go->SetActive(true);
  // The first activation catches up on Awake and OnEnable inside SetActive itself, without waiting
  // for a frame. Start still waits for the next one.
  EXPECT_THAT(Events(), ElementsAre("a:Awake", "a:OnEnable"));
  Events().clear();
  Engine::Get().Frame(0.01);
  EXPECT_THAT(FrameEvents(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
  EXPECT_TRUE(p->isActiveAndEnabled());
}

// Awake has already run here but Start is pending. Going inactive must postpone Start, neither
// losing it nor repeating it: two active frames later there is one Start and two Updates.
TEST_F(LifecycleTest, DeactivatedBeforeStartIsStartedOnReactivation) {
  Probe* p = MakeProbe("a");
  p->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(CountEvent("a:Start"), 0);
  p->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(CountEvent("a:Start"), 1);
  EXPECT_EQ(CountEvent("a:Update"), 2);
}

TEST_F(LifecycleTest, ParentActivationDrivesChildrenEnableAndDisable) {
  Probe* parent = MakeProbe("parent");
  Probe* child = MakeProbe("child", parent->transform());
  Probe* hidden = MakeProbe("hidden", child->transform());
  // This grandchild is switched off by its own flag, so none of the changes made to its ancestors
  // below may produce an event for it.
  hidden->gameObject()->SetActive(false);
  Frames(1);
  Events().clear();

  parent->gameObject()->SetActive(false);
  EXPECT_THAT(Events(), ElementsAre("parent:OnDisable", "child:OnDisable"));
  // Hiding the parent changes what the child answers for the hierarchy but leaves its own flag
  // alone. That flag is how reactivating the parent knows which children to bring back.
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_TRUE(child->gameObject()->activeSelf());
  Frames(1);
  EXPECT_THAT(EventsOf("child:"), ElementsAre("child:OnDisable")) << "no updates while hidden";
  Events().clear();

  parent->gameObject()->SetActive(true);
  EXPECT_THAT(Events(), ElementsAre("parent:OnEnable", "child:OnEnable"))
      << "the child that is inactive itself stays quiet";
  Events().clear();

  // Moving an active child under an inactive parent hides it too.
  GameObject* inactiveParent = GameObject::Create("off");
  inactiveParent->SetActive(false);
  child->transform()->SetParent(inactiveParent->transform());
  EXPECT_THAT(Events(), ElementsAre("child:OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameCallbacksOnly) {
  Probe* p = MakeProbe("a");
  Frames(1);
  Events().clear();
  p->SetEnabled(false);
  p->SetEnabled(false);  // no second OnDisable
  Frames(2);
  // Enabling again gives OnEnable and the updates only; Awake and Start have had their single run
  // and do not return.
  p->SetEnabled(true);
  Frames(1, 0.01);
  EXPECT_THAT(FrameEvents(), ElementsAre("a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyingDuringOwnCallbacksIsSafe) {
  // The component destroys itself, its object, or its object's parent from
  // inside one of its callbacks: no crash, OnDestroy once, nothing after it.
  struct Case {
    const char* name;
    Probe::Hook Probe::*hook;
    int what;  // 0 the component, 1 its object, 2 the object's parent
  };
  const Case cases[] = {
      {"Awake, component", &Probe::onAwake, 0},
      {"Start, object", &Probe::onStart, 1},
      {"Update, object", &Probe::onUpdate, 1},
      {"Update, parent", &Probe::onUpdate, 2},
      {"LateUpdate, component", &Probe::onLateUpdate, 0},
      {"OnDisable, object", &Probe::onDisable, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    Events().clear();
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("a", parent->transform());
    Ref<Probe> ref;
    {
      // AddComponent would otherwise run Awake before returning, too early for a hook that is set
      // on the following line.
      Engine::ConstructionScope scope;  // so the hook is set before Awake
      Probe* p = go->AddComponent<Probe>("a");
      // The values are captured by copy because the hook runs after this block has ended, in some
      // cases only during the frames below.
      p->*c.hook = [parent, what = c.what](Probe& self) {
        if (what == 0) Object::DestroyImmediate(&self);
        if (what == 1) Object::DestroyImmediate(self.gameObject());
        if (what == 2) Object::DestroyImmediate(parent);
      };
      // The Ref has to be taken while the scope is open. In the Awake case the component destroys
      // itself as the scope closes, and p would already be dangling.
      ref = p;
    }
    // No frame triggers OnDisable by itself, so this case switches the component off by hand. Its
    // object is then destroyed from within the disabling, and OnDestroy must still come exactly
    // once.
    if (c.hook == &Probe::onDisable && ref) ref->SetEnabled(false);
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(CountEvent("a:OnDestroy"), 1);
    EXPECT_EQ(Events().back(), "a:OnDestroy") << "no callback after OnDestroy";
  }
}

TEST_F(LifecycleTest, AwakeWaitsForWholeTemplateTree) {
  Template::Register("Crate", [](GameObject& root) {
    Probe* outer = root.AddComponent<Probe>("outer");
    // The value is set after AddComponent has returned. The probe records what Awake saw, so
    // finding 7 and 9 there shows that Awake waited for the factory to finish.
    outer->value = 7;
    GameObject* child = GameObject::Create("lid", root.transform());
    Probe* inner = child->AddComponent<Probe>("inner");
    inner->value = 9;
    // Nothing may be awake while the factory is still filling values in.
    EXPECT_THAT(Events(), IsEmpty());
  });
  GameObject* crate = Instantiate(Template("Crate"));
  ASSERT_NE(crate, nullptr);
  // Every Awake in the tree comes before the first OnEnable, so an OnEnable can rely on its
  // relatives being awake.
  EXPECT_THAT(Events(),
              ElementsAre("outer:Awake", "inner:Awake", "outer:OnEnable", "inner:OnEnable"));
  EXPECT_EQ(crate->GetComponent<Probe>()->awakeSawValue, 7);
  EXPECT_EQ(crate->transform()->Find("lid")->gameObject()->GetComponent<Probe>()->awakeSawValue, 9);
  // The registration is not tied to this test's objects, so it is taken back by name.
  Template::Unregister("Crate");
}

TEST_F(LifecycleTest, ConstructionScopesNestAndFlushAtOutermost) {
  {
    Engine::ConstructionScope outer;
    MakeProbe("a");
    {
      Engine::ConstructionScope inner;
      MakeProbe("b");
    }
    // Closing the inner scope must not wake anything while the outer one is open. When that
    // closes, both probes wake together, in the order they were made.
    EXPECT_THAT(Events(), IsEmpty());
  }
  EXPECT_THAT(Events(), ElementsAre("a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"));
}

TEST_F(LifecycleTest, TemplateBuiltInactiveWakesOnActivation) {
  Template::Register("Hidden", [](GameObject& root) {
    root.AddComponent<Probe>("h");
    // The root is inactive by the time the construction ends, so the pending Awake has to wait for
    // the activation instead of running at the end of Instantiate.
    root.SetActive(false);
  });
  GameObject* go = Instantiate(Template("Hidden"));
  Frames(2);
  EXPECT_THAT(Events(), IsEmpty());
  go->SetActive(true);
  Frames(1, 0.01);
  // Two default frames leave 0.0133 s over, so this frame also holds a fixed step. FrameEvents()
  // is compared because its list carries no FixedUpdate.
  EXPECT_THAT(FrameEvents(),
              ElementsAre("h:Awake", "h:OnEnable", "h:Start", "h:Update", "h:LateUpdate"));
  Template::Unregister("Hidden");
}

TEST_F(LifecycleTest, FocusReachesOnlyActiveComponents) {
  struct Focus : Behaviour {
    std::vector<bool> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f); }
  };
  auto* on = GameObject::Create("on")->AddComponent<Focus>();
  auto* off = GameObject::Create("off")->AddComponent<Focus>();
  Frames(1);
  off->gameObject()->SetActive(false);
  Engine::Get().BroadcastFocus(false);
  // The list must hold exactly one entry, the value false that was broadcast.
  EXPECT_EQ(on->seen, std::vector<bool>{false});
  EXPECT_TRUE(off->seen.empty());
}

}  // namespace
}  // namespace dr::test
