#pragma once
// Shared set-up for the physics tests: a clean engine and world, the game's
// layers, object builders and a component that records contact callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"

namespace dr::test {

/// Writes "enter:<other object>", "stay:…", "exit:…", "collide:<other tag>".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<Collision2D> collisions;
  void OnTriggerEnter2D(Collider2D* other) override { lines.push_back("enter:" + other->name()); }
  void OnTriggerStay2D(Collider2D* other) override { lines.push_back("stay:" + other->name()); }
  void OnTriggerExit2D(Collider2D* other) override { lines.push_back("exit:" + other->name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    lines.push_back("collide:" + c.gameObject->tag);
    collisions.push_back(c);
  }
  /// Lines since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    PhysicsLayers::LoadJson(R"({"layers": ["Default", "Ground", "Ore", "Player", "Master", "UI"]})",
                            "test");
    Physics2D::SetGravity({0, -9.81f});
    Physics2D::SetQueriesHitTriggers(false);
  }
  void TearDown() override {
    Engine::Get().Reset();
    PhysicsLayers::ResetToDefaults();
  }

  /// Runs `n` frames of exactly one fixed step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(Time::kFixedDelta);
  }

  static GameObject* Box(const std::string& name, Vector2 at, Vector2 size,
                         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
  }

  static Rigidbody2D* Body(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
};

}  // namespace dr::test
