#include "engine/tiles/TileCollider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileChunkCollider.h"
#include "engine/tiles/TileColliderSystem.h"
#include "engine/tiles/TileLayer.h"

namespace dr {
namespace {

/// A plain box for the test bodies.
class TestBox : public Collider2D {
 public:
  Vector2 size{0.9f, 0.9f};

 protected:
  void BuildShapes(ShapeBuilder& out) const override { out.AddBox(offset(), size); }
};

class TileColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    PhysicsSystem::Get();
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->tag = "Ground";
    terrain->layer = 3;
    layer = terrain->AddComponent<TileLayer>();
    layer->SetCellSize({0.5f, 0.5f});
    collider = terrain->AddComponent<TileCollider>();
  }
  void TearDown() override { Engine::Get().Reset(); }

  void Fill(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) layer->SetTile({x, y}, &ground);
  }
  Rigidbody2D* Box(Vector2 at, float friction = 0.f) {
    GameObject* o = GameObject::Create("Box");
    o->transform()->localPosition = {at.x, at.y, 0};
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetFreezeRotation(true);
    auto* box = o->AddComponent<TestBox>();
    box->SetSharedMaterial({friction, 0});
    return body;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(0.02);
  }

  Tile ground;
  TileLayer* layer = nullptr;
  TileCollider* collider = nullptr;
};

TEST_F(TileColliderTest, ChunksGetOneBodyEachWithTheLayersTagAndLayer) {
  Fill(-48, -20, 32, 0);  // 80 x 20 half-unit cells: 5 x 2 chunks
  EXPECT_TRUE(collider->HasPendingChanges());
  Step();
  EXPECT_FALSE(collider->HasPendingChanges());
  EXPECT_EQ(collider->ChunkBodyCount(), 10u);
  GameObject* chunk = collider->ChunkObject({0, -1});
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->tag, "Ground");
  EXPECT_EQ(chunk->layer, 3);
  // The floor's top runs across the chunk as one straight edge.
  const auto* chains = collider->ChainsOf({0, -1});
  ASSERT_NE(chains, nullptr);
  ASSERT_EQ(chains->size(), 1u);
  EXPECT_EQ((*chains)[0].points.size(), 2u);
  // Clearing everything removes the bodies.
  layer->ClearAllTiles();
  Step();
  EXPECT_EQ(collider->ChunkBodyCount(), 0u);
}

TEST_F(TileColliderTest, OneCellChangeRebuildsOnlyTheChunksThatSeeIt) {
  Fill(-40, -32, 40, 0);
  Step();
  struct Case {
    Vector2Int cell;
    int chunks;
  } cases[] = {
      {{5, -8}, 1},    // inside chunk (0, -1)
      {{0, -8}, 2},    // on its left border: chunk (-1, -1) samples it too
      {{15, -16}, 4},  // a corner: four chunks meet there
  };
  for (const Case& c : cases) {
    int before = collider->ChunksRebuilt();
    // Cleared, painted and cleared again in one step: still one rebuild per chunk.
    layer->SetTile(c.cell, nullptr);
    layer->SetTile(c.cell, &ground);
    layer->SetTile(c.cell, nullptr);
    Step();
    EXPECT_EQ(collider->ChunksRebuilt() - before, c.chunks) << c.cell.x << "," << c.cell.y;
  }
}

TEST_F(TileColliderTest, ChangesApplyAfterThePhysicsStepOncePerStep) {
  Fill(-10, -4, 10, 0);
  Step();
  int steps = TileColliderSystem::Get().RebuildSteps();
  // Changes made between steps wait for the next step, and many become one rebuild.
  for (int x = -10; x < 10; ++x) layer->SetTile({x, -1}, nullptr);
  EXPECT_TRUE(collider->HasPendingChanges());
  Step();
  EXPECT_FALSE(collider->HasPendingChanges());
  EXPECT_EQ(TileColliderSystem::Get().RebuildSteps(), steps + 1);
  Step(3);  // nothing changed: no more rebuilds
  EXPECT_EQ(TileColliderSystem::Get().RebuildSteps(), steps + 1);
}

TEST_F(TileColliderTest, BodyOnTheFloorFallsThroughADugHole) {
  Fill(-20, -8, 20, 0);  // ground top at y = 0
  Rigidbody2D* body = Box({0.5f, 0.5f});
  Step(50);
  EXPECT_NEAR(body->position().y, 0.45f, 0.03f);  // resting on the floor
  // Dig a hole two world units wide and the whole floor deep under the box.
  for (int y = -8; y < 0; ++y)
    for (int x = -1; x < 3; ++x) layer->SetTile({x, y}, nullptr);
  Step(60);
  EXPECT_LT(body->position().y, -3.f);
}

TEST_F(TileColliderTest, BoxSlidesAlongAFloorAcrossChunkSeamsWithoutCatching) {
  // 160 half-unit cells: 80 world units, ten chunk seams.
  Fill(-80, -6, 80, 0);
  Rigidbody2D* body = Box({-35.f, 0.46f});
  body->SetGravityScale(1);
  Step(10);
  body->SetVelocity({8, 0});
  float minVx = 8, maxVx = 8;
  for (int i = 0; i < 600 && body->position().x < 35; ++i) {
    Step();
    minVx = std::min(minVx, body->velocity().x);
    maxVx = std::max(maxVx, body->velocity().x);
    ASSERT_GT(body->position().y, 0.3f);  // never sinks into the floor
    ASSERT_LT(body->position().y, 0.6f);  // never hops over a seam
  }
  EXPECT_GT(body->position().x, 35.f);
  EXPECT_NEAR(minVx, 8.f, 0.05f);
  EXPECT_NEAR(maxVx, 8.f, 0.05f);
}

TEST_F(TileColliderTest, BoxSlidesDownAWallAcrossChunkSeamsWithoutCatching) {
  // A wall 80 half-unit cells tall with its face at x = 0, seams every 8 units.
  Fill(-16, -60, 0, 20);
  Rigidbody2D* body = Box({0.46f, 4.f});
  float previous = 0;
  for (int i = 0; i < 80; ++i) {
    body->AddForce({-20, 0});  // pressed against the wall, no friction
    Step();
    float vy = body->velocity().y;
    ASSERT_LT(vy, previous + 1e-3f) << "caught at y " << body->position().y;
    previous = vy;
    ASSERT_GT(body->position().x, 0.3f);
  }
  // Free fall all the way: v = g t.
  EXPECT_NEAR(body->velocity().y, -9.81f * 80 * 0.02f, 0.2f);
  EXPECT_LT(body->position().y, -8.f);  // past the seams at y = 0 and y = -8
}

}  // namespace
}  // namespace dr
