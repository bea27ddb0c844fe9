// Destruction now, at the end of the frame and after scaled delays, and the
// checked references that must read empty afterwards.
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;

using DestroyTest = CoreTest;

TEST_F(DestroyTest, DestroyWaitsForEndOfFrameThenRefsReadEmpty) {
  Probe* p = MakeProbe("a");
  Ref<GameObject> obj = p->gameObject();
  Ref<Probe> comp = p;
  // An object destroyed in Update must get no LateUpdate in the same frame, though it is still
  // alive then.
  p->onLateUpdate = [&](Probe&) { ADD_FAILURE() << "LateUpdate after Destroy"; };
  bool sawAliveAfterCall = false;
  p->onUpdate = [&](Probe& self) {
    Object::Destroy(self.gameObject());
    // Read inside the callback, because after Frame returns the object is already gone.
    sawAliveAfterCall = static_cast<bool>(obj) && !self.IsDestroyed();
  };
  Engine::Get().Frame(0.01);
  EXPECT_TRUE(sawAliveAfterCall) << "Destroy is deferred";
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_EQ(obj.Get(), nullptr);
  EXPECT_EQ(CountEvent("a:OnDestroy"), 1);
  EXPECT_EQ(Engine::Get().ActiveScene().ObjectCount(), 0u);
}

TEST_F(DestroyTest, ReusedSlotDoesNotReviveOldRef) {
  GameObject* first = GameObject::Create("first");
  // The slot number is noted while the object is alive, to recognise the slot when a later object
  // gets it.
  uint32_t slot = first->Slot();
  Ref<GameObject> old = first;
  Object::DestroyImmediate(first);
  EXPECT_FALSE(old);

  // Keep making objects until one lands in the freed slot.
  GameObject* reuse = nullptr;
  // Tries up to eight objects, so the test does not depend on the order in which free slots are
  // handed out.
  for (int i = 0; i < 8 && !reuse; ++i) {
    GameObject* g = GameObject::Create("next");
    if (g->Slot() == slot) reuse = g;
  }
  ASSERT_NE(reuse, nullptr) << "slots are expected to be reused";
  // A reference that compared only the slot would now find the new object. The generation tells
  // the two apart.
  EXPECT_FALSE(old) << "same slot, newer generation";
  EXPECT_EQ(old.Get(), nullptr);
  Ref<GameObject> fresh = reuse;
  EXPECT_EQ(fresh.Get(), reuse);
  EXPECT_FALSE(old == fresh);

  Frames(1);  // memory of the first object released; the new one stays
  EXPECT_FALSE(old);
  EXPECT_EQ(fresh.Get(), reuse);
}

TEST_F(DestroyTest, RefsResolveWhileTheSlotTableGrows) {
  // Far more objects than the table has room for at first: every growth
  // moves the entries, and every reference made before and after must still
  // find its object (and a destroyed one none).
  std::vector<GameObject*> made;
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 5000; ++i) {
    made.push_back(GameObject::Create("crowd"));
    refs.emplace_back(made.back());
    // Destroys objects 3, 10, 17 and so on while the table is still growing. Later objects may
    // take over those slots, and the old references must stay empty even then.
    if (i % 7 == 3) Object::DestroyImmediate(made.back());
  }
  for (size_t i = 0; i < made.size(); ++i)
    ASSERT_EQ(refs[i].Get(), i % 7 == 3 ? nullptr : made[i]) << "object " << i;
}

TEST_F(DestroyTest, RefFromDestroyedOrNullIsEmpty) {
  Ref<GameObject> none;
  Ref<GameObject> fromNull = static_cast<GameObject*>(nullptr);
  GameObject* g = GameObject::Create();
  Object::DestroyImmediate(g);
  // The destroyed object's memory lasts until the end of the frame, so `g` can still be read here.
  // The reference made from it is empty from the start.
  Ref<GameObject> fromDead = g;
  EXPECT_FALSE(none);
  EXPECT_FALSE(fromNull);
  EXPECT_FALSE(fromDead);
  EXPECT_TRUE(none == fromNull);
}

