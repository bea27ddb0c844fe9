/*
 * Steps the physics world a set number of times and compares poses, velocities and masses with
 * values worked out by hand. A box starts on a static body of its own, and adding a Rigidbody2D
 * makes it move by that body's type. Poses travel both ways: a step picks up an edited transform
 * and writes the body's result back, while SetPosition updates the transform at once. Forces wait
 * for the next step, but impulses change the velocity immediately, so where a test calls Steps
 * matters. All bodies share one world, hence the spaced-out boxes and the resets.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider2D.h"

namespace dr::test {
namespace {

// Length of one step in seconds. The tests count on 50 steps making one second, so 0.02.
constexpr float kDt = Time::kFixedDelta;

class Rigidbody2DTest : public PhysicsTest {};

TEST_F(Rigidbody2DTest, DynamicBoxFallsOntoStaticBoxAndRestsWithItsTransform) {
  Box("Floor", {0, 0}, {10, 1});  // static: top face at y = 0.5
  GameObject* crate = Box("Crate", {0.3f, 3}, {1, 1});
  Rigidbody2D* rb = Body(crate);
  // Three seconds. The fall of 2 units takes about 0.64 s, and the rest lets the crate settle with
  // its centre at 0.5 + 0.5 = 1.
  Steps(150);
  EXPECT_NEAR(rb->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(rb->position().x, 0.3f, 1e-3f);
  EXPECT_NEAR(rb->velocity().Magnitude(), 0.f, 0.01f);
  EXPECT_NEAR(rb->rotation(), 0.f, 0.1f);
  // The transform is where the body is.
  EXPECT_EQ(Vector2(crate->transform()->position()), rb->position());
  EXPECT_FLOAT_EQ(crate->transform()->rotation(), rb->rotation());
}

TEST_F(Rigidbody2DTest, ForcesChangeVelocityByForceTimesStepOverMassImpulsesAtOnce) {
  struct Case {
    float mass;
    Vector2 force;
  } cases[] = {{1, {10, 0}}, {2, {10, -4}}, {0.5f, {0, 3}}, {8, {-40, 40}}};
  for (const Case& c : cases) {
    // Each case puts its crate at the origin, so the previous one has to go first or the two would
    // overlap and push each other.
    Engine::Get().Reset();
    GameObject* go = Box("Crate", {0, 0}, {2, 2});  // area 4: mass must not follow the area
    Rigidbody2D* rb = Body(go);
    rb->SetMass(c.mass);
    rb->SetGravityScale(0);
    rb->AddForce(c.force);
    EXPECT_EQ(rb->velocity(), Vector2{}) << "a force acts during the step, not before";
    Steps(1);
    // For mass 2 and force (10, -4) one step gives (10, -4) * 0.02 / 2 = (0.1, -0.04). The impulse
    // further down adds (5, -2) without a step, making (5.1, -2.04).
    Vector2 expected = c.force * (kDt / c.mass);
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f) << c.mass;
    EXPECT_NEAR(rb->velocity().y, expected.y, 1e-5f) << c.mass;
    Steps(1);  // forces do not carry over into the next step
    EXPECT_NEAR(rb->velocity().x, expected.x, 1e-5f) << c.mass;

    rb->AddForce(c.force, ForceMode2D::Impulse);
    Vector2 afterImpulse = expected + c.force / c.mass;
    EXPECT_NEAR(rb->velocity().x, afterImpulse.x, 1e-4f) << c.mass;
    EXPECT_NEAR(rb->velocity().y, afterImpulse.y, 1e-4f) << c.mass;
  }
}

TEST_F(Rigidbody2DTest, GravityScaleAndKinematicBodies) {
  Rigidbody2D* weightless = Body(Box("Weightless", {0, 0}, {1, 1}));
  weightless->SetGravityScale(0);
  Rigidbody2D* heavy = Body(Box("Heavy", {5, 0}, {1, 1}));
  heavy->SetGravityScale(2);
  Rigidbody2D* kinematic = Body(Box("Lift", {10, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  kinematic->SetVelocity({1, 0});
  Steps(1);
  // One step at double gravity: -9.81 * 2 * 0.02 = -0.3924. This is read after the first step,
  // before more speed builds up.
  EXPECT_NEAR(heavy->velocity().y, -9.81f * 2 * kDt, 1e-5f);
  Steps(49);
  EXPECT_EQ(weightless->position(), Vector2(0, 0));
  EXPECT_EQ(weightless->velocity(), Vector2{});
  // 50 steps in all at speed 1 cover one unit, from 10 to 11. The exact y below shows that gravity
  // leaves a kinematic body alone.
  EXPECT_NEAR(kinematic->position().x, 11.f, 1e-4f);
  EXPECT_EQ(kinematic->position().y, 0.f);
  // Forces do not move a kinematic body either.
  kinematic->AddForce({0, 1000}, ForceMode2D::Impulse);
  EXPECT_EQ(kinematic->velocity(), Vector2(1, 0));
}

TEST_F(Rigidbody2DTest, BodyTypeSwitchesAtRunTimeKeepingTheMass) {
  GameObject* go = Box("Vehicle", {0, 5}, {1, 1});
  Rigidbody2D* rb = Body(go, RigidbodyType2D::Static);
  // Set while the body is static, and Box2D gives static bodies no mass. The value has to be
  // remembered and applied when the type changes.
  rb->SetMass(3);
  Steps(10);
  EXPECT_EQ(rb->position(), Vector2(0, 5));

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb->body()->GetMass(), 3.f);
  Steps(10);
  EXPECT_LT(rb->position().y, 5.f);
  EXPECT_LT(rb->velocity().y, -1.f);

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  Vector2 held = rb->position();
  // A kinematic body keeps its velocity, so the speed gained in the fall must be cleared for the
  // position to hold exactly.
  rb->SetVelocity({});
  Steps(10);
  EXPECT_EQ(rb->position(), held);

  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->AddForce({3, 0}, ForceMode2D::Impulse);
  // 3 / 3 = 1: the mass has survived the second switch as well.
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBodyAndSetPositionMovesTheTransform) {
  GameObject* go = Box("Crate", {0, 0}, {1, 1});
  Rigidbody2D* rb = Body(go);
  rb->SetGravityScale(0);
  Steps(1);
  go->transform()->SetPosition({4, 2});
  go->transform()->SetRotation(30);
  Steps(1);
  EXPECT_EQ(rb->position(), Vector2(4, 2));
  EXPECT_NEAR(rb->rotation(), 30.f, 1e-4f);

  rb->SetPosition({-1, 7});
  // Checked before any step, since SetPosition must move the transform at once. The step after it
  // must not pull the body back to (4, 2).
  EXPECT_EQ(Vector2(go->transform()->position()), Vector2(-1, 7));
  Steps(1);
  EXPECT_EQ(rb->position(), Vector2(-1, 7));
}

TEST_F(Rigidbody2DTest, BodyOnAChildObjectWritesWorldPoseBack) {
  GameObject* parent = GameObject::Create("Rig");
  parent->transform()->SetPosition({10, 0});
  parent->transform()->localRotation = 90;
  GameObject* child = Box("Part", {10, 1}, {1, 1}, parent->transform());
  // SetPosition takes world coordinates, so the child is at (10, 1) whatever the parent's pose.
  // With the parent turned by 90 degrees, world motion along +x is motion along the child's local
  // y, so writing local values back unconverted would miss (11, 1).
  child->transform()->SetPosition({10, 1});
  Rigidbody2D* rb = Body(child);
  rb->SetGravityScale(0);
  rb->SetVelocity({1, 0});
  Steps(50);
  EXPECT_NEAR(child->transform()->position().x, 11.f, 1e-4f);
  EXPECT_NEAR(child->transform()->position().y, 1.f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f)
      << "rounding in the parent's inverse must not read as a teleport";
}

TEST_F(Rigidbody2DTest, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
  Rigidbody2D* rb = Body(Box("Door", {0, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  rb->SetVelocity({0, 0.5f});
  // Covering 2 units in one step amounts to a speed of 100, which must not remain afterwards. The
  // body's own velocity must not add to the move either: it would shift y by 0.5 * 0.02 = 0.01,
  // far over the tolerance.
  rb->MovePosition({2, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 2.f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 0.f, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vector2(0, 0.5f));

  Rigidbody2D* dynamic = Body(Box("Crate", {5, 0}, {1, 1}));
  dynamic->SetGravityScale(0);
  dynamic->MovePosition({5, 3});
  Steps(1);
  EXPECT_EQ(dynamic->position(), Vector2(5, 3));
}

TEST_F(Rigidbody2DTest, DragAndFrozenRotation) {
  Rigidbody2D* dragged = Body(Box("Dragged", {0, 0}, {1, 1}));
  dragged->SetGravityScale(0);
  dragged->SetLinearDrag(2);
  dragged->SetVelocity({10, 0});
  Steps(1);
  // Drag divides the velocity by 1 + step * drag: 10 / 1.04 is about 9.615.
  EXPECT_NEAR(dragged->velocity().x, 10.f / (1 + kDt * 2), 1e-4f);

  struct Case {
    bool frozen;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    // There is no reset between these cases, so the two spinners stand 10 units apart.
    Rigidbody2D* rb = Body(Box("Spinner", {c.frozen ? 20.f : 10.f, 0}, {1, 1}));
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(c.frozen);
    rb->SetMass(2);
    EXPECT_FLOAT_EQ(rb->body()->GetMass(), 2.f) << "freezing rotation must keep the mass";
    // Pushing up at the right edge, 0.5 from the centre, gives a counter-clockwise spin, which is
    // positive rotation. The linear part is 5 / 2 = 2.5 whether or not the rotation is frozen.
    rb->AddForceAtPosition({0, 5}, rb->position() + Vector2{0.5f, 0}, ForceMode2D::Impulse);
    Steps(5);
    if (c.frozen) {
      EXPECT_EQ(rb->rotation(), 0.f);
    } else {
      EXPECT_GT(rb->rotation(), 1.f);
    }
    EXPECT_NEAR(rb->velocity().y, 2.5f, 1e-4f);
  }
}

TEST_F(Rigidbody2DTest, CollidersAttachToTheNearestBodyWhateverTheOrderTheyAreAdded) {
  // Counts are taken relative to this, so bodies already in the world do not matter.
  size_t base = Physics2D::World().GetBodyCount();
  GameObject* rig = Box("Rig", {0, 5}, {1, 1});  // collider first: on a static body of its own
  EXPECT_EQ(Physics2D::World().GetBodyCount(), base + 1);
  GameObject* wheel = GameObject::Create("Wheel", rig->transform());
  wheel->transform()->localPosition = {1, 0, 0};
  auto* circle = wheel->AddComponent<CircleCollider2D>();
  Rigidbody2D* rb = Body(rig);
  // The mass covers the whole body: it stays 4 with both the box and the circle attached, not 4
  // for each.
  rb->SetMass(4);
  EXPECT_EQ(Physics2D::World().GetBodyCount(), base + 1) << "the own static bodies went away";
  EXPECT_EQ(rb->attachedColliders().size(), 2u);
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_FLOAT_EQ(rb->body()->GetMass(), 4.f);
  // The wheel sits one metre right of the body's origin.
  EXPECT_NEAR(circle->bounds().Center().x, 1.f, 1e-4f);
  Steps(10);
  EXPECT_LT(wheel->transform()->position().y, 5.f) << "the child falls with its body";

  // Without the body the colliders stay, each on its own static body.
  Object::DestroyImmediate(rb);
  Steps(1);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  // Exactly one shape: the circle was neither lost with the body nor created twice when it moved
  // to its own.
  EXPECT_EQ(circle->shapeCount(), 1);
  EXPECT_EQ(Physics2D::World().GetBodyCount(), base + 2);
}

TEST_F(Rigidbody2DTest, ResetLeavesAnEmptyWorld) {
  Box("Floor", {0, 0}, {10, 1});
  Body(Box("Crate", {0, 2}, {1, 1}));
  // An inactive object with a body is included so that the reset has to clear what is switched off
  // as well as what is being simulated.
  GameObject* hidden = Box("Hidden", {0, 4}, {1, 1});
  Body(hidden);
  hidden->SetActive(false);
  Steps(3);
  Engine::Get().Reset();
  EXPECT_EQ(Physics2D::World().GetBodyCount(), 0);
}

}  // namespace
}  // namespace dr::test
