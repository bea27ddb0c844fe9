#include "engine/tiles/TileLayer.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tiles/Tile.h"

namespace dr {
namespace {

class TileLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    object = GameObject::Create("Terrain");
    layer = object->AddComponent<TileLayer>();
  }
  void TearDown() override { Engine::Get().Reset(); }

  GameObject* object = nullptr;
  TileLayer* layer = nullptr;
  Sprite spriteA, spriteB;
  Tile tile{&spriteA};
};

TEST_F(TileLayerTest, PointsFloorToCellsAtHalfSizeCells) {
  layer->SetCellSize({0.5f, 0.5f});
  struct Case {
    Vector3 local;
    Vector2Int cell;
  } cases[] = {
      {{0, 0}, {0, 0}},
      {{0.49f, 0.49f}, {0, 0}},
      {{0.5f, 0.5f}, {1, 1}},
      {{-0.01f, -0.01f}, {-1, -1}},
      {{-0.5f, -0.5f}, {-1, -1}},
      {{-0.51f, -3.2f}, {-2, -7}},
      {{19.75f, -0.25f}, {39, -1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layer->LocalToCell(c.local), c.cell) << c.local.x << "," << c.local.y;
    // Round trip: a cell's minimum corner and its centre lie in that cell.
    EXPECT_EQ(layer->LocalToCell(layer->CellToLocal(c.cell)), c.cell);
    EXPECT_EQ(layer->LocalToCell(layer->GetCellCenterLocal(c.cell)), c.cell);
  }
  EXPECT_EQ(layer->CellToLocal({-3, 2}), Vector3(-1.5f, 1.f, 0));
  EXPECT_EQ(layer->GetCellCenterLocal({-3, 2}), Vector3(-1.25f, 1.25f, 0));
}

TEST_F(TileLayerTest, WorldConversionGoesThroughTheTransform) {
  object->transform()->localPosition = {10, -4, 0};
  object->transform()->localScale = {2, 2, 1};  // cells of 0.5 become 1 world unit
  layer->SetCellSize({0.5f, 0.5f});
  EXPECT_EQ(layer->WorldToCell({10.2f, -4.2f, 0}), (Vector2Int{0, -1}));
  EXPECT_EQ(layer->WorldToCell({7.5f, 0.f, 0}), (Vector2Int{-3, 4}));
  EXPECT_EQ(layer->CellToWorld({-3, 4}), Vector3(7, 0, 0));
  EXPECT_EQ(layer->GetCellCenterWorld({-3, 4}), Vector3(7.5f, 0.5f, 0));
}

TEST_F(TileLayerTest, CellBoundsFollowPaintingAndClearing) {
  EXPECT_TRUE(layer->cellBounds().Empty());
  layer->SetTile({-5, -3}, &tile);
  layer->SetTile({2, 7}, &tile);
  layer->SetTile({40, -20}, &tile);  // another chunk
  EXPECT_EQ(layer->cellBounds(), (CellBounds{-5, -20, 41, 8}));
  layer->SetTile({40, -20}, nullptr);
  EXPECT_EQ(layer->cellBounds(), (CellBounds{-5, -3, 3, 8}));
  EXPECT_EQ(layer->cellBounds().size(), (Vector2Int{8, 11}));
  layer->SetCellSize({0.5f, 0.5f});
  EXPECT_EQ(layer->localBounds(), (Rect{-2.5f, -1.5f, 4.f, 5.5f}));
  layer->ClearAllTiles();
  EXPECT_TRUE(layer->cellBounds().Empty());
  layer->SetTile({1, 1}, &tile);
  EXPECT_EQ(layer->cellBounds(), (CellBounds{1, 1, 2, 2}));
}

TEST_F(TileLayerTest, StorageAllocatesOnlyWherePainted) {
  // Reading, clearing and turning far-away cells leaves no chunk behind.
  EXPECT_EQ(layer->GetTile({100000, -100000}), nullptr);
  EXPECT_FALSE(layer->HasTile({-7, 3}));
  layer->SetTile({5000, 5000}, nullptr);
  layer->SetTransformRotation({-5000, 12}, 90);
  EXPECT_EQ(layer->GetLook({-5000, 12}), TileLook{});
  EXPECT_EQ(layer->ChunkCount(), 0u);

  // Two cells far apart: two chunks, not the rectangle between them.
  layer->SetTile({0, 0}, &tile);
  layer->SetTile({1000000, -1000000}, &tile);
  EXPECT_EQ(layer->ChunkCount(), 2u);
  layer->SetTile({15, 15}, &tile);  // same chunk as (0, 0)
  layer->SetTile({-1, 0}, &tile);   // negative side: a chunk of its own
  EXPECT_EQ(layer->ChunkCount(), 3u);
  EXPECT_EQ(layer->GetTile({1000000, -1000000}), &tile);
  EXPECT_EQ(layer->GetTile({999999, -1000000}), nullptr);

  // Clearing the last cell of a chunk frees it.
  layer->SetTile({1000000, -1000000}, nullptr);
  layer->SetTile({-1, 0}, nullptr);
  EXPECT_EQ(layer->ChunkCount(), 1u);
  layer->ClearAllTiles();
  EXPECT_EQ(layer->ChunkCount(), 0u);
  EXPECT_FALSE(layer->HasTile({0, 0}));
}

TEST_F(TileLayerTest, RotationBelongsToThePaintedCell) {
  layer->SetTile({3, -2}, &tile);
  layer->SetTransformRotation({3, -2}, -90);
  EXPECT_FLOAT_EQ(layer->GetRotation({3, -2}), -90);
  EXPECT_FLOAT_EQ(layer->GetRotation({4, -2}), 0);
  // Painting again starts unturned; clearing forgets the turn.
  layer->SetTile({3, -2}, &tile);
  EXPECT_FLOAT_EQ(layer->GetRotation({3, -2}), 0);
  layer->SetTransformRotation({3, -2}, 180);
  layer->SetTile({3, -2}, nullptr);
  EXPECT_FLOAT_EQ(layer->GetRotation({3, -2}), 0);
  layer->SetTile({3, -2}, &tile);
  EXPECT_FLOAT_EQ(layer->GetRotation({3, -2}), 0);
}

TEST_F(TileLayerTest, SharedPlainTileKeepsEachCellsLook) {
  // One tile object serves every ore face: its sprite changes before each
  // placement, and cells painted earlier keep their own look.
  layer->SetTile({0, 0}, &tile);
  tile.sprite = &spriteB;
  layer->SetTile({1, 0}, &tile);
  EXPECT_EQ(layer->GetSprite({0, 0}), &spriteA);
  EXPECT_EQ(layer->GetSprite({1, 0}), &spriteB);
  layer->SetTile({0, 0}, &tile);  // painting anew takes the current sprite
  EXPECT_EQ(layer->GetSprite({0, 0}), &spriteB);
}

TEST_F(TileLayerTest, VisitsOnlyPaintedCellsInsideAView) {
  object->transform()->localPosition = {-1, 0, 0};
  layer->SetCellSize({0.5f, 0.5f});
  for (int x = -40; x < 40; ++x) layer->SetTile({x, -3}, &tile);
  layer->SetTile({0, 500}, &tile);  // far above the view
  // A view from world x -1 to 3, y -2 to 0: local x 0 to 4, cells 0..8 (the
  // edge at 4 touches cell 8), rows -4..0.
  CellBounds view = layer->CellsOverlapping({-1, -2, 4, 2});
  EXPECT_EQ(view, (CellBounds{0, -4, 9, 1}));
  std::vector<int> seen;
  layer->ForEachPaintedCell(view, [&](Vector2Int cell, const TileCell& c, const TileLook& look) {
    EXPECT_EQ(cell.y, -3);
    EXPECT_EQ(c.tile, &tile);
    EXPECT_EQ(look.sprite, &spriteA);
    seen.push_back(cell.x);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

class CountingListener : public TileLayerListener {
 public:
  std::vector<Vector2Int> cells;
  int resets = 0;
  void OnCellOccupancyChanged(Vector2Int cell) override { cells.push_back(cell); }
  void OnLayerReset() override { ++resets; }
};

TEST_F(TileLayerTest, ListenersHearOnlyOccupancyChanges) {
  CountingListener listener;
  layer->AddListener(&listener);
  layer->SetTile({1, 1}, &tile);
  layer->SetTile({1, 1}, &tile);    // same occupancy: nothing for the colliders
  layer->SetTile({2, 2}, nullptr);  // already empty
  layer->SetTile({1, 1}, nullptr);
  EXPECT_EQ(listener.cells, (std::vector<Vector2Int>{{1, 1}, {1, 1}}));
  layer->SetCellSize({0.5f, 0.5f});
  layer->SetTile({1, 1}, &tile);
  layer->ClearAllTiles();
  EXPECT_EQ(listener.resets, 2);
  layer->RemoveListener(&listener);
  layer->SetTile({1, 1}, &tile);
  EXPECT_EQ(listener.cells.size(), 3u);
}

}  // namespace
}  // namespace dr
