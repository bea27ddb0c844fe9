#include "engine/tiles/RuleTile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLayer.h"

namespace dr {
namespace {

/// A neighbourhood drawn as three rows, top first: '#' same, '.' open; the
/// middle character is the cell itself and is ignored.
uint8_t Mask(const std::string& top, const std::string& mid, const std::string& bottom) {
  const std::string rows[3] = {top, mid, bottom};
  uint8_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    Vector2Int o = RuleTile::kOffsets[i];
    if (rows[1 - o.y][static_cast<size_t>(o.x + 1)] == '#') mask |= 1u << i;
  }
  return mask;
}

struct CornerSet {
  Sprite full, edge, outer, inner;
  RuleTile tile;
  CornerSet() { tile.SetCornerSet({&full, &edge, &outer, &inner}); }
};

TEST(RuleTile, CornerSetPicksPieceAndTurnForEachNeighbourhood) {
  CornerSet set;
  struct Case {
    const char* what;
    uint8_t mask;
    const Sprite* sprite;
    float rotation;
  } cases[] = {
      {"solid inside", Mask("###", "###", "###"), &set.full, 0},
      {"floor below open space", Mask("...", "###", "###"), &set.edge, 0},
      {"wall facing left", Mask(".##", ".##", ".##"), &set.edge, 90},
      {"ceiling", Mask("###", "###", "..."), &set.edge, 180},
      {"wall facing right", Mask("##.", "##.", "##."), &set.edge, 270},
      {"convex corner up-left", Mask("...", ".##", ".##"), &set.outer, 0},
      {"convex corner down-left", Mask(".##", ".##", "..."), &set.outer, 90},
      {"convex corner down-right", Mask("##.", "##.", "..."), &set.outer, 180},
      {"convex corner up-right", Mask("...", "##.", "##."), &set.outer, 270},
      {"concave corner open up-left", Mask(".##", "###", "###"), &set.inner, 0},
      {"concave corner open down-left", Mask("###", "###", ".##"), &set.inner, 90},
      {"concave corner open down-right", Mask("###", "###", "##."), &set.inner, 180},
      {"concave corner open up-right", Mask("##.", "###", "###"), &set.inner, 270},
      {"edge ignores its diagonals", Mask("...", "###", ".#."), &set.edge, 0},
  };
  for (const Case& c : cases) {
    TileLook look = set.tile.LookFor(c.mask);
    EXPECT_EQ(look.sprite, c.sprite) << c.what;
    EXPECT_FLOAT_EQ(look.rotation, c.rotation) << c.what;
  }
  // Without pieces for corridors, ends and islands those fall back to full.
  EXPECT_EQ(set.tile.LookFor(Mask(".#.", ".#.", ".#.")).sprite, &set.full);
  EXPECT_EQ(set.tile.LookFor(0).sprite, &set.full);
}

TEST(RuleTile, OptionalPiecesWinOverTheGeneralOnes) {
  Sprite full, edge, outer, inner, corridor, end, island;
  RuleTile tile;
  tile.SetCornerSet({&full, &edge, &outer, &inner, &corridor, &end, &island});
  EXPECT_EQ(tile.LookFor(0).sprite, &island);
  EXPECT_EQ(tile.LookFor(Mask("...", "...", ".#.")).sprite, &end);
  TileLook sideways = tile.LookFor(Mask(".#.", ".#.", ".#."));  // open left and right
  EXPECT_EQ(sideways.sprite, &corridor);
  EXPECT_EQ(static_cast<int>(sideways.rotation) % 180, 90);
}

TEST(RuleTile, BlobSetHasOneCaseForEachOf47Neighbourhoods) {
  std::set<uint8_t> canonical;
  for (int m = 0; m < 256; ++m) canonical.insert(RuleTile::BlobMask(static_cast<uint8_t>(m)));
  ASSERT_EQ(canonical.size(), static_cast<size_t>(RuleTile::kBlobCases));
  EXPECT_EQ(RuleTile::BlobIndex(0), 0);
  EXPECT_EQ(RuleTile::BlobIndex(0xFF), RuleTile::kBlobCases - 1);

  std::array<Sprite, RuleTile::kBlobCases> sprites;
  std::array<const Sprite*, RuleTile::kBlobCases> pointers;
  for (size_t i = 0; i < sprites.size(); ++i) pointers[i] = &sprites[i];
  RuleTile tile;
  tile.SetBlobSet(pointers);
  // Every neighbourhood matches exactly its own case's rule; a diagonal beside
  // an open side makes no difference.
  for (int m = 0; m < 256; ++m) {
    uint8_t mask = static_cast<uint8_t>(m);
    EXPECT_EQ(tile.LookFor(mask).sprite, pointers[static_cast<size_t>(RuleTile::BlobIndex(mask))])
        << "mask " << m;
  }
  EXPECT_EQ(tile.LookFor(Mask("#..", "..#", "...")).sprite,
            tile.LookFor(Mask("...", "..#", "...")).sprite);
  EXPECT_NE(tile.LookFor(Mask("##.", "###", "###")).sprite,
            tile.LookFor(Mask("###", "###", "###")).sprite);
}

class RuleTileOnLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    layer = GameObject::Create("Terrain")->AddComponent<TileLayer>();
    layer->SetCellSize({0.5f, 0.5f});
  }
  void TearDown() override { Engine::Get().Reset(); }
  /// Paints ground world cells (2x2 sub-cells each) over a block.
  void PaintGround(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int k = 0; k < 4; ++k) layer->SetTile({2 * x + (k & 1), 2 * y + (k >> 1)}, &set.tile);
  }
  void ClearGround(int x, int y) {
    for (int k = 0; k < 4; ++k) layer->SetTile({2 * x + (k & 1), 2 * y + (k >> 1)}, nullptr);
  }
  CornerSet set;
  TileLayer* layer = nullptr;
};

