/*
 * Loads layer tables from JSON, checks the lookups between names, indices and masks, and then lets
 * boxes fall and overlap to see the ignore matrix at work. The table and matrix are static state
 * shared by the whole process, so the fixture loads a known set of names before each test and
 * restores the defaults afterwards. Tests that load a table or ignore a pair rely on that to keep
 * their changes from reaching the next one.
 */
#include "engine/physics/PhysicsLayers.h"

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "support/SourcePaths.h"

namespace dr::test {
namespace {

class PhysicsLayersTest : public PhysicsTest {};

TEST_F(PhysicsLayersTest, TheGameFileNamesItsLayersAndStopsPickupsBlockingMonsters) {
  // This replaces the names the fixture loaded, so the checks below are about the game's own file.
  PhysicsLayers::LoadFile(dr::test::ContentFile("physics/layers.json"));
  for (const char* name : {"Default", "Ground", "Ore", "Player", "Master", "UI"}) {
    int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  int ground = LayerMask::NameToLayer("Ground"), ore = LayerMask::NameToLayer("Ore");
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Ore"}), (1 << ground) | (1 << ore));
  // An unknown name adds no bit to a mask, whereas NameToLayer answers -1, which must not be used
  // as a shift count.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "NoSuchLayer"}), 1 << ground);
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(ore, LayerMask::NameToLayer("Master")));
  EXPECT_FALSE(PhysicsLayers::GetIgnoreLayerCollision(ore, ground));
}

TEST_F(PhysicsLayersTest, BadFilesNameFileAndEntryAndChangeNothing) {
  // The good table puts Ore at index 2 and ignores the pair 1, 2. Several bad texts put Ore at
  // index 1, so a load applied before its error was found would show in the last two checks.
  PhysicsLayers::LoadJson(
      R"({"layers": ["Default", "Ground", "Ore"], "ignore": [["Ground", "Ore"]]})", "good");
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"{not json", "bad.json: not valid JSON"},
      {"[]", "bad.json: expected an object"},
      {R"({"layers": []})", "bad.json: \"layers\" must be a non-empty list"},
      {R"({"layers": ["Ground"]})", "bad.json: layers[0]: layer 0 must be \"Default\""},
      {R"({"layers": ["Default", 3]})", "bad.json: layers[1]: expected a non-empty name"},
      {R"({"layers": ["Default", "Ore", "Ore"]})",
       "bad.json: layers[2]: duplicate layer name \"Ore\""},
      {R"({"layers": ["Default", "Ore"], "ignore": [["Ore", "Lava"]]})",
       "bad.json: ignore[0]: unknown layer \"Lava\""},
      {R"({"layers": ["Default", "Ore"], "ignore": [["Ore"]]})",
       "bad.json: ignore[0]: expected a pair"},
      {R"({"layers": ["Default"], "ignore": {}})", "bad.json: \"ignore\" must be a list"},
  };
  for (const Case& c : cases) {
    try {
      PhysicsLayers::LoadJson(c.text, "bad.json");
      // This failure does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PhysicsLayersError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  std::string tooMany = R"({"layers": ["Default")";
  // Default and L1 to L32 make 33 names, one more than a 32-bit mask has bits for.
  for (int i = 1; i < 33; ++i) tooMany += ", \"L" + std::to_string(i) + "\"";
  EXPECT_THROW(PhysicsLayers::LoadJson(tooMany + "]}", "bad.json"), PhysicsLayersError);
  EXPECT_THROW(PhysicsLayers::LoadFile("/nonexistent/layers.json"), PhysicsLayersError);

  EXPECT_EQ(PhysicsLayers::NameToLayer("Ore"), 2) << "the good file's layers stay";
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(1, 2));
}

TEST_F(PhysicsLayersTest, TheMatrixDecidesWhichLayersCollideAndChangesTakeEffectAtTheNextStep) {
  int ground = LayerMask::NameToLayer("Ground"), ore = LayerMask::NameToLayer("Ore");
  int player = LayerMask::NameToLayer("Player");
  PhysicsLayers::IgnoreLayerCollision(ground, ore);
  Box("Floor", {0, 0}, {10, 1})->layer = ground;
  Box("Basement", {0, -10}, {10, 1})->layer = player;
  GameObject* pickup = Box("Pickup", {0, 2}, {0.5f, 0.5f});
  pickup->layer = ore;
  Rigidbody2D* rb = Body(pickup);
  Steps(50);
  EXPECT_LT(rb->position().y, -1.f) << "fell through the floor it must ignore";
  EXPECT_GT(rb->position().y, -9.8f) << "landed on the basement";

  // Both a matrix change and a layer change reach existing fixtures.
  PhysicsLayers::IgnoreLayerCollision(ore, player);
  Steps(2);
  EXPECT_LT(rb->velocity().y, -0.1f) << "now falls through the basement too";
  // Place and speed are both set back, so the last fall starts from rest at y = 2 and does not
  // carry over the speed gained before.
  rb->SetPosition({0, 2});
  rb->SetVelocity({});
  pickup->layer = player;
  Steps(50);
  // The floor's top is at 0.5 and the pickup is 0.25 from centre to edge, which gives 0.75. Ground
  // and Player were never set to ignore each other.
  EXPECT_NEAR(rb->position().y, 0.75f, 0.03f) << "as a Player it rests on the floor";
}

TEST_F(PhysicsLayersTest, IgnoredLayersRaiseNoTriggers) {
  PhysicsLayers::IgnoreLayerCollision(LayerMask::NameToLayer("Ore"),
                                      LayerMask::NameToLayer("Player"));
  GameObject* area = Box("Area", {0, 0}, {2, 2});
  area->layer = LayerMask::NameToLayer("Player");
  area->GetComponent<Collider2D>()->SetIsTrigger(true);
  auto* log = area->AddComponent<ContactLog>();
  GameObject* pickup = Box("Pickup", {0, 0}, {0.5f, 0.5f});
  pickup->layer = LayerMask::NameToLayer("Ore");
  // The body is needed because Box2D makes no contact between two static colliders, and the log
  // would then be empty for the wrong reason. Without gravity the pickup stays inside the area.
  Body(pickup)->SetGravityScale(0);
  Steps(3);
  EXPECT_TRUE(log->Take().empty());
}

}  // namespace
}  // namespace dr::test
