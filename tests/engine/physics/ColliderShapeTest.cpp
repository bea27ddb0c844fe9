// Collider shapes as the physics world sees them, probed with rays and points.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace dr::test {
namespace {

// The engine is reset before each test, so a probe meets only colliders made in that test.
// Triggers are left out of queries by the shared set-up.
class ColliderShapeTest : public PhysicsTest {
 protected:
  /// Distance from `from` along `dir` to the first surface, or -1.
  static float Probe(Vector2 from, Vector2 dir) {
    // The ray ends after 20 units, so a probe must start within that reach. A miss gives -1, which
    // no expected distance below comes near, so it fails the check instead of passing for a hit.
    RaycastHit2D hit = Physics2D::Raycast(from, dir, 20);
    return hit ? hit.distance : -1.f;
  }
};

TEST_F(ColliderShapeTest, CapsulesAreRoundAtTheEndsAlongTheirDirection) {
  GameObject* upright = GameObject::Create("Upright");
  auto* capsule = upright->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({1, 3});
  EXPECT_NEAR(Probe({0, 5}, {0, -1}), 3.5f, 1e-3f);                             // top at y = 1.5
  EXPECT_NEAR(Probe({-5, 0}, {1, 0}), 4.5f, 1e-3f);                             // side at x = -0.5
  // The radius is 0.5 and the upper cap is centred at y = 1, so y = 1.3 is 0.3 above that centre.
  // The half width there is sqrt(0.25 - 0.09) = 0.4, which puts the hit at x = -0.4 after 4.6
  // units.
  EXPECT_NEAR(Probe({-5, 1.3f}, {1, 0}), 5 - std::sqrt(0.25f - 0.09f), 1e-3f);  // on the cap

  // The round ends now lie along x: the left tip is at x = -1.5 and the flat top at y = 0.5. No
  // step runs before the probes, so the setters must reshape the capsule at once.
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetSize({3, 1});
  EXPECT_NEAR(Probe({-5, 0}, {1, 0}), 3.5f, 1e-3f);
  EXPECT_NEAR(Probe({0, 5}, {0, -1}), 4.5f, 1e-3f);

  // The capsule is still horizontal, so its length is 1 and its thickness 2. The result is one
  // circle of radius 1, met at y = 1 after 4 units.
  capsule->SetSize({1, 2});  // no longer than wide: a circle of the width
  EXPECT_EQ(capsule->shapeCount(), 1);
  EXPECT_NEAR(Probe({0, 5}, {0, -1}), 4.f, 1e-3f);
}

TEST_F(ColliderShapeTest, TransformScaleAndOffsetShapeTheColliderAndChangesArePickedUp) {
  GameObject* go = GameObject::Create("Scaled");
  go->transform()->SetPosition({10, 0});
  // The scale is set before the collider is added, so the first build already has to use it.
  go->transform()->localScale = {2, 3, 1};
  auto* box = go->AddComponent<BoxCollider2D>();
  // The offset is in local units and is scaled too: the centre lies at 10 + 0.5 * 2 = 11, and the
  // half width is 1.
  box->SetOffset({0.5f, 0});
  // Local box -0.5…1 wide after offset, times 2: world x 10…12, y -1.5…1.5.
  Rect b = box->bounds();
  EXPECT_NEAR(b.x, 10.f - 0.01f, 2e-3f);  // Box2D's polygon skin
  EXPECT_NEAR(b.x + b.w, 12.f + 0.01f, 2e-3f);
  EXPECT_NEAR(b.h, 3.f + 0.02f, 2e-3f);

  go->transform()->localScale = {1, 1, 1};
  go->transform()->SetPosition({20, 0});
  // The step carries the transform changes into the shape. At scale 1 the box spans x 20 to 21, so
  // 20.9 is inside, while 11.5, which the old box covered, must now be empty.
  Steps(1);
  EXPECT_TRUE(box->OverlapPoint({20.9f, 0.4f}));
  EXPECT_FALSE(box->OverlapPoint({11.5f, 0}));

  auto* circle = GameObject::Create("Ball")->AddComponent<CircleCollider2D>();
  circle->transform()->localScale = {1, 4, 1};
  // Refresh applies the new scale without a step. The surface is then at x = -2, a radius of 0.5 *
  // 4 = 2, so the ray from -5 travels 3 units.
  circle->Refresh();
  EXPECT_NEAR(Probe({-5, 0}, {1, 0}), 3.f, 1e-3f) << "the larger scale factor sets the radius";
}

TEST_F(ColliderShapeTest, AScaledOrReparentedBodyReshapesItsColliderAtTheNextStep) {
  // A root object with a body of its own, as shots and monsters are.
  GameObject* go = Box("Walker", {10, 0}, {1, 1});
  Rigidbody2D* rb = Body(go);
  rb->SetGravityScale(0);
  auto* box = go->GetComponent<BoxCollider2D>();
  Steps(1);
  // A negative scale mirrors the box but its width counts as 2. It spans x 9 to 11, so the point
  // at 10.9 is inside, which a box still 1 wide would miss.
  go->transform()->localScale = {-2, 1, 1};  // turned round and stretched
  Steps(1);
  EXPECT_NEAR(box->bounds().w, 2.f + 0.02f, 2e-3f);
  EXPECT_TRUE(box->OverlapPoint({10.9f, 0}));

  // Under a turned, scaled parent the body's frame is no longer the object's own.
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({30, 0});
  holder->transform()->localRotation = 90;
  holder->transform()->localScale = {1, 3, 1};
  // The local place and scale are written after the change of parent, so the object ends exactly
  // on the holder at (30, 0) with only the holder's turn and scale acting on it.
  go->transform()->SetParent(holder->transform(), false);
  go->transform()->localPosition = {0, 0, 0};
  go->transform()->localScale = {1, 1, 1};
  Steps(1);
  Rect b = box->bounds();
  EXPECT_NEAR(b.Center().x, 30.f, 1e-3f);
  EXPECT_NEAR(b.w, 3.f + 0.02f, 2e-3f) << "the parent's y scale lies along x after the turn";
  EXPECT_NEAR(b.h, 1.f + 0.02f, 2e-3f);
}

TEST_F(ColliderShapeTest, AColliderBelowABodyFollowsItsScaleItsPlacesAndItsNearestBody) {
  // A hurt box two levels below a monster's body, as the game builds them.
  GameObject* monster = GameObject::Create("Monster");
  monster->transform()->SetPosition({0, 5});
  Body(monster)->SetGravityScale(0);
  GameObject* arm = GameObject::Create("Arm", monster->transform());
  arm->transform()->localPosition = {1, 0, 0};
  // Box places the object in world space, so under the arm at x = 1 the hurt box gets a local x of
  // 0.5. The positions expected below all build on that 0.5.
  GameObject* hurt = Box("Hurt", {1.5f, 5}, {0.2f, 0.2f}, arm->transform());
  auto* box = hurt->GetComponent<BoxCollider2D>();
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), monster->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(box->bounds().Center().x, 1.5f, 1e-3f);

