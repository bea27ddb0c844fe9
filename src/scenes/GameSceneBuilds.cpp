/*
 * Turns the structure kinds read from a content file into painted sprites, object templates and
 * the world's list of kinds. Prepare fills a static list that the other entry points read, so it
 * has to come first. A template, when instantiated, walks its kind's text rows and fills two
 * layers: one with a picture for each cell, one with just the cells that collide; nests and spikes
 * are added where their letters stand. Structures placed by the map get their record number
 * through a callback set in Connect, while a scripted spawn goes through Stamp, which makes a
 * record and clears the ground.
 */
#include "scenes/GameSceneBuilds.h"

#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/Spawnables.h"
#include "engine/tiles/Tile.h"
#include "engine/tiles/TileCollider.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileLayerRenderer.h"
#include "monsters/LoneBuild.h"
#include "monsters/MasterMather.h"
#include "scenes/GameSceneDanger.h"
#include "world/MapManger.h"

namespace {
using dr::Rgba8;

std::vector<BuildKindData>& Stored() {
  static std::vector<BuildKindData> kinds;
  return kinds;
}
// Kept only so that RegisterTemplates can name the content file in its error.
std::string& StoredFile() {
  static std::string file;
  return file;
}
const std::string& ContentFile() { return StoredFile(); }

// Unsigned arithmetic wraps, so large products are well defined, and the same x, y and s give the
// same grain in every run.
uint32_t Hash(int x, int y, int s) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(s) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Only the top is capped: 200 at 1.45 would be 290 and becomes 255. The factor must not be
// negative. Alpha is kept.
Rgba8 Shade(Rgba8 c, float f) {
  auto ch = [f](uint8_t v) { return static_cast<uint8_t>(std::fmin(255.f, v * f)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Each look: wall, floor and back wall colours, and whether walls are bricks.
struct Look {
  Rgba8 wall, floor, back;
  bool bricks;
};
// Rows go by the same index as BuildCatalogue::kLooks, which supplies the sprite names, so a look
// added or moved there needs the same change here.
constexpr Look kLooks[] = {
    {{112, 80, 52, 255}, {150, 108, 62, 255}, {100, 76, 56, 255}, false},   // camp: timber
    {{92, 60, 104, 255}, {120, 84, 120, 255}, {80, 60, 92, 255}, false},    // cave: chitin
    {{136, 132, 120, 255}, {160, 150, 128, 255}, {96, 92, 88, 255}, true},  // ruins: stone
    {{86, 92, 104, 255}, {120, 126, 136, 255}, {74, 80, 92, 255}, true},    // fortress: iron
    {{140, 48, 52, 255}, {170, 80, 70, 255}, {104, 50, 56, 255}, false},    // hive: flesh
};

// Painting and lookup both take their names from here, so they cannot drift apart.
std::string Name(int look, const char* part) {
  return std::string("build_") + BuildCatalogue::kLooks[look] + "_" + part;
}

void PaintLook(int k) {
  const Look& l = kLooks[k];
  dr::SpriteAtlas::Paint(Name(k, "wall"), 16, 16, [l, k](int x, int y) {
    // Each wall cell is a raised block, lit from the top left with a dark
    // outline, and lighter than the back wall: a column of wall in front of
    // a room must not read as more of the room.
    if (x == 15 || y == 15) return Shade(l.wall, 0.4f);
    // The dark edge is tested first, so the corners at (15, 0) and (0, 15) are dark and the light
    // edge stops one pixel short of them.
    if (x == 0 || y == 0) return Shade(l.wall, 1.45f);
    if (l.bricks) {
      // The second course is shifted by half a brick: rows 0 to 7 have their joint at x = 0, rows
      // 8 to 15 at x = 8.
      const bool mortar = y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0;
      if (mortar) return Shade(l.wall, 0.6f);
    } else if (x % 5 == 0) {
      return Shade(l.wall, 0.75f);  // planks or ribs
    }
    return Shade(l.wall, 1.1f + 0.2f * (Hash(x, y, k) % 100) / 100.f);
  });
  // A floor is solid all through its cell (its collider is the whole cell):
  // a walking plank on top and a braced girder under it, never a thin ledge
  // with open space below that the rig would bump into.
  dr::SpriteAtlas::Paint(Name(k, "floor"), 16, 16, [l, k](int x, int y) {
    if (y == 0 || y == 6 || y == 15) return Shade(l.floor, 0.65f);
    if (y < 6) return Shade(l.floor, 0.9f + 0.2f * (Hash(x, y, k + 9) % 100) / 100.f);
    // Two sets of diagonals cross to form the girder. Adding 18, a multiple of 9, keeps x - y
    // above zero without moving the lines.
    const bool brace = x == 0 || x == 15 || (x + y) % 9 == 0 || (x - y + 18) % 9 == 0;
    return Shade(l.floor, brace ? 0.7f : 0.5f + 0.08f * (Hash(x, y, k + 5) % 100) / 100.f);
  });
  dr::SpriteAtlas::Paint(Name(k, "back"), 16, 16, [l, k](int x, int y) {
    // No outline here, unlike the wall, so neighbouring back cells run together as one surface.
    const bool seam = l.bricks ? (y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0) : x % 8 == 0;
    return Shade(l.back, seam ? 0.7f : 0.9f + 0.2f * (Hash(x, y, k + 3) % 100) / 100.f);
  });
  dr::SpriteAtlas::Paint(Name(k, "torch"), 16, 16, [l, k](int x, int y) {
    const float dx = x - 7.5f, dy = y - 5.f;
    // The stick is tested before the flame, so it stays in front where they overlap, in rows 7 and
    // 8.
    if (std::abs(dx) < 1.5f && y >= 7 && y <= 13) return Rgba8{96, 64, 40, 255};
    if (dx * dx + dy * dy * 0.6f < 9)
      return y < 4 ? Rgba8{255, 240, 160, 255} : Rgba8{255, 150, 40, 255};
    // Same seams and same noise seed as the back wall, only brighter, so the torch's cell reads as
    // that wall lit up.
    const bool seam = l.bricks ? (y % 8 == 0 || (x + (y / 8) * 8) % 16 == 0) : x % 8 == 0;
    return Shade(l.back, seam ? 0.8f : 1.05f + 0.1f * (Hash(x, y, k + 3) % 100) / 100.f);
  });
}

// The solid tile never gets a sprite: it goes into the collision layer, which has no renderer.
struct LookTiles {
  dr::Tile wall, floor, back, torch, solid;
};
// Looked up when a structure is first built: the atlas does not exist yet
// when the templates are registered.
LookTiles& Tiles(int look) {
  // Layers are handed pointers to these tiles, so they must outlive every structure; structures of
  // one look share a set.
  static LookTiles tiles[BuildCatalogue::kKinds];
  LookTiles& t = tiles[look];
  // The wall's sprite stands for the whole set: while it is null, all four are looked up again.
  if (!t.wall.sprite) {
    t.wall.sprite = dr::SpriteAtlas::Find(Name(look, "wall"));
    t.floor.sprite = dr::SpriteAtlas::Find(Name(look, "floor"));
    t.back.sprite = dr::SpriteAtlas::Find(Name(look, "back"));
    t.torch.sprite = dr::SpriteAtlas::Find(Name(look, "torch"));
  }
  return t;
}
int LookIndex(const std::string& look) {
  for (int k = 0; k < BuildCatalogue::kKinds; ++k)
    if (look == BuildCatalogue::kLooks[k]) return k;
  // An unknown look falls back to the first one.
  return 0;
}

dr::TileLayer* Layer(dr::GameObject& root, const char* name) {
  auto* go = dr::GameObject::Create(name, root.transform());
  auto* layer = go->AddComponent<dr::TileLayer>();
  layer->SetCellSize({1, 1});
  return layer;
}

// The monsters are templates given by name; RegisterTemplates has already checked that each name
// exists.
void AddNest(dr::GameObject& root, LoneBuild& build, const BuildNestData& data, dr::Vector3 at) {
  auto* go = dr::GameObject::Create("Nest", root.transform());
  go->transform()->localPosition = at;
  auto* nest = go->AddComponent<MasterMather>();
  nest->count = data.count;
  nest->time = data.time;
  nest->isRand = data.isRand;
  nest->isShuaxing = data.isShuaxing;
  nest->shuaxingMinTime = data.shuaxingMinTime;
  nest->shuaxingMaxTime = data.shuaxingMaxTime;
  for (const std::string& m : data.monsters) nest->allMaster.emplace_back(m);
  build.masterMathers.emplace_back(nest);
}

// Relies on each row holding Width() characters and on one nest entry for each N, as neither index
// is checked here.
void BuildStructure(dr::GameObject& root, const BuildKindData& kind) {
  auto* build = root.AddComponent<LoneBuild>();
  LookTiles& t = Tiles(LookIndex(kind.look));
  dr::TileLayer* look = Layer(root, "Look");
  auto* renderer = look->gameObject()->AddComponent<dr::TileLayerRenderer>();
  renderer->SetSortingLayerName("Ground");
  renderer->sortingOrder = 1;
  // Solid but not ground: the drill stops at it without breaking it.
  dr::TileLayer* solid = Layer(root, "Solid");
  solid->gameObject()->tag = "Build";
  solid->gameObject()->layer = dr::PhysicsLayers::NameToLayer("Ground");
  solid->gameObject()->AddComponent<dr::TileCollider>();
  build->localTilemap = look;
  build->solidTilemap = solid;
  size_t nest = 0;
  for (int r = 0; r < kind.Height(); ++r) {
    for (int c = 0; c < kind.Width(); ++c) {
      const char ch = kind.rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      // Rows run downwards from the root: row 2, column 3 is cell (3, -2), with its centre at
      // (3.5, -1.5).
      const dr::Vector2Int cell{c, -r};
      const dr::Vector3 centre{c + 0.5f, -r + 0.5f, 0};
      // Any other letter, N and ^ included, gets the back wall, so nests and spikes have a wall
      // drawn behind them.
      look->SetTile(cell, ch == '#'   ? &t.wall
                          : ch == '=' ? &t.floor
                          : ch == 'T' ? &t.torch
                                      : &t.back);
      if (ch == '#' || ch == '=') solid->SetTile(cell, &t.solid);
      // Nests are matched by reading order: the first N from the top left takes the first entry.
      if (ch == 'N') AddNest(root, *build, kind.nests[nest++], centre);
      if (ch == '^') {
        auto* spikes = dr::GameObject::Create("Spikes", root.transform());
        spikes->transform()->localPosition = centre;
        GameSceneDanger::BuildSpikes(*spikes, true);
        build->spikeCells.push_back(cell);
      }
    }
  }
  build->GetWidth();
  build->GetHeight();
}

// A scripted structure: a record of its own and the ground under it gone.
void Stamp(dr::GameObject& structure, int kind) {
  MapManger* map = SceneContext::Active().world.Get();
  auto* build = structure.GetComponent<LoneBuild>();
  if (!map || !build) return;
  // The record comes before any change to the map, so a refused one leaves the ground untouched.
  const MasterBuildData* record = map->buildData.Add(kind);
  if (!record) return;
  build->buildId = record->buildId;
  // Snaps the structure to whole cells. The cell's indices serve as world coordinates, which holds
  // for one-unit cells counted from the origin.
  const dr::Vector3Int corner = map->WorldToCell(structure.transform()->position());
  structure.transform()->SetPosition(
      {static_cast<float>(corner.x), static_cast<float>(corner.y), 0});
  for (int r = 0; r < build->height; ++r)
    for (int c = 0; c < build->width; ++c) {
      // Rows go down from the corner cell, as in BuildStructure: with the corner at y = 10, a
      // height of 3 covers 10, 9 and 8.
      const dr::Vector3Int cell{corner.x + c, corner.y - r, 0};
      // A cell without a record is passed over; otherwise record and tile are emptied together so
      // that they agree.
      if (ItemAssets* rec = map->FindTileData(cell)) {
        rec->oreId = 0;
        rec->life = 0;
        map->SetTile(cell, nullptr, true);
      }
    }
}

}  // namespace

const std::vector<BuildKindData>& GameSceneBuilds::Kinds() { return Stored(); }

// If loading throws, the earlier kinds and file name stay. Every look is painted, whether or not a
// kind uses it.
void GameSceneBuilds::Prepare(const std::string& contentFile) {
  Stored() = BuildCatalogue::Load(contentFile);
  StoredFile() = contentFile;
  for (int k = 0; k < BuildCatalogue::kKinds; ++k) PaintLook(k);
}

// All nests are checked before anything is registered, so a bad name leaves no half-registered
// set. The monsters' templates must therefore be registered earlier.
void GameSceneBuilds::RegisterTemplates() {
  const std::vector<BuildKindData>& kinds = Stored();
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (const BuildNestData& nest : kinds[k].nests)
      for (const std::string& monster : nest.monsters)
        if (!dr::Template::Exists(monster))
          throw dr::ContentError(ContentFile(), "builds[" + std::to_string(k) + "]", "nests",
                                 "no monster template \"" + monster + "\"");
  }
  for (size_t k = 0; k < kinds.size(); ++k) {
    // A copy, which the builder keeps for itself: the stored list may be replaced later without
    // touching registered templates.
    const BuildKindData kind = kinds[k];
    const std::string name = TemplateName(static_cast<int>(k));
    dr::Template::Register(name, [kind](dr::GameObject& root) { BuildStructure(root, kind); });
    dr::Spawnables::Add(name, [k](dr::GameObject& s) { Stamp(s, static_cast<int>(k)); });
  }
}

void GameSceneBuilds::Connect(MapManger& map) {
  // Cleared first so that connecting again does not double the list; a kind's place in it is its
  // index.
  map.allBuildPrb.clear();
  const std::vector<BuildKindData>& kinds = Stored();
  for (size_t k = 0; k < kinds.size(); ++k)
    map.allBuildPrb.push_back({kinds[k].buildName, dr::Template(TemplateName(static_cast<int>(k))),
                               kinds[k].Width(), kinds[k].Height()});
  map.BuildPlaced = [](dr::GameObject& structure, int buildId) {
    if (auto* build = structure.GetComponent<LoneBuild>()) build->buildId = buildId;
  };
}
