#pragma once
/// The world manager: an underground of 40 columns and no bottom, cut into
/// bands of 10 rows. The bands around the watched objects (MapLook) are kept
/// in memory; every fixed step the missing ones are read from their files or
/// created, drawn one row per step, and the ones no longer wanted are written
/// to their files and erased one row per step.
///
/// Cell (x, y) covers x…x+1, y…y+1; the surface is y = 0; row r is y = -(r+1);
/// band b >= 1 holds rows 10(b-1) … 10b-1.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"
#include "world/BuildAllAssets.h"
#include "world/BuildData.h"
#include "world/DrawnRows.h"
#include "world/MapItemAssets.h"
#include "world/TileHit.h"
#include "world/TileItem.h"

namespace dr {
class TileLayer;
class Tile;
class TileBase;
}  // namespace dr
struct GoodsItemAssets;

/// A cell outside the world, above the surface, or in a band not in memory.
class MapLookupError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class MapManger : public dr::Behaviour {
 public:
  MapManger();
  ~MapManger() override;

  // Streaming (world geometry and bands in memory).
  std::vector<dr::Ref<dr::GameObject>> MapLook;
  /// Rows kept drawn on either side of a watched object: 10, more while the
  /// camera shows a taller view (a window taller than wide): each 10 rows
  /// past 10 (or part of them) add a band above and one below.
  int lookReach = 10;
  int groupRow = 10;
  int groupCol = 40;
  std::map<int, MapItemAssets> LoadedMapItemAssets;
  dr::TileLayer* Land = nullptr;
  /// The rows painted from the bands in memory (what the camera may show).
  DrawnRows drawnRows{groupRow};

  // Generation.
  int max = 5000;
  int overSpace = 800;
  std::unique_ptr<TileItem> tileItem;
  /// Tougher deep ground: cells generated deeper than this get lifeFactor
  /// times their catalogue life when first painted.
  int deepLifeDepth = 500;
  /// Hazard cells are generated only deeper than this.
  int hazardDepth = 100;
  double deepLifeFactor = 1.2;

  // Painting.
  dr::TileLayer* tilemap = nullptr;      ///< terrain, cells half a unit wide
  dr::TileLayer* oreTilemap = nullptr;   ///< ore faces, one per world cell
  dr::TileLayer* xiaoTilemap = nullptr;  ///< crack stages
  std::vector<dr::TileBase*> landRuleTiles;
  std::array<dr::TileBase*, 3> xiaoTiles{};
  std::unique_ptr<dr::Tile> baseTile;
  dr::Template ryan;        ///< falling hazard, first kind (oreId -1)
  dr::Template skuai;       ///< falling hazard, second kind (oreId -2)
  dr::Template BoomAniPrb;  ///< a bomb's explosion effect, one per blast cell
  std::array<int, 4> oreDirs{0, 1, 2, 3};
  /// Told when a structure object has been placed (it sets its buildId).
  std::function<void(dr::GameObject& structure, int buildId)> BuildPlaced;

  // Prebuilt structures (MapMangerBuilds.cpp).
  std::vector<BuildAllAssets> allBuildPrb;  ///< the structure kinds, by kind
  std::string buildPath = "Map_Builds";
  BuildData buildData;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Adds an object whose surroundings must stay in memory.
  void AddWatched(dr::GameObject* object);

  // --- bands ---
  /// The record of a cell. Throws MapLookupError for a cell outside the world,
  /// above the surface, or in a band not in memory.
  ItemAssets& GetTileData(dr::Vector3Int cell);
  /// The record of a cell, or none for a cell outside the world, above the
  /// surface, or in a band not in memory (or still being read).
  ItemAssets* FindTileData(dr::Vector3Int cell);
  void SetTileData(dr::Vector3Int cell, const ItemAssets& assets);
  /// The band number of a cell row (y <= -1).
  int BandOf(int y) const { return (-y - 1) / groupRow + 1; }
  /// The band numbers wanted around the watched objects, or none (false) when
  /// a watched object is high above the surface.
  bool WantedBands(std::vector<int>& wanted);
  void LoadMapItemAssets();
  void LoadOrCreateMap(const std::vector<int>& loadIndex);
  void RemoveMapItemAssets(const std::vector<int>& loadIndex);
  void DrawMapsGroup(const MapItemAssets* mapItemAssets);
  dr::Routine MapsDeal(int groupIndex, std::function<bool(int, int)> callback);
  /// Reads a band file on a worker; `callback` gets the band and whether it
  /// came from its file (false: the content a failed write kept).
  void LoadAsync(const std::string& pathName,
                 std::function<void(MapItemAssets, bool fromFile)> callback,
                 std::function<void()> unreadable);
  /// Fills `band` with new records of band `b` (and a structure, if the band
  /// gets one), opens what waits for it and starts drawing it.
  void CreateBand(MapItemAssets& band, int b);
  /// Hands every band in memory that changed since its file was last
  /// written (all of them with `everything`), and every band whose write
  /// failed, to the save workers.
  void SaveMapItemAssets(bool everything = true);
  /// Hands one band to a save worker unless its file already holds it.
  void SaveBand(const MapItemAssets& band, bool everything);
  /// The world's saver: the bands, then the structure file.
  void SaveWorld(bool everything);
  /// Returns to the pool every loose pickup that lies outside the bands in
  /// memory (above the surface counts as band 1): ore refused by a full hold
  /// goes when its band goes, and so does any that fell out of the world.
  void ReturnLoosePickups();
  /// The dump key "world": {loadedBands (sorted), watched (live watched
  /// objects), loosePickups}: what a long run keeps alive.
  static void AddWorldDumpKey();

