// Overlap queries for a few layers (a shot looking for the rig and the base in
// a crowd of monsters) answer from the colliders on those layers instead of
// walking the world's tree. Every answer must be the tree walk's, in its
// order, whatever happened to the colliders since they were built.
#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace dr::test {
namespace {

// The tree walk as the queries have always done it: fixtures in the tree's
// order, on the mask's layers as the objects stand now, triggers only when
// asked, a circle meeting a shape as a touching contact would, each collider
// once.
class TreeWalk : public b2QueryCallback {
 public:
  TreeWalk(const b2CircleShape& circle, int mask, bool triggers)
      : circle_(circle), mask_(mask), triggers_(triggers) {}
  bool ReportFixture(b2Fixture* f) override {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (f->IsSensor() && !triggers_) return true;
    if (!LayerMask::Contains(mask_, c->gameObject()->layer)) return true;
    b2Transform identity;
    identity.SetIdentity();
    bool touches = false;
    for (int32 i = 0; i < f->GetShape()->GetChildCount() && !touches; ++i)
      touches =
          b2TestOverlap(&circle_, 0, f->GetShape(), i, identity, f->GetBody()->GetTransform());
    if (touches && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  b2CircleShape circle_;
  int mask_;
  bool triggers_;
};

std::vector<Collider2D*> WalkTree(Vector2 at, float radius, int mask, bool triggers) {
  b2CircleShape circle;
  circle.m_p = {at.x, at.y};
  circle.m_radius = radius;
  TreeWalk walk(circle, mask, triggers);
  b2AABB box;
  box.lowerBound = circle.m_p - b2Vec2(radius, radius);
  box.upperBound = circle.m_p + b2Vec2(radius, radius);
  Physics2D::World().QueryAABB(&walk, box);
  return walk.found;
}

class QueryByLayerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    player = LayerMask::NameToLayer("Player");
    master = LayerMask::NameToLayer("Master");
    // A crowd on "Master" (bodies with a hurt box each) over a floor, and a
    // few things on "Player" and "Default" among them: a rig, a base area
    // (a trigger), a crate.
    floor = Box("Floor", {0, -0.6f}, {12, 0.2f});
    floor->layer = LayerMask::NameToLayer("Ground");
    for (int i = 0; i < 24; ++i) {
      GameObject* m = Box("Monster", {-5.5f + 0.5f * static_cast<float>(i % 12), i < 12 ? 0 : 0.5f},
                          {0.4f, 0.4f});
      m->layer = master;
      Body(m);
      GameObject* hurt = Box("Hurt", {m->transform()->position().x, m->transform()->position().y},
                             {0.3f, 0.3f}, m->transform());
      hurt->layer = master;
      hurt->GetComponent<Collider2D>()->SetIsTrigger(true);
      crowd.push_back(m);
    }
    rig = Box("Rig", {0.25f, 0.2f}, {0.8f, 0.5f});
    rig->layer = player;
    rigBody = Body(rig);
    area = Box("Base", {-4, 0.5f}, {2, 2});
    area->GetComponent<Collider2D>()->SetIsTrigger(true);
    crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({3, 0.2f});
    crate->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    Steps(1);
  }

  /// Every query over a grid of circles, each mask and trigger rule, against the tree walk.
  void ExpectTheTreeWalksAnswers(const std::string& after) {
    const int masks[] = {LayerMask::GetMask("Player"), LayerMask::GetMask({"Player", "Default"}),
                         LayerMask::GetMask("Master"), Physics2D::kAllLayers, 0};
    std::vector<Collider2D*> found;
    int met = 0, metTwice = 0;
    for (float x = -6; x <= 6; x += 0.35f)
      for (float y = -0.5f; y <= 1.6f; y += 0.35f)
        for (float radius : {0.05f, 0.3f, 1.1f})
          for (int mask : masks)
            for (bool triggers : {false, true}) {
              Physics2D::OverlapCircleAll(
                  {x, y}, radius, mask,
                  triggers ? Physics2D::Triggers::Include : Physics2D::Triggers::AsSet, found);
              const std::vector<Collider2D*> walked = WalkTree({x, y}, radius, mask, triggers);
              ASSERT_EQ(found, walked) << after << ": at (" << x << ", " << y << ") radius "
                                       << radius << " mask " << mask << " triggers " << triggers;
              met += !walked.empty();
              metTwice += walked.size() > 1;
              if (!triggers) {  // the first collider met, as the walk meets it
                EXPECT_EQ(Physics2D::OverlapCircle({x, y}, radius, mask),
                          walked.empty() ? nullptr : walked.front())
                    << after;
              }
            }
    // The grid must really meet things, one and several at a time.
    EXPECT_GT(met, 100) << after;
    EXPECT_GT(metTwice, 20) << after;
  }

