// Raycasts and overlap queries as the drill, the ground probes and bombs use them.
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace dr::test {
namespace {

// Checks ray and overlap queries against hand-placed boxes whose edges are known, so each expected
// hit follows from arithmetic on centres and sizes. SetUp lays out a row along y = 0 that the
// tests share, and some tests add bodies or move a layer before asking. Table-driven tests flip
// the world-wide "queries hit triggers" switch, so they must leave it off again. Overlap results
// are compared sorted by x or by count, because their order is not part of what is checked here.
class QueryTest : public PhysicsTest {
 protected:
  // Returns the object it was given, so it can wrap a Box call; the tag falls back to "Untagged"
  // when a test does not care.
  GameObject* OnLayer(GameObject* go, const char* layer, const char* tag = "Untagged") {
    go->layer = LayerMask::NameToLayer(layer);
    go->tag = tag;
    return go;
  }
  void SetUp() override {
    PhysicsTest::SetUp();
    // Along +x from the origin: a trigger, an ore pickup, then two tiles.
    trigger = OnLayer(Box("Trigger", {1, 0}, {0.2f, 0.2f}), "Ground");
    // The trigger shares the "Ground" layer with the tiles, so a Ground query that passes it does
    // so by the trigger rule and not by the mask.
    trigger->GetComponent<Collider2D>()->SetIsTrigger(true);
    ore = OnLayer(Box("Ore", {1.5f, 0}, {0.2f, 0.2f}), "Ore");
    // One unit wide about x = 3, so its near face is at 2.5; the far tile's is at 5.5.
    nearTile = OnLayer(Box("Near", {3, 0}, {1, 1}), "Ground", "Ground");
    farTile = OnLayer(Box("Far", {6, 0}, {1, 1}), "Ground", "Ground");
  }
  GameObject *trigger = nullptr, *ore = nullptr, *nearTile = nullptr, *farTile = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheClosestColliderOnTheMaskSkippingTriggers) {
  int ground = LayerMask::GetMask({"Ground"});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, ground);  // direction not normalised
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), nearTile);
  EXPECT_TRUE(hit.collider->CompareTag("Ground"));
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, 0.f, 1e-5f);
  // The fraction is of the 10 units asked for: 2.5 / 10. The distance below stays 2.5 in world
  // units although the direction has length 2.
  EXPECT_NEAR(hit.fraction, 0.25f, 1e-5f);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

  // Near faces decide the rows: trigger 0.9, ore 1.4, near tile 2.5. A ray of 2.4 therefore ends
  // 0.1 short of the tile, and an infinite one must still give the nearest hit.
  struct Case {
    const char* what;
    int mask;
    bool triggers;
    float distance;
    GameObject* expected;
  } cases[] = {
      {"every layer", Physics2D::kAllLayers, false, 10, ore},
      {"triggers wanted", ground, true, 10, trigger},
      {"Ore only", LayerMask::GetMask({"Ore"}), false, 10, ore},
      {"too short", ground, false, 2.4f, nullptr},
      {"no layer", 0, false, 10, nullptr},
      {"unbounded", LayerMask::GetMask({"Ground"}), false, std::numeric_limits<float>::infinity(),
       nearTile},
  };
  // The switch outlives each pass; the last row has it false, which leaves it off afterwards.
  for (const Case& c : cases) {
    Physics2D::SetQueriesHitTriggers(c.triggers);
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
    EXPECT_EQ(h ? h.collider->gameObject() : nullptr, c.expected) << c.what;
  }
}

TEST_F(QueryTest, DegenerateRaysHitNothing) {
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0));
  // A negative length must not turn the ray round or count as unlimited.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -3));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10)) << "nothing behind the origin";
}

// The trigger at x = 1 is missing from the list because triggers are off, while the ray goes on
// through the solid boxes behind the first.
TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 10, Physics2D::kAllLayers);
  std::vector<GameObject*> order;
  for (const RaycastHit2D& h : hits) order.push_back(h.collider->gameObject());
  EXPECT_EQ(order, (std::vector<GameObject*>{ore, nearTile, farTile}));
}

// No step runs between the changes and the casts, so a layer must be read as it stands now and a
// new collider must be found at once. The fresh box starts at 4.4, ahead of the far tile at 5.5.
TEST_F(QueryTest, RaycastSeesCollidersMovedOrAddedSinceTheLastStep) {
  nearTile->layer = LayerMask::NameToLayer("Ore");  // now the drill must pass it
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Ground"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), farTile);
  GameObject* fresh = OnLayer(Box("Fresh", {4.5f, 0}, {0.2f, 0.2f}), "Ground");
  hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("Ground"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), fresh);
}

TEST_F(QueryTest, OverlapPointAndCircleHonourMaskAndTriggers) {
  EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.3f})->gameObject(), nearTile);
  EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.3f}, LayerMask::GetMask("Ore")), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr) << "triggers are skipped";
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0})->gameObject(), trigger);
  Physics2D::SetQueriesHitTriggers(false);

  // A blast of radius 1.2 around x = 4.5 reaches both tiles' near faces (2.5…3.5 and 5.5…6.5).
  std::vector<Collider2D*> blast =
      Physics2D::OverlapCircleAll({4.5f, 0}, 1.2f, LayerMask::GetMask("Ground"));
  ASSERT_EQ(blast.size(), 2u);
  EXPECT_NE(blast[0], blast[1]);
  // Radius 0.9 spans 3.6 to 5.4, leaving 0.1 clear of either tile.
  EXPECT_TRUE(Physics2D::OverlapCircle({4.5f, 0}, 0.9f) == nullptr);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({4.5f, 0}, 0).empty());
}

