// Trigger enter/stay/exit and collision enter, as the game's behaviours see them.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider2D.h"

namespace dr::test {
namespace {

using Lines = std::vector<std::string>;

class ContactCallbackTest : public PhysicsTest {
 public:
  // A vehicle body with a trigger area on a child object (like the ore
  // collector) and a pickup on the "Ore" layer lying in its way.
  void SetUp() override {
    PhysicsTest::SetUp();
    vehicle = GameObject::Create("Vehicle");
    vehicle->tag = "Player";
    body = Body(vehicle);
    body->SetGravityScale(0);
    vehicleLog = vehicle->AddComponent<ContactLog>();
    collector = GameObject::Create("OreCollect", vehicle->transform());
    area = collector->AddComponent<CircleCollider2D>();
    area->SetRadius(0.5f);
    area->SetIsTrigger(true);
    collectorLog = collector->AddComponent<ContactLog>();

    pickup = Box("Ore", {3, 0}, {0.2f, 0.2f});
    pickup->layer = PhysicsLayers::NameToLayer("Ore");
    pickupLog = pickup->AddComponent<ContactLog>();
  }

  /// Puts the vehicle over the pickup and runs one step: both now touch.
  void Overlap() {
    body->SetPosition({3, 0});
    Steps(1);
    ASSERT_EQ(collectorLog->Take(), (Lines{"enter:Ore", "stay:Ore"}));
    vehicleLog->Take();
    pickupLog->Take();
  }

  GameObject* vehicle = nullptr;
  Rigidbody2D* body = nullptr;
  ContactLog* vehicleLog = nullptr;
  GameObject* collector = nullptr;
  CircleCollider2D* area = nullptr;
  ContactLog* collectorLog = nullptr;
  GameObject* pickup = nullptr;
  ContactLog* pickupLog = nullptr;
};

TEST_F(ContactCallbackTest, EnterStayEveryStepExitReachBothObjectsOfTheTriggerAndTheOtherSide) {
  body->SetVelocity({5, 0});  // 0.1 m per step, across the pickup
  std::vector<Lines> perStep;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    perStep.push_back(collectorLog->Take());
    EXPECT_EQ(vehicleLog->Take(), perStep.back())
        << "the body's object hears what its collider hears";
  }
  size_t enter = 0;
  while (enter < perStep.size() && perStep[enter].empty()) ++enter;
  ASSERT_LT(enter, perStep.size());
  EXPECT_EQ(perStep[enter], (Lines{"enter:Ore", "stay:Ore"}));
  size_t step = enter + 1;
  for (; step < perStep.size() && perStep[step] == Lines{"stay:Ore"}; ++step) {
  }
  EXPECT_GE(step - enter, 5u) << "a stay in every step of the crossing";
  ASSERT_LT(step, perStep.size());
  EXPECT_EQ(perStep[step], (Lines{"exit:Ore"}));
  for (++step; step < perStep.size(); ++step) EXPECT_TRUE(perStep[step].empty());