  // Public: the change table below works on the fixture.
 public:
  int player = 0, master = 0;
  GameObject *floor = nullptr, *rig = nullptr, *area = nullptr, *crate = nullptr;
  Rigidbody2D* rigBody = nullptr;
  std::vector<GameObject*> crowd;
};

TEST_F(QueryByLayerTest, AnOverlapAnswersAsTheTreeWalkWhateverChangedSinceTheBuild) {
  // Each change is checked at once (queries see the world as of the last
  // step plus what was added since) and again after a step.
  struct Case {
    const char* what;
    std::function<void(QueryByLayerTest&)> change;
  } cases[] = {
      {"as built", [](QueryByLayerTest&) {}},
      {"a monster moved onto the rig's layer",
       [](QueryByLayerTest& t) { t.crowd[3]->layer = t.player; }},
      {"the rig moved onto the monsters' layer",
       [](QueryByLayerTest& t) { t.rig->layer = t.master; }},
      {"a layer taken from another object",
       [](QueryByLayerTest& t) { t.crowd[15]->layer = t.rig->layer; }},
      {"back to the rig's layer", [](QueryByLayerTest& t) { t.rig->layer = t.player; }},
      {"a layer out of range", [](QueryByLayerTest& t) { t.crowd[5]->layer = 40; }},
      {"the crate disabled",
       [](QueryByLayerTest& t) { t.crate->GetComponent<Collider2D>()->SetEnabled(false); }},
      {"the crate enabled again",
       [](QueryByLayerTest& t) { t.crate->GetComponent<Collider2D>()->SetEnabled(true); }},
      {"the base area hidden", [](QueryByLayerTest& t) { t.area->SetActive(false); }},
      {"the base area shown", [](QueryByLayerTest& t) { t.area->SetActive(true); }},
      {"the rig out of the simulation",
       [](QueryByLayerTest& t) { t.rigBody->SetSimulated(false); }},
      {"the rig back in", [](QueryByLayerTest& t) { t.rigBody->SetSimulated(true); }},
      {"the rig teleported into the crowd",
       [](QueryByLayerTest& t) {
         t.rigBody->SetPosition({-3, 0.9f});
       }},
      {"the rig grown (its shapes rebuilt)",
       [](QueryByLayerTest& t) {
         t.rig->GetComponent<BoxCollider2D>()->SetSize({1.6f, 0.6f});
       }},
      {"the crate made a trigger",
       [](QueryByLayerTest& t) { t.crate->GetComponent<Collider2D>()->SetIsTrigger(true); }},
      {"a second collider on the rig",
       [](QueryByLayerTest& t) { t.rig->AddComponent<CircleCollider2D>()->SetRadius(0.4f); }},
      {"a monster's body destroyed, its hurt box left",
       [](QueryByLayerTest& t) {
         Object::DestroyImmediate(t.crowd[7]->GetComponent<Rigidbody2D>());
       }},
      {"a monster destroyed", [](QueryByLayerTest& t) { Object::DestroyImmediate(t.crowd[8]); }},
      {"the rig's layer crowded (more than a few colliders)",
       [](QueryByLayerTest& t) {
         for (int i = 12; i < 24; ++i) t.crowd[static_cast<size_t>(i)]->layer = t.player;
       }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    ExpectTheTreeWalksAnswers(c.what);
    Steps(1);
    ExpectTheTreeWalksAnswers(std::string(c.what) + ", after a step");
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace dr::test
