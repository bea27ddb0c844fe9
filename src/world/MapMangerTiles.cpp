// Painting, cracking and clearing the cells of the world on its tile layers.
#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileLayer.h"
#include "world/MapManger.h"
#include "world/OreData.h"
#include "world/OreMarks.h"

namespace {
// The codes in oreDirs index this table, so they must stay within 0 to 3.
constexpr dr::Vector2Int kDirs[4] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};  // up, left, right, down
dr::Vector2Int Cell2(dr::Vector3Int c) { return {c.x, c.y}; }
}  // namespace

// Zero means facing up, as the quarter turn is taken off: left gives 90, right -90 and down -180.
float MapManger::FaceAngle(int dx, int dy) {
  return std::atan2(static_cast<float>(dy), static_cast<float>(dx)) * 57.29578f - 90.f;
}

// Has to agree with the life CreateOre hands out, or fresh deep ground would show cracks: plain
// ground is 100, and 120 below deepLifeDepth. Negative ids, hazards and anchors, do not get the
// factor.
double MapManger::FullLife(const ItemAssets& record, int y) const {
  double full = 100;
  const OreData* ores = SceneContext::Of(*this).ores.Get();
  if (record.life > 0 && record.oreId >= 1 && ores)
    if (const GoodsItemAssets* ore = ores->GetAssetsById(record.oreId)) full = ore->life;
  if (GenerationDepth(y) > deepLifeDepth && record.oreId >= 0) full *= deepLifeFactor;
  return full;
}

const GoodsItemAssets* MapManger::CreateOre(ItemAssets& assets, int generationDepth) {
  if (assets.life == 0) return nullptr;
  const OreData* ores = SceneContext::Of(*this).ores.Get();
  const GoodsItemAssets* ore = ores ? ores->GetAssetsById(assets.oreId) : nullptr;
  // Runs once per cell, since the life is set afterwards; a cell painted again keeps its damage
  // and is not multiplied a second time.
  if (assets.HasUnsetLife()) {
    assets.life = ore ? ore->life : 100;
    // Deep ground is tougher; the raised life is then the cell's full life.
    if (generationDepth > deepLifeDepth) assets.life *= deepLifeFactor;
  }
  return ore;
}

void MapManger::KnuthDurstenfeld(std::array<int, 4>& targetList) {
  for (int i = static_cast<int>(targetList.size()) - 1; i >= 1; --i) {
    // Range leaves out its upper bound, so j runs from 0 to i and an element may stay in place.
    const int j = dr::Random::Range(0, i + 1);
    std::swap(targetList[static_cast<size_t>(i)], targetList[static_cast<size_t>(j)]);
  }
}

// Picks an open neighbour in random order, with (0, 0, 0) meaning none was found. Because a
// missing neighbour ends the search, an ore in column 0 turns to an opening on its right only if
// right is tried before left.
dr::Vector3Int MapManger::GetLandOreDir(dr::Vector3Int cell) {
  KnuthDurstenfeld(oreDirs);
  for (int code : oreDirs) {
    const dr::Vector2Int d = kDirs[code];
    ItemAssets* neighbour = FindTileData({cell.x + d.x, cell.y + d.y, 0});
    if (!neighbour) return {0, 0, 0};  // outside the world or not in memory: stop at once
    if (neighbour->life == 0) return {d.x, d.y, 0};
  }
  return {0, 0, 0};
}

void MapManger::RotateOreTile(dr::Vector3Int position, float angle) {
  if (oreTilemap) oreTilemap->SetTransformRotation(Cell2(position), angle);
}

dr::Vector3Int MapManger::LocalToCell(dr::Vector3 local) const {
  // Floor rather than a cast, which would put -0.5 in cell 0 instead of -1.
  if (!oreTilemap)
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)), 0};
  dr::Vector2Int c = oreTilemap->LocalToCell(local);
  return {c.x, c.y, 0};
}

dr::Vector3Int MapManger::WorldToCell(dr::Vector3 world) const {
  if (!oreTilemap)
    return {static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y)), 0};
  dr::Vector2Int c = oreTilemap->WorldToCell(world);
  return {c.x, c.y, 0};
}

void MapManger::PaintGround(dr::Vector3Int cell, dr::TileBase* tile) {
  if (!tilemap) return;
  // Terrain tiles are half a unit wide, so cell (3, -2) covers tiles 6 to 7 across and -4 to -3
  // down.
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k) tilemap->SetTile({2 * cell.x + i, 2 * cell.y + k}, tile);
}

void MapManger::PutOreFace(dr::Vector3Int cell, const GoodsItemAssets& ore, float angle) {
  if (!oreTilemap || !baseTile) return;
  // One tile object serves all faces, so its sprite has to be set before each SetTile.
  baseTile->sprite = OreMarks::Face(ore);
  oreTilemap->SetTile(Cell2(cell), baseTile.get());
  RotateOreTile(cell, angle);
}

