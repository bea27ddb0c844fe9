// Transforms (world and local conversions, re-parenting) and Instantiate with
// its placement options.
#include <gmock/gmock.h>

#include "CoreFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace dr::test {
namespace {

using ::testing::ElementsAre;

// Compares each axis with an absolute tolerance, since turning by degrees leaves small float
// errors. A failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The base has an offset, a turn and a scale at once, so a step left out or done in the wrong
// order shows up. Scale comes first, then the turn, then the offset: (1, 0) becomes (2, 0), then
// (0, 2), then (10, 7).
class TransformTest : public CoreTest {
 protected:
  // A base at (10, 5), turned 90°, scaled 2: local (1, 0) lands at (10, 7).
  Transform* MakeBase() {
    Transform* t = GameObject::Create("base")->transform();
    t->localPosition = {10, 5, 1};
    t->localRotation = 90;
    t->localScale = {2, 2, 1};
    return t;
  }
};

TEST_F(TransformTest, WorldAndLocalConvertThroughParents) {
  Transform* base = MakeBase();
  Transform* arm = GameObject::Create("arm", base)->transform();
  arm->localPosition = {1, 0, 0};
  arm->localRotation = 30;
  ExpectNear(arm->position(), {10, 7, 1});
  // Rotations add up along the parents: 90 + 30.
  EXPECT_FLOAT_EQ(arm->rotation(), 120);
  ExpectNear(arm->lossyScale(), {2, 2, 1});
  ExpectNear(arm->InverseTransformPoint(arm->TransformPoint({3, -2, 0})), {3, -2, 0});
  Vector2 right = arm->right();
  // The direction follows the world rotation of 120° but not the scale of 2; it stays a unit
  // vector, about (-0.5, 0.866).
  EXPECT_NEAR(right.x, std::cos(120 * Mathf::Deg2Rad), 1e-5);
  EXPECT_NEAR(right.y, std::sin(120 * Mathf::Deg2Rad), 1e-5);

  // The setters take world values and have to undo the base to find the local ones. For a world
  // rotation of -45 the local one is -45 - 90 = -135, and reading it back gives -45, not 315.
  arm->SetPosition({0, 0, 0});
  ExpectNear(arm->position(), {0, 0, 0});
  arm->SetRotation(-45);
  EXPECT_FLOAT_EQ(arm->rotation(), -45);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
  Transform* base = MakeBase();
  for (bool stays : {true, false}) {
    SCOPED_TRACE(stays);
    Transform* t = GameObject::Create("t")->transform();
    t->localPosition = {3, 4, 0};
    t->localRotation = 10;
    t->SetParent(base, stays);
    // Keeping world values means new local ones that cancel the base: position (-0.5, 3.5, -1),
    // rotation 10 - 90 = -80 and scale 0.5 in x and y.
    if (stays) {
      ExpectNear(t->position(), {3, 4, 0});
      EXPECT_NEAR(t->rotation(), 10, 1e-4);
      ExpectNear(t->lossyScale(), {1, 1, 1});
    } else {
      // Here the local values stay and the world ones change: (3, 4) is scaled to (6, 8), turned
      // to (-8, 6) and moved to (2, 11).
      ExpectNear(t->localPosition, {3, 4, 0});
      ExpectNear(t->position(), base->TransformPoint({3, 4, 0}));
    }
    // Detaching with world values kept must leave the object where it was in both rounds. It also
    // empties the base for the next round.
    t->SetParent(nullptr, true);
    EXPECT_EQ(base->childCount(), 0);
    ExpectNear(t->position(), stays ? Vector3{3, 4, 0} : base->TransformPoint({3, 4, 0}));
  }
}

TEST_F(TransformTest, ChildrenKeepOrderAndFindByPath) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("a", root)->transform();
  Transform* b = GameObject::Create("b", root)->transform();
  Transform* c = GameObject::Create("c", root)->transform();
  GameObject::Create("tip", b);
  b->SetAsFirstSibling();
  EXPECT_THAT(root->children(), ElementsAre(b, a, c));
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  // An index past the end is clamped to the last place and is no error.
  a->SetSiblingIndex(99);
  EXPECT_THAT(root->children(), ElementsAre(b, c, a));
  // Each part of the path between slashes goes one level down; a missing part gives null, as
  // "a/tip" shows.
  EXPECT_EQ(root->Find("b/tip")->gameObject()->name, "tip");
  EXPECT_EQ(root->Find("a/tip"), nullptr);
  EXPECT_EQ(root->Find("tip"), nullptr) << "only direct children by plain name";
  EXPECT_TRUE(root->Find("b/tip")->IsChildOf(root));
  EXPECT_EQ(root->Find("b/tip")->root(), root);
}