TEST_F(QueryTest, OverlapIntoABufferCanSeeTriggersAndListsEachColliderOnce) {
  // A zigzag chain of many segments under x 0…2, all within the circle's box.
  GameObject* ridge = OnLayer(GameObject::Create("Ridge"), "Ground", "Ground");
  ridge->transform()->SetPosition({0, -0.5f});
  ChainCollider2D::Chain zigzag;
  // Nine points make eight segments, alternating between y = -0.5 and -0.2 once the object's
  // offset is added.
  for (int i = 0; i <= 8; ++i) zigzag.points.push_back({-1 + 0.25f * i, i % 2 ? 0.3f : 0.f});
  ridge->AddComponent<ChainCollider2D>()->SetChains({zigzag});
  // Between the trigger (0.9…1.1) and the ore (1.4…1.6), touching both.
  const Vector2 at{1.25f, 0};
  struct Case {
    const char* what;
    bool queriesHitTriggers;
    Physics2D::Triggers triggers;
    std::vector<GameObject*> expected;
  } cases[] = {
      {"as set: triggers skipped", false, Physics2D::Triggers::AsSet, {ore}},
      {"as set: triggers wanted", true, Physics2D::Triggers::AsSet, {trigger, ore}},
      {"included whatever is set", false, Physics2D::Triggers::Include, {trigger, ore}},
  };
  // The loop below dereferences every entry, so a query that appended to the buffer instead of
  // replacing its contents would trip on these nulls.
  std::vector<Collider2D*> found{nullptr, nullptr};  // left over from an earlier look
  for (const Case& c : cases) {
    Physics2D::SetQueriesHitTriggers(c.queriesHitTriggers);
    Physics2D::OverlapCircleAll(at, 0.2f, Physics2D::kAllLayers, c.triggers, found);
    std::vector<GameObject*> objects;
    for (Collider2D* f : found) objects.push_back(f->gameObject());
    // Sorting by x makes the comparison independent of the order in which the query met the
    // colliders.
    std::sort(objects.begin(), objects.end(), [&](GameObject* a, GameObject* b) {
      return a->transform()->position().x < b->transform()->position().x;
    });
    EXPECT_EQ(objects, c.expected) << c.what;
  }
  Physics2D::SetQueriesHitTriggers(false);
  // Over the chain's peaks: one collider however many segments it meets.
  Physics2D::OverlapCircleAll({0, -0.3f}, 0.6f, LayerMask::GetMask("Ground"),
                              Physics2D::Triggers::Include, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject(), ridge);
  // Just clear of the ore's corner: its box, but not its shape.
  Physics2D::OverlapCircleAll({1.74f, 0.24f}, 0.18f, Physics2D::kAllLayers,
                              Physics2D::Triggers::Include, found);
  // The ore's corner is at (1.6, 0.1), 0.14 away on both axes, or about 0.198 from the centre:
  // more than the radius of 0.18, though the circle's bounding box covers the corner. Only an
  // exact shape test rejects it.
  EXPECT_TRUE(found.empty());
}

TEST_F(QueryTest, OverlapBoxFindsBodiesOfEveryTypeInsideItsArea) {
  // A blast cell (4 … 5 by -0.5 … 0.5) between the two tiles, with a box
  // monster that never moves (kinematic) and a walker (dynamic) in it.
  GameObject* chest = Box("Chest", {4.3f, 0}, {0.4f, 0.4f});
  Body(chest, RigidbodyType2D::Kinematic);
  GameObject* walker = Box("Walker", {4.8f, 0.2f}, {0.3f, 0.3f});
  Body(walker);
  // The chest spans x 4.1 to 4.5 and the near tile ends at 3.5. The second row covers 3.2 to 4.2
  // and meets both; the third covers 3.61 to 3.99 and stays 0.11 clear of each.
  struct Case {
    const char* what;
    Vector2 center, size;
    std::vector<GameObject*> expected;
  } cases[] = {
      {"the cell", {4.5f, 0}, {1, 1}, {chest, walker}},
      {"a cell reaching the near tile", {3.7f, 0}, {1, 1}, {nearTile, chest}},
      // In the gap, inside the tree's enlarged boxes of both but touching neither.
      {"between the tile and the chest", {3.8f, 0}, {0.38f, 0.2f}, {}},
      {"no area", {4.5f, 0}, {0, 1}, {}},
  };
  // Shared by all rows, so the empty results also show that earlier finds are cleared.
  std::vector<Collider2D*> found;
  for (const Case& c : cases) {
    Physics2D::OverlapBoxAll(c.center, c.size, Physics2D::kAllLayers, Physics2D::Triggers::AsSet,
                             found);
    std::vector<GameObject*> objects;
    for (Collider2D* f : found) objects.push_back(f->gameObject());
    std::sort(objects.begin(), objects.end(), [](GameObject* a, GameObject* b) {
      return a->transform()->position().x < b->transform()->position().x;
    });
    EXPECT_EQ(objects, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace dr::test
