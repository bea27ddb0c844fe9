/*
 * Checks a collider built from chains of points that are solid on one side only, the side set by
 * the direction in which the points run. ChunkedFloor splits one floor into several chains that
 * know their neighbours through ghost points, and a sliding box then shows whether the seams can
 * be felt. The other tests cover mirrored objects and the replacing of chains. The tests step the
 * physics and read positions, velocities and contacts, or cast rays at the shapes.
 */
#include "engine/physics/ChainCollider2D.h"

#include "PhysicsFixture.h"

namespace dr::test {
namespace {

using Chain = ChainCollider2D::Chain;

class ChainCollider2DTest : public PhysicsTest {
 protected:
  /// A flat floor at y = 0 from x = 0 to 40 cut into four chunks of 10 m, each
  /// with a vertex every 2.5 m; the chains run right to left (solid below)
  /// and name their neighbours' vertices as ghosts.
  static std::vector<Chain> ChunkedFloor() {
    std::vector<Chain> chains;
    for (int chunk = 0; chunk < 4; ++chunk) {
      Chain c;
      float right = 10.f * (chunk + 1), left = 10.f * chunk;
      // The slack of 0.01 keeps the left end in the chain even if repeated subtraction rounds.
      // Chunk 1 gets 20, 17.5, 15, 12.5 and 10 with ghosts at 22.5 and 7.5, so neighbours share an
      // end point and each ghost is the next vertex beyond it.
      for (float x = right; x >= left - 0.01f; x -= 2.5f) c.points.push_back({x, 0});
      c.prevGhost = Vector2{right + 2.5f, 0};
      c.nextGhost = Vector2{left - 2.5f, 0};
      chains.push_back(std::move(c));
    }
    return chains;
  }
};

TEST_F(ChainCollider2DTest, ABoxSlidesAcrossChainsAndSegmentsWithoutCatching) {
  GameObject* terrain = GameObject::Create("Terrain");
  terrain->tag = "Ground";
  auto* floor = terrain->AddComponent<ChainCollider2D>();
  floor->SetSharedMaterial({0, 0});
  floor->SetChains(ChunkedFloor());
  EXPECT_EQ(floor->shapeCount(), 4);

  GameObject* crate = Box("Crate", {2, 0.5f}, {1, 1});
  // Both materials are zeroed, so the crate should hold its speed of 5 and a change points to a
  // seam.
  crate->GetComponent<Collider2D>()->SetSharedMaterial({0, 0});
  auto* log = crate->AddComponent<ContactLog>();
  Rigidbody2D* rb = Body(crate);
  // Rotation is left free so that catching on a seam could also tip the crate, which the rotation
  // check below would notice.
  rb->SetFreezeRotation(false);
  Steps(10);  // settle
  rb->SetVelocity({5, 0});
  float slowest = 5, fastest = 5, highest = 0;
  // The run crosses the seams at 10, 20 and 30 and stops before the floor ends at 40. At 5 m/s it
  // takes about 7 seconds, well inside the limit of 20.
  while (rb->position().x < 37) {
    Steps(1);
    slowest = std::min(slowest, rb->velocity().x);
    fastest = std::max(fastest, rb->velocity().x);
    highest = std::max(highest, std::fabs(rb->velocity().y));
    ASSERT_LT(Time::fixedTime(), 20.f) << "stuck at x = " << rb->position().x;
  }
  EXPECT_GT(slowest, 4.95f) << "caught on a seam";
  EXPECT_LT(fastest, 5.05f);
  EXPECT_LT(highest, 0.05f) << "hopped over a seam";
  EXPECT_NEAR(rb->rotation(), 0, 0.5f);
  EXPECT_EQ(log->Take(), (std::vector<std::string>{"collide:Ground"}))
      << "one enter for the whole floor";
}

TEST_F(ChainCollider2DTest, ChainsCollideOnOneSideAndMirroringKeepsTheSolidSide) {
  struct Case {
    float scaleX;
    std::vector<Vector2> points;  // in the object's local space
  } cases[] = {
      {1, {{5, 0}, {-5, 0}}},
      // Mirrored: solid stays below (the local side), though the points now
      // run left to right in world space.
      {-1, {{5, 0}, {-5, 0}}},
  };
  for (const Case& c : cases) {
    // Both cases build at the same coordinates, so the first terrain and its boxes must be gone
    // before the second starts.
    Engine::Get().Reset();
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform()->localScale = {c.scaleX, 1, 1};
    terrain->AddComponent<ChainCollider2D>()->SetChains({Chain{c.points, false, {}, {}}});
    RaycastHit2D fromAbove = Physics2D::Raycast({0, 2}, {0, -1}, 5);
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove.normal.y, 1.f, 1e-5f);
    Rigidbody2D* above = Body(Box("Above", {0, 1}, {1, 1}));
    // The top of this box starts at -0.1, just under the surface, and its x range of 2.5 to 3.5
    // keeps it clear of the box above.
    Rigidbody2D* below = Body(Box("Below", {3, -0.6f}, {1, 1}));
    below->SetVelocity({0, 8});
    Steps(60);
    // A box of height 1 resting on y = 0 has its centre at 0.5. The rising box gets past that
    // height only if the underside lets it through.
    EXPECT_NEAR(above->position().y, 0.5f, 0.03f) << c.scaleX;
    EXPECT_GT(below->position().y, 0.5f) << "came up through from below; scale " << c.scaleX;
  }
}

TEST_F(ChainCollider2DTest, SetChainsReplacesEverythingAndSkipsUnusableChains) {
  GameObject* terrain = GameObject::Create("Terrain");
  auto* chains = terrain->AddComponent<ChainCollider2D>();
  chains->SetChains(ChunkedFloor());
  std::vector<Chain> next;
  next.push_back(Chain{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, {}, {}});  // a closed cell
  next.push_back(Chain{{{3, 3}}, false, {}, {}});                         // one point
  next.push_back(Chain{{{5, 5}, {5.001f, 5}}, false, {}, {}});            // points that merge
  next.push_back(Chain{{{0, 0}, {1, 0}}, true, {}, {}});                  // a loop of two
  chains->SetChains(next);
  // Only the closed cell yields a shape. The other three have too few distinct points and are
  // skipped without spoiling the rest.
  EXPECT_EQ(chains->shapeCount(), 1);
  // The ray runs from y = 1 to y = -1 and would have crossed the old floor at 0.
  EXPECT_FALSE(Physics2D::Raycast({20, 1}, {0, -1}, 2)) << "the old floor is gone";
  RaycastHit2D hit = Physics2D::Raycast({0.5f, 3}, {0, -1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-4f);
  chains->ClearChains();
  EXPECT_EQ(chains->shapeCount(), 0);
}

}  // namespace
}  // namespace dr::test