TEST_F(TransformTest, ComponentLookupsWalkTheTree) {
  Probe* top = MakeProbe("top");
  GameObject* mid = GameObject::Create("mid", top->transform());
  Probe* low = MakeProbe("low", mid->transform());
  Probe* hidden = MakeProbe("hidden", mid->transform());
  hidden->gameObject()->SetActive(false);
  // mid holds no Probe itself, so the search has to go up in one case and down in the other.
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), top);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), low);
  // The starting object counts too and comes first. Inactive objects are left out unless true is
  // passed.
  EXPECT_THAT(top->gameObject()->GetComponentsInChildren<Probe>(), ElementsAre(top, low));
  EXPECT_THAT(top->gameObject()->GetComponentsInChildren<Probe>(true),
              ElementsAre(top, low, hidden));
  EXPECT_EQ(low->GetComponent<Probe>(), low);
}

using InstantiateTest = TransformTest;

TEST_F(InstantiateTest, PlacementOptions) {
  // The builder's placement is only a default: it is read as local or world values depending on
  // the overload, and an explicit position and rotation replace it.
  Template::Register("Gem", [](GameObject& root) {
    root.transform()->localPosition = {1, 0, 0};
    root.transform()->localRotation = 15;
    root.AddComponent<Probe>("gem");
  });
  Transform* base = MakeBase();

  GameObject* plain = Instantiate(Template("Gem"));
  EXPECT_EQ(plain->name, "Gem");
  EXPECT_EQ(plain->transform()->parent(), nullptr);
  ExpectNear(plain->transform()->position(), {1, 0, 0});

  GameObject* local = Instantiate(Template("Gem"), base);
  EXPECT_EQ(local->transform()->parent(), base);
  ExpectNear(local->transform()->localPosition, {1, 0, 0});
  // Local (1, 0, 0) under the base lands at (10, 7, 1), and the rotation is 90 + 15 = 105.
  ExpectNear(local->transform()->position(), {10, 7, 1});
  EXPECT_NEAR(local->transform()->rotation(), 105, 1e-4);

  // With true the template's own values are taken as world values, so the base does not shift the
  // result.
  GameObject* world = Instantiate(Template("Gem"), base, true);
  ExpectNear(world->transform()->position(), {1, 0, 0});
  EXPECT_NEAR(world->transform()->rotation(), 15, 1e-4);

  // An explicit position and rotation are world values even when a parent is given.
  GameObject* placed = Instantiate(Template("Gem"), Vector3{-4, 2, 0}, 45, base);
  EXPECT_EQ(placed->transform()->parent(), base);
  ExpectNear(placed->transform()->position(), {-4, 2, 0});
  EXPECT_NEAR(placed->transform()->rotation(), 45, 1e-4);

  GameObject* free = Instantiate(Template("Gem"), Vector3{7, 7, 0}, -90);
  ExpectNear(free->transform()->position(), {7, 7, 0});
  EXPECT_FLOAT_EQ(free->transform()->rotation(), -90);

  // One Awake for each of the five instances above, and no frame has run: Instantiate wakes the
  // object before it returns.
  EXPECT_EQ(CountEvent("gem:Awake"), 5);
  Template::Unregister("Gem");
}

TEST_F(InstantiateTest, AwakeSeesFinalPlacement) {
  struct Placed : Behaviour {
    Vector3 seen;
    Transform* parentSeen = nullptr;
    // Records what Awake itself can see. If it ran as soon as the component was added, it would
    // find neither the parent nor the requested position.
    void Awake() override {
      seen = transform()->position();
      parentSeen = transform()->parent();
    }
  };
  Template::Register("Placed", [](GameObject& root) { root.AddComponent<Placed>(); });
  Transform* base = MakeBase();
  GameObject* g = Instantiate(Template("Placed"), Vector3{3, 3, 0}, 0, base);
  auto* p = g->GetComponent<Placed>();
  ExpectNear(p->seen, {3, 3, 0});
  EXPECT_EQ(p->parentSeen, base);
  Template::Unregister("Placed");
}

TEST_F(InstantiateTest, UnknownTemplateIsLoggedAndGivesNothing) {
  Log::StartCapture();
  EXPECT_EQ(Instantiate(Template("Nope")), nullptr);
  EXPECT_FALSE(Template("Nope"));
  Log::StopCapture();
  // Captured lines stay readable after the capture has stopped.
  EXPECT_TRUE(Log::Captured("unknown template 'Nope'"));
  // A failed Instantiate must not leave a half-made object in the scene.
  EXPECT_EQ(Engine::Get().ActiveScene().ObjectCount(), 0u);
}

}  // namespace
}  // namespace dr::test