  // The mirror acts on the whole chain below the body: -(1 + 0.5) = -1.5, and once the arm is at
  // 2, -(2 + 0.5) = -2.5.
  monster->transform()->localScale = {-1, 1, 1};  // turned round
  Steps(1);
  EXPECT_NEAR(box->bounds().Center().x, -1.5f, 1e-3f);
  arm->transform()->localPosition = {2, 0, 0};
  Steps(1);
  EXPECT_NEAR(box->bounds().Center().x, -2.5f, 1e-3f) << "a parent between moved";

  GameObject* other = GameObject::Create("Other");
  other->transform()->SetPosition({20, 5});
  Rigidbody2D* otherBody = Body(other);
  otherBody->SetGravityScale(0);
  // The arm keeps its local place under the new parent, which is not mirrored, so the hurt box
  // lands at 20 + 2 + 0.5 = 22.5.
  arm->transform()->SetParent(other->transform(), false);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), otherBody) << "carried over to another body";
  EXPECT_NEAR(box->bounds().Center().x, 22.5f, 1e-3f);

  Rigidbody2D* armBody = Body(arm);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), armBody) << "a nearer body put in between";
  // Destroy takes effect at the end of a frame, so the first step still runs with the body there
  // and the second is the first without it.
  Object::Destroy(armBody);
  Steps(2);
  EXPECT_EQ(box->attachedRigidbody(), otherBody) << "and taken away again";
  Object::Destroy(otherBody);
  Steps(2);
  EXPECT_EQ(box->attachedRigidbody(), nullptr) << "on a static body of its own";
  EXPECT_EQ(box->shapeCount(), 1);
}

TEST_F(ColliderShapeTest, PolygonsOfAnyShapeAndWindingCollide) {
  // An L in either winding: the notch at the top right is empty.
  std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (bool reversed : {false, true}) {
    // Without the reset the L of the first pass would still stand in the same place and could
    // answer the ray for the second.
    Engine::Get().Reset();
    std::vector<Vector2> points = ell;
    if (reversed) std::reverse(points.begin(), points.end());
    auto* poly = GameObject::Create("Ell")->AddComponent<PolygonCollider2D>();
    poly->SetPoints(points);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f})) << "inside the notch";
    // The ray at x = 1.5 must reach the lower arm at y = 1, 4 units down. A convex hull of the
    // points would stop it at y = 1.5, after 3.5.
    EXPECT_NEAR(Probe({1.5f, 5}, {0, -1}), 4.f, 1e-2f) << "the ray falls into the notch";
  }
  auto* degenerate = GameObject::Create("Line")->AddComponent<PolygonCollider2D>();
  // Points on one line, with or without repeats, enclose no area, and neither does a box of height
  // 0. Such colliders stay as components but hold no shape.
  degenerate->SetPoints({{0, 0}, {1, 0}, {2, 0}, {2, 0}});
  EXPECT_EQ(degenerate->shapeCount(), 0);
  auto* zero = GameObject::Create("Flat")->AddComponent<BoxCollider2D>();
  zero->SetSize({1, 0});
  EXPECT_EQ(zero->shapeCount(), 0);
}

TEST_F(ColliderShapeTest, EdgesAreTwoSided) {
  GameObject* ledge = GameObject::Create("Ledge");
  // Both probes at x = -1 meet the flat first segment at y = 0, once from above and once from
  // below, so a one-sided edge would fail one of them.
  ledge->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {0, 0}, {2, 0.5f}});
  EXPECT_NEAR(Probe({-1, 3}, {0, -1}), 3.f, 1e-3f);
  EXPECT_NEAR(Probe({-1, -3}, {0, 1}), 3.f, 1e-3f);
}

}  // namespace
}  // namespace dr::test