TEST_F(DestroyTest, DestroyImmediateRunsCallbacksNowChildrenFirst) {
  Probe* root = MakeProbe("root");
  Probe* child = MakeProbe("child", root->transform());
  MakeProbe("grandchild", child->transform());
  // Lets the first frame's callbacks pass and then clears the list, so that only the events of the
  // destruction are compared.
  Frames(1);
  Events().clear();
  // The deepest object goes first, and each object gets both OnDisable and OnDestroy before its
  // parent gets either.
  Object::DestroyImmediate(root->gameObject());
  EXPECT_THAT(Events(),
              ElementsAre("grandchild:OnDisable", "grandchild:OnDestroy", "child:OnDisable",
                          "child:OnDestroy", "root:OnDisable", "root:OnDestroy"));
  // Memory stays until the end of the frame, so the raw pointer is still readable.
  EXPECT_TRUE(root->IsDestroyed());
  EXPECT_EQ(root->gameObject()->transform()->childCount(), 0);
  Frames(1);
  EXPECT_EQ(Engine::Get().ActiveScene().ObjectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  Probe* a = MakeProbe("a");
  Probe* b = a->gameObject()->AddComponent<Probe>("b");
  Object::Destroy(b);
  EXPECT_EQ(a->gameObject()->GetComponents<Probe>().size(), 2u) << "deferred";
  Frames(1);
  EXPECT_EQ(a->gameObject()->GetComponents<Probe>().size(), 1u);
  // The component left over must be `a`; the count alone would not show that the right one went.
  EXPECT_EQ(a->gameObject()->GetComponent<Probe>(), a);
  EXPECT_EQ(CountEvent("b:OnDestroy"), 1);
  EXPECT_EQ(CountEvent("a:OnDestroy"), 0);
}

TEST_F(DestroyTest, DelayedDestroyCountsScaledTime) {
  Probe* p = MakeProbe("a");
  Ref<GameObject> ref = p->gameObject();
  // 29 frames of 1/60 s make about 0.483 s, short of the delay. The 100 frames at scale 0 add
  // nothing, and one more at scale 1 reaches 0.5 s.
  Object::Destroy(p->gameObject(), 0.5f);
  Frames(29);  // 29/60 s
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0);
  Frames(100);
  EXPECT_TRUE(ref) << "no scaled time passes at time scale 0";
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_FALSE(ref) << "destroyed on the frame that reaches 0.5 s";
}

TEST_F(DestroyTest, DestroyRequestedDuringOnDestroyHappensSameFrame) {
  Probe* a = MakeProbe("a");
  Probe* b = MakeProbe("b");
  Ref<GameObject> bRef = b->gameObject();
  // This Destroy comes in while the end-of-frame destruction is already running. That pass must
  // also take requests added during it, or `b` would live on into the next frame.
  a->onDestroy = [&](Probe&) { Object::Destroy(bRef.Get()); };
  Object::Destroy(a->gameObject());
  Frames(1);
  EXPECT_FALSE(bRef);
}

TEST_F(DestroyTest, DestroyTwiceAndDestroyNullAreHarmless) {
  Probe* p = MakeProbe("a");
  Object::Destroy(p->gameObject());
  Object::Destroy(p->gameObject());
  // The component belongs to an object that is already waiting to be destroyed, so it is reached
  // by two routes and must still get only one OnDestroy.
  Object::Destroy(p);
  Object::Destroy(nullptr);
  Object::DestroyImmediate(nullptr);
  // The second frame would show a repeated request that was carried over.
  Frames(2);
  EXPECT_EQ(CountEvent("a:OnDestroy"), 1);
}

TEST_F(DestroyTest, ComponentAddedDuringOnDestroyIsDestroyedToo) {
  Probe* p = MakeProbe("a");
  Ref<Probe> late;
  // The component joins an object that is already being destroyed. It must be dead when
  // DestroyImmediate returns, or it would outlive its object.
  p->onDestroy = [&](Probe& self) { late = self.gameObject()->AddComponent<Probe>("late"); };
  Object::DestroyImmediate(p->gameObject());
  EXPECT_FALSE(late);
  // Runs the release at the end of the frame with the late component included.
  Frames(1);
}

TEST_F(DestroyTest, ChildAddedDuringParentOnDestroyDiesWithIt) {
  Probe* p = MakeProbe("a");
  Ref<GameObject> late;
  // Children are destroyed before their parent's OnDestroy runs, so this child arrives after that
  // step. The parent has to look for children again, or the new one would be left under a dead
  // parent.
  p->onDestroy = [&](Probe& self) { late = GameObject::Create("late", self.transform()); };
  Object::DestroyImmediate(p->gameObject());
  EXPECT_FALSE(late);
  Frames(1);
}

}  // namespace
}  // namespace dr::test
