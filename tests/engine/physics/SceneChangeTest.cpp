// Scene changes tear the leaving scene's physics down quietly and keep what stays.
#include <box2d/box2d.h>
#include "PhysicsFixture.h"

#include "engine/physics/CircleCollider2D.h"

namespace dr::test {
namespace {

std::vector<std::string>& Heard() {
  static std::vector<std::string> lines;
  return lines;
}

struct Listener : Component {
  void OnTriggerExit2D(Collider2D* other) override {
    Heard().push_back(name() + " exit " + other->name());
  }
  void OnTriggerEnter2D(Collider2D* other) override {
    Heard().push_back(name() + " enter " + other->name());
  }
};

class SceneChangeTest : public PhysicsTest {};

TEST_F(SceneChangeTest, LeavingSceneSendsNoCallbacksIntoDyingObjectsAndKeepsPersistentBodies) {
  Heard().clear();
  // Persistent: a floor and a crate resting on it.
  GameObject* keepFloor = Box("KeepFloor", {100, 0}, {4, 1});
  Engine::Get().DontDestroyOnLoad(keepFloor);
  GameObject* keepCrate = Box("KeepCrate", {100, 1.5f}, {1, 1});
  Rigidbody2D* keptBody = Body(keepCrate);
  Engine::Get().DontDestroyOnLoad(keepCrate);
  // The leaving scene: a dynamic trigger area over a pickup, both listening.
  GameObject* area = Box("Area", {0, 0}, {2, 2});
  area->GetComponent<Collider2D>()->SetIsTrigger(true);
  Body(area)->SetGravityScale(0);
  area->AddComponent<Listener>();
  Box("Pickup", {0, 0}, {0.5f, 0.5f})->AddComponent<Listener>();
  Steps(30);
  ASSERT_EQ(Heard().size(), 2u);
  Heard().clear();

  Engine::Get().ReplaceSceneAtEndOfFrame("Next", [](Scene&) {
    Box("Floor", {0, -5}, {4, 1});
    Body(Box("Crate", {0, -3}, {1, 1}));
  });
  Steps(1);
  EXPECT_TRUE(Heard().empty()) << Heard().front();
  EXPECT_EQ(Physics2D::World().GetBodyCount(), 4) << "two kept, two new";
  Steps(60);
  EXPECT_NEAR(keptBody->position().y, 1.0f, 0.03f);
  Rigidbody2D* crate = GameObject::Find("Crate")->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(crate->position().y, -4.0f, 0.03f);
}

}  // namespace
}  // namespace dr::test