  // The pickup's own object hears about the collector.
  Lines pickupLines = pickupLog->Take();
  ASSERT_FALSE(pickupLines.empty());
  EXPECT_EQ(pickupLines.front(), "enter:OreCollect");
  EXPECT_EQ(pickupLines.back(), "exit:OreCollect");
}

TEST_F(ContactCallbackTest, RemovingEitherSideSendsTheExitOnce) {
  struct Case {
    const char* name;
    std::function<void(ContactCallbackTest&)> remove;
    bool needsFrame;  // deferred destroys happen at the end of the frame
  } cases[] = {
      {"disable pickup collider",
       [](ContactCallbackTest& t) { t.pickup->GetComponent<Collider2D>()->SetEnabled(false); },
       false},
      {"deactivate pickup", [](ContactCallbackTest& t) { t.pickup->SetActive(false); }, false},
      {"destroy pickup now", [](ContactCallbackTest& t) { Object::DestroyImmediate(t.pickup); },
       false},
      {"destroy pickup at frame end", [](ContactCallbackTest& t) { Object::Destroy(t.pickup); },
       true},
      {"disable trigger", [](ContactCallbackTest& t) { t.area->SetEnabled(false); }, false},
      {"stop simulating the body", [](ContactCallbackTest& t) { t.body->SetSimulated(false); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Overlap();
    c.remove(*this);
    if (c.needsFrame) Engine::Get().Frame(0);  // no step, just the frame's end
    EXPECT_EQ(collectorLog->Take(), (Lines{"exit:Ore"}));
    EXPECT_EQ(vehicleLog->Take(), (Lines{"exit:Ore"}));
    Steps(3);
    EXPECT_TRUE(collectorLog->Take().empty()) << "no stay or second exit after leaving";
  }
}

TEST_F(ContactCallbackTest, ReEnablingEntersAgainAtTheNextStep) {
  Overlap();
  area->SetEnabled(false);
  collectorLog->Take();
  area->SetEnabled(true);
  EXPECT_TRUE(collectorLog->Take().empty());
  Steps(1);
  EXPECT_EQ(collectorLog->Take(), (Lines{"enter:Ore", "stay:Ore"}));
}

TEST_F(ContactCallbackTest, RebuildingAShapeOrSwitchingBodyTypeKeepsTouchingPairsQuiet) {
  auto* mover =
      pickup
          ->AddComponent<Rigidbody2D>();  // a dynamic pickup, so a kinematic vehicle still meets it
  mover->SetGravityScale(0);
  Overlap();
  area->SetRadius(0.6f);
  body->SetBodyType(RigidbodyType2D::Kinematic);
  vehicle->transform()->localScale = {-1, 1, 1};  // the vehicle turns around
  Steps(2);
  EXPECT_EQ(collectorLog->Take(), (Lines{"stay:Ore", "stay:Ore"}));

  // A rebuild that no longer reaches the pickup ends the pair after the step.
  area->SetOffset({5, 0});
  EXPECT_TRUE(collectorLog->Take().empty());
  Steps(1);
  EXPECT_EQ(collectorLog->Take(), (Lines{"exit:Ore"}));
}

TEST_F(ContactCallbackTest, ACallbackMayDestroyWhatItTouches) {
  // The collector takes the pickup in the enter callback, as the cargo hold does.
  struct Taker : Component {
    void OnTriggerEnter2D(Collider2D* other) override {
      Object::DestroyImmediate(other->gameObject());
    }
  };
  collector->AddComponent<Taker>();
  body->SetPosition({3, 0});
  Steps(1);
  EXPECT_EQ(collectorLog->Take(), (Lines{"enter:Ore", "exit:Ore"}));
  Steps(2);
  EXPECT_TRUE(collectorLog->Take().empty());
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, Physics2D::kAllLayers), nullptr);
}

TEST_F(ContactCallbackTest, StaysGoOnlyToObjectsWithAListenerAndReachOneAddedLate) {
  // Hears enters only: the pickup's side of a stay is skipped, its enter is not.
  struct EnterOnly : Component {
    int enters = 0;
    void OnTriggerEnter2D(Collider2D*) override { enters++; }
  };
  // Inherits the logger's stay.
  struct LoudLog : ContactLog {};
  struct Case {
    const char* name;
    std::function<Component*(GameObject&)> add;
    bool hears;
  } cases[] = {
      {"nothing", [](GameObject&) { return nullptr; }, false},
      {"a body and a collider", [](GameObject& g) { return g.AddComponent<Rigidbody2D>(); }, false},
      {"enters only", [](GameObject& g) { return g.AddComponent<EnterOnly>(); }, false},
      {"a stay of its own", [](GameObject& g) { return g.AddComponent<ContactLog>(); }, true},
      {"an inherited stay", [](GameObject& g) { return g.AddComponent<LoudLog>(); }, true},
  };
  for (const Case& c : cases) {
    GameObject* go = Box(c.name, {50, 50}, {1, 1});
    c.add(*go);
    EXPECT_EQ(go->hearsTriggerStay(), c.hears) << c.name;
  }

  // A stone that hears enters only, and a vehicle whose listeners are gone or off.
  Object::DestroyImmediate(pickup);
  GameObject* stone = Box("Stone", {3, 0}, {0.2f, 0.2f});
  stone->layer = PhysicsLayers::NameToLayer("Ore");
  auto* enterOnly = stone->AddComponent<EnterOnly>();
  Object::DestroyImmediate(vehicleLog);
  collectorLog->SetEnabled(false);
  body->SetPosition({3, 0});
  Steps(2);
  EXPECT_EQ(enterOnly->enters, 1);
  EXPECT_TRUE(collectorLog->Take().empty()) << "a disabled listener hears nothing";

  // The body's object hears for its child's collider; so does a logger added
  // to the stone while the pair already touches.
  auto* bodyLog = vehicle->AddComponent<ContactLog>();
  auto* lateLog = stone->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(bodyLog->Take(), (Lines{"stay:Stone", "stay:Stone"}));
  EXPECT_EQ(lateLog->Take(), (Lines{"stay:OreCollect", "stay:OreCollect"}));
  EXPECT_EQ(enterOnly->enters, 1);
}

TEST_F(ContactCallbackTest, ManyPairsEndingInAnyOrderLeaveTheRestTouchingInFirstTouchOrder) {
  // A crowd in the collector's area, more than a few pairs at once, as shots
  // in a crowd of monsters make; most leave, some come.
  area->SetRadius(3);
  body->SetPosition({40, 0});
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 60; ++i)
    crowd.push_back(
        Box("c" + std::to_string(i), {40 + (i % 8) * 0.3f - 1, (i / 8) * 0.3f - 1}, {0.1f, 0.1f}));
  Steps(1);
  Lines firstStep = collectorLog->Take();
  Lines order;  // the stays of the first step, in the order they came
  for (const std::string& line : firstStep)
    if (line.rfind("stay:", 0) == 0) order.push_back(line);
  ASSERT_EQ(order.size(), crowd.size());