TEST_F(RuleTileOnLayer, DiggingOneCellRoundsTheTunnelAroundIt) {
  PaintGround(-3, -3, 3, 3);
  EXPECT_EQ(layer->GetSprite({0, 0}), &set.full);
  ClearGround(0, 0);  // sub-cells (0..1, 0..1)
  // Sub-cells next to the hole became edges, the diagonal ones inner corners.
  EXPECT_EQ(layer->GetLook({-1, 0}), (TileLook{&set.edge, 270}));    // wall facing right
  EXPECT_EQ(layer->GetLook({0, 2}), (TileLook{&set.edge, 180}));     // ceiling over the hole
  EXPECT_EQ(layer->GetLook({-1, -1}), (TileLook{&set.inner, 270}));  // open up-right
  EXPECT_EQ(layer->GetLook({2, 2}), (TileLook{&set.inner, 90}));     // open down-left
  // Far from the hole nothing changed.
  EXPECT_EQ(layer->GetSprite({-4, -4}), &set.full);
  // The outer rim of the painted block has convex corners.
  EXPECT_EQ(layer->GetLook({-6, 5}), (TileLook{&set.outer, 0}));
  EXPECT_EQ(layer->GetLook({5, -6}), (TileLook{&set.outer, 180}));
  // Filling the hole again restores full pieces around it.
  PaintGround(0, 0, 1, 1);
  EXPECT_EQ(layer->GetSprite({-1, 0}), &set.full);
  EXPECT_EQ(layer->GetSprite({-1, -1}), &set.full);
}

TEST_F(RuleTileOnLayer, AnotherTileCountsAsOpenForTheRules) {
  Sprite stone;
  Tile other(&stone);
  PaintGround(0, 0, 2, 2);
  layer->SetTile({1, 4}, &other);  // above sub-cell (1, 3)
  EXPECT_EQ(layer->GetLook({1, 3}), (TileLook{&set.edge, 0}));
  EXPECT_EQ(layer->GetSprite({1, 4}), &stone);
  layer->SetTile({1, 4}, &set.tile);               // a rule tile painted later takes its look too
  EXPECT_EQ(layer->GetSprite({1, 4}), &set.full);  // open on three sides: no piece, full
  // Below it, the cell now sees ground above but open diagonals: a concave corner.
  EXPECT_EQ(layer->GetLook({1, 3}), (TileLook{&set.inner, 0}));
}

}  // namespace
}  // namespace dr