  // --- prebuilt structures ---
  /// Reads "Map_Builds" into buildData; with no file, or an unreadable one
  /// (kept aside as ".bad"), buildData is the empty record.
  void LoadBuildJsonData();
  /// Writes buildData to "Map_Builds" now, on the calling thread.
  void SaveBuildJsonData();
  /// Hands buildData's text to a save worker, unless it is the text last
  /// handed (and not `everything`).
  void SaveBuildJsonDataAsync(bool everything);
  /// The first record with that number, or none.
  MasterBuildData* GetBuildData(int buildId);
  /// The template of structure `buildId`: its recorded kind's; without a
  /// record (or with a kind that does not exist), kind 1 for numbers above 1
  /// and kind 0 otherwise.
  dr::Template LoadBuild(int buildId);
  /// The structure kind a band gets from its depth a = groupRow x band, or -1.
  static int BuildKindFor(int a);
  /// The structure step of band creation: places a structure of the band's
  /// kind, if it gets one (a new record, a cleared rectangle in its top rows
  /// at a random column, the anchor cell).
  void CreateBuild(MapItemAssets& band, int groupIndex);

  // --- opening ground around a placed rig (MapMangerOpening.cpp) ---
  /// Opens a cell as if it had been drilled out, without a pickup and
  /// without touching the depth record: its record becomes empty, its tiles
  /// are cleared and a hidden ore beside it is uncovered. A cell whose band
  /// is not in memory yet (or still being read) is opened when the band
  /// arrives, before it is drawn. Cells above the surface or outside the
  /// columns, and structure anchors, are left alone.
  void OpenAsDrilled(dr::Vector3Int cell);
  /// Whether a cell is solid ground (plain or ore) by its record; nothing when that is not
  /// known (a band not in memory, a placeholder, outside the columns).
  /// Everything above the surface is open.
  std::optional<bool> IsSolid(dr::Vector3Int cell);

  // --- generation ---
  TileItem* CreateRandMapByDeep(int deep);
  /// Fills a new record's content for generation depth `d`.
  void FillNewCell(ItemAssets& record, int d);

  // --- painting ---
  void SetTile(dr::Vector3Int cell, ItemAssets* assets, bool isLoad);
  /// Paints every face in memory and every pickup again with or without its
  /// ore's mark, as the preference now says (OreMarks).
  void ShowOreMarks();
  void SetXiaoTile(dr::Vector3Int cell);
  /// One attack on a cell: lowers its life by `attack.atk`, redraws its crack
  /// stage, and at life 0 or below breaks it (life 0, the depth record, a
  /// pickup for its ore, uncovering a neighbour and clearing the cell).
  /// Every source of tile damage (drill, bombs) goes through here.
  TileHit DamageTile(dr::Vector3Int cell, const TileAttack& attack);
  /// Resolves an unset life and returns the cell's ore (nullptr for none).
  /// `generationDepth` raises the life of deep ground (see deepLifeDepth).
  const GoodsItemAssets* CreateOre(ItemAssets& assets, int generationDepth = 0);
  dr::Vector3Int GetLandOreDir(dr::Vector3Int cell);
  static void KnuthDurstenfeld(std::array<int, 4>& targetList);
  void RotateOreTile(dr::Vector3Int position, float angle);
  dr::Vector3Int LocalToCell(dr::Vector3 local) const;
  dr::Vector3Int WorldToCell(dr::Vector3 world) const;
  /// Angle of an ore face pointing along (dx, dy), in single precision.
  static float FaceAngle(int dx, int dy);
  /// The generation depth of a cell row (10 more than its row number).
  int GenerationDepth(int y) const { return -y - 1 + groupRow; }
  /// Full life of a cell for the crack stages.
  double FullLife(const ItemAssets& record, int y) const;

 private:
  /// Empties the cells waiting for band `b` in its records (before drawing).
  void OpenPending(MapItemAssets& band, int b);
  /// Cells to open once their band arrives, by band number.
  std::map<int, std::vector<dr::Vector3Int>> pendingOpenings_;
  void PaintGround(dr::Vector3Int cell, dr::TileBase* tile);
  void PutOreFace(dr::Vector3Int cell, const GoodsItemAssets& ore, float angle);
  /// What each band's file holds (or will, once its pending write lands), by
  /// band number: a band equal to it is not written again.
  std::map<int, std::vector<ItemAssets>> onDisk_;
  std::string buildText_;  ///< the structure file's text last handed to a write
  int saverId_ = 0;
};