  Lines kept;
  for (size_t i = 0; i < crowd.size(); ++i) {
    if (i % 3 == 0) continue;
    Object::DestroyImmediate(crowd[i]);
    crowd[i] = nullptr;
  }
  for (const std::string& line : order)
    for (GameObject* g : crowd)
      if (g && line == "stay:" + g->name) kept.push_back(line);
  collectorLog->Take();
  GameObject* late = Box("late", {40, 0}, {0.1f, 0.1f});
  Steps(1);
  Lines expected = {"enter:late"};
  expected.insert(expected.end(), kept.begin(), kept.end());
  expected.push_back("stay:late");
  EXPECT_EQ(collectorLog->Take(), expected);
  for (GameObject* g : crowd) {
    if (!g) continue;
    EXPECT_TRUE(area->IsTouching(g->GetComponent<Collider2D>())) << g->name;
  }
  EXPECT_TRUE(area->IsTouching(late->GetComponent<Collider2D>()));

  // Leaving by moving: the exits come, and nothing still touches.
  body->SetPosition({-40, 0});
  Steps(1);
  EXPECT_EQ(collectorLog->Take().size(), kept.size() + 1);
  for (GameObject* g : crowd) {
    if (!g) continue;
    EXPECT_FALSE(area->IsTouching(g->GetComponent<Collider2D>())) << g->name;
  }
}

TEST_F(ContactCallbackTest, SolidCollisionEnterCarriesTheOtherSideAndPointsAtTheReceiver) {
  GameObject* ground = Box("Ground", {0, -5}, {20, 1});
  ground->tag = "Ground";
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* crate = Box("Crate", {0, -2}, {1, 1});
  crate->tag = "Player";
  Rigidbody2D* rb = Body(crate);
  auto* crateLog = crate->AddComponent<ContactLog>();
  Steps(100);
  EXPECT_EQ(crateLog->Take(), (Lines{"collide:Ground"}))
      << "once, though it then rests on the ground";
  EXPECT_EQ(groundLog->Take(), (Lines{"collide:Player"}));
  const Collision2D& c = crateLog->collisions.at(0);
  EXPECT_EQ(c.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(c.otherCollider, crate->GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, rb);
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_NEAR(c.normal.x, 0, 1e-4f);
  EXPECT_NEAR(c.normal.y, 1, 1e-4f);
  EXPECT_GT(c.relativeVelocity.y, 5.f) << "the ground comes up at the falling crate";
  ASSERT_EQ(c.contactCount, 2);
  EXPECT_NEAR(c.points[0].y, -4.5f, 0.05f);
  EXPECT_NEAR(groundLog->collisions.at(0).normal.y, -1, 1e-4f);
}

TEST_F(ContactCallbackTest, TwoNonDynamicBodiesNeverMeet) {
  // Box2D's rule, which the game's body types must respect.
  body->SetBodyType(RigidbodyType2D::Kinematic);
  body->SetPosition({3, 0});
  Steps(3);
  EXPECT_TRUE(collectorLog->Take().empty());
}

}  // namespace
}  // namespace dr::test