void MapManger::ShowOreMarks() {
  OreData* ores = SceneContext::Of(*this).ores.Get();
  if (!oreTilemap || !ores) return;
  for (auto& [band, assets] : LoadedMapItemAssets)
    for (size_t i = 0; i < assets.tileItems.size(); ++i) {
      // Reverses the index of FindTileData: entry 85 of band 2 is row 2, column 5, which is cell
      // (5, -13).
      const int row = static_cast<int>(i) / groupCol;
      const dr::Vector3Int cell{static_cast<int>(i) % groupCol, -(groupRow * (band - 1) + row + 1),
                                0};
      const ItemAssets& record = assets.tileItems[i];
      // An ore with no face on the layer is still hidden or not drawn yet, and must not be
      // revealed by a change of marks.
      if (record.oreId < 1 || !oreTilemap->HasTile(Cell2(cell))) continue;
      if (const GoodsItemAssets* ore = ores->GetAssetsById(record.oreId))
        PutOreFace(cell, *ore, record.angle);
    }
  ores->ShowMarks();
}

void MapManger::SetXiaoTile(dr::Vector3Int cell) {
  ItemAssets& record = GetTileData(cell);  // fails like a lookup for a band not in memory
  const double full = FullLife(record, cell.y);
  // The percentage in double, then in single precision, rounded up.
  const float percent = static_cast<float>(record.life * 100.0 / full);
  // A life far above full (a damaged file) or a full life of 0 shows no
  // crack; the cast only sees what it can hold.
  const int s =
      std::isfinite(percent) ? static_cast<int>(std::ceil(std::clamp(percent, -1.f, 101.f))) : 101;
  if (!xiaoTilemap) return;
  // A cell at 60 of 120 life is at 50 percent and gets the first stage, 30 of 120 the second, 24
  // of 120 the third. Above 74 the layer is left as it is.
  if (s <= 24) {
    xiaoTilemap->SetTile(Cell2(cell), xiaoTiles[2]);
  } else if (s <= 49) {
    xiaoTilemap->SetTile(Cell2(cell), xiaoTiles[1]);
  } else if (s <= 74) {
    xiaoTilemap->SetTile(Cell2(cell), xiaoTiles[0]);
  }
}

// With no assets it clears the cell, and isLoad tells a band being erased from a cell just broken.
// With assets it paints the cell, first settling its life, and creates the object a hazard or
// anchor stands for.
void MapManger::SetTile(dr::Vector3Int cell, ItemAssets* assets, bool isLoad) {
  if (!assets) {
    if (!isLoad) {
      // The cell has just been broken: turn one hidden neighbour toward it.
      const dr::Vector2Int order[4] = {
          {0, -1}, {-1, 0}, {1, 0}, {0, 1}};  // below, left, right, above
      for (dr::Vector2Int n : order) {
        const dr::Vector3Int at{cell.x + n.x, cell.y + n.y, 0};
        ItemAssets* neighbour = FindTileData(at);
        if (!neighbour) break;
        // Plain unturned cells are passed over, but a missing neighbour or one that already has an
        // angle ends the search, so at most one ore is uncovered per break.
        if (!neighbour->IsUnturned()) break;
        if (neighbour->oreId >= 1 && neighbour->life > 0) {
          // The offset is negated to point back at the opening: an ore below the broken cell gets
          // FaceAngle(0, 1) = 0 and faces up.
          neighbour->angle = FaceAngle(-n.x, -n.y);
          DR_LOG_INFO("{}", neighbour->angle);
          if (const GoodsItemAssets* ore = CreateOre(*neighbour, GenerationDepth(at.y)))
            PutOreFace(at, *ore, neighbour->angle);
          break;
        }
      }
    }
    if (oreTilemap) oreTilemap->SetTile(Cell2(cell), nullptr);
    if (xiaoTilemap) xiaoTilemap->SetTile(Cell2(cell), nullptr);
    PaintGround(cell, nullptr);
    return;
  }

  const dr::Vector3 p{cell.x + 0.5f, cell.y + 0.5f, static_cast<float>(cell.z)};
  // Comes before SetXiaoTile, which needs a settled life to compute a percentage.
  const GoodsItemAssets* ore = CreateOre(*assets, GenerationDepth(cell.y));
  if (ore && isLoad) {
    if (assets->IsUnturned()) {
      dr::Vector3Int d = GetLandOreDir(cell);
      if (d.x != 0 || d.y != 0) assets->angle = FaceAngle(d.x, d.y);
    }
    // An ore with no open neighbour stays unturned and gets no face; it looks like plain ground
    // until a break beside it uncovers it.
    if (!assets->IsUnturned()) PutOreFace(cell, *ore, assets->angle);
  }
  // SetXiaoTile throws for a cell above the surface, hence the test.
  if (cell.y < 0) SetXiaoTile(cell);

  if (assets->oreId == -1 || assets->oreId == -2) {
    // Kept in the record so that dropping the band can destroy the object.
    assets->ryan = dr::Instantiate(assets->oreId == -1 ? ryan : skuai, p, 0);
    PaintGround(cell, nullptr);
    return;
  }
  if (assets->oreId <= -1001) {
    // Undoes the coding of CreateBuild: an oreId of -1003 is structure 3. The object is placed at
    // the cell's lower left corner, not its centre.
    const int n = -1000 - assets->oreId;
    const dr::Template build = LoadBuild(n);
    dr::Transform* parent = transform()->parent();
    dr::GameObject* structure = dr::Instantiate(build, {p.x - 0.5f, p.y - 0.5f, p.z}, 0, parent);
    if (structure && BuildPlaced) BuildPlaced(*structure, n);
    assets->ryan = structure;
    return;
  }
  PaintGround(cell, landRuleTiles.empty() ? nullptr : landRuleTiles[0]);
}
