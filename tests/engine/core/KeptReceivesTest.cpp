// Whether an object's components get their step and frame callbacks is kept
// per object between passes. Every change above a component (activation,
// parenting, destruction) must reach that kept answer before the next
// component is visited, even when an earlier component makes the change in
// the middle of a pass.
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using KeptReceivesTest = CoreTest;

/// root > mid > leaf (the probe that is watched), an inactive stand-by parent
/// "off", and "first", which runs before all of them in every pass.
struct Tree {
  Probe* first = nullptr;
  GameObject* root = nullptr;
  GameObject* mid = nullptr;
  GameObject* off = nullptr;
  Probe* leaf = nullptr;
};

struct Change {
  const char* name;
  std::function<void(Tree&)> before;  ///< brings the started tree to where the case begins
  std::function<void(Tree&)> change;  ///< made inside first's Update
  bool leafUpdatesThatFrame;
};

TEST_F(KeptReceivesTest, ChangeMadeEarlierInThePassReachesTheLeafTheSameFrame) {
  const std::vector<Change> cases = {
      {"parent deactivated", nullptr, [](Tree& t) { t.mid->SetActive(false); }, false},
      {"top deactivated", nullptr, [](Tree& t) { t.root->SetActive(false); }, false},
      {"reparented under an inactive parent", nullptr,
       [](Tree& t) { t.leaf->transform()->SetParent(t.off->transform()); }, false},
      {"parent under an inactive parent", nullptr,
       [](Tree& t) { t.mid->transform()->SetParent(t.off->transform()); }, false},
      {"top destroyed at the end of the frame", nullptr, [](Tree& t) { Object::Destroy(t.root); },
       false},
      {"parent destroyed at the end of the frame", nullptr, [](Tree& t) { Object::Destroy(t.mid); },
       false},
      {"parent destroyed now", nullptr, [](Tree& t) { Object::DestroyImmediate(t.mid); }, false},
      {"parent re-activated", [](Tree& t) { t.mid->SetActive(false); },
       [](Tree& t) { t.mid->SetActive(true); }, true},
      {"top re-activated", [](Tree& t) { t.root->SetActive(false); },
       [](Tree& t) { t.root->SetActive(true); }, true},
      {"moved out from under an inactive parent",
       [](Tree& t) { t.leaf->transform()->SetParent(t.off->transform()); },
       [](Tree& t) { t.leaf->transform()->SetParent(t.mid->transform()); }, true},
      {"inactive parent's parent activated",
       [](Tree& t) { t.mid->transform()->SetParent(t.off->transform()); },
       [](Tree& t) { t.off->SetActive(true); }, true},
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Get().Reset();
    Events().clear();
    Tree t;
    t.first = MakeProbe("first");
    t.root = GameObject::Create("root");
    t.mid = GameObject::Create("mid", t.root->transform());
    t.leaf = MakeProbe("leaf", t.mid->transform());
    t.off = GameObject::Create("off");
    t.off->SetActive(false);
    Frames(1);  // started while everything is active
    if (c.before) c.before(t);
    // Every object has asked (and kept) its answer before the change.
    Frames(2);
    Events().clear();
    bool changed = false;
    t.first->onUpdate = [&](Probe&) {
      if (!changed) c.change(t);
      changed = true;
    };
    Engine::Get().Frame(0.01);
    if (c.leafUpdatesThatFrame) {
      EXPECT_THAT(FrameEvents("leaf:"), testing::IsSupersetOf({"leaf:Update", "leaf:LateUpdate"}));
    } else {
      EXPECT_EQ(CountEvent("leaf:Update"), 0);
      EXPECT_EQ(CountEvent("leaf:LateUpdate"), 0);
    }
  }
}

/// The Update and LateUpdate calls only, in the order they came.
std::vector<std::string> Updates() {
  std::vector<std::string> out;
  for (const auto& e : FrameEvents())
    if (e.find("Update") != std::string::npos) out.push_back(e);
  return out;
}

TEST_F(KeptReceivesTest, DestroyedBranchStaysQuietAndTheRestKeepsItsOrder) {
  Probe* a = MakeProbe("a");
  Probe* holder = MakeProbe("holder");
  MakeProbe("b", holder->transform());
  MakeProbe("c");
  Frames(1);
  Events().clear();

  a->onUpdate = [&](Probe&) { Object::Destroy(holder->gameObject()); };
  Engine::Get().Frame(0.01);
  EXPECT_THAT(Updates(), ElementsAre("a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"));
  EXPECT_EQ(CountEvent("b:OnDestroy"), 1);
  a->onUpdate = nullptr;
  Events().clear();
  Engine::Get().Frame(0.01);
  EXPECT_THAT(Updates(), ElementsAre("a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"));
}

TEST_F(KeptReceivesTest, ToggledBackAndForthWithinOneFrameEndsAsItStands) {
  Probe* first = MakeProbe("first");
  GameObject* parent = GameObject::Create("parent");
  MakeProbe("leaf", parent->transform());
  Frames(1);
  Events().clear();
  first->onUpdate = [&](Probe&) {
    parent->SetActive(false);
    parent->SetActive(true);
    parent->SetActive(false);
  };
  first->onLateUpdate = [&](Probe&) { parent->SetActive(true); };
  Engine::Get().Frame(0.01);
  EXPECT_THAT(FrameEvents("leaf:"), ElementsAre("leaf:OnDisable", "leaf:OnEnable", "leaf:OnDisable",
                                                "leaf:OnEnable", "leaf:LateUpdate"));
  first->onUpdate = nullptr;
  first->onLateUpdate = nullptr;
  Events().clear();
  Engine::Get().Frame(0.01);
  EXPECT_THAT(FrameEvents("leaf:"), ElementsAre("leaf:Update", "leaf:LateUpdate"));
  EXPECT_THAT(EventsOf("parent:"), IsEmpty());
}

}  // namespace
}  // namespace dr::test
