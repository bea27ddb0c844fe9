#pragma once
/// A prebuilt structure in the world: its own tile layer (its look, which
/// gives its size) and its monster nests. The world creates it when its
/// anchor cell is drawn and sets buildId; it is destroyed with its band.
///
/// At first activation it finds its record in the world's structure file
/// (MapManger::GetBuildData). A structure shown for the first time counts its
/// nests (InitMaster: one `true` per nest). Then (Init) every nest whose entry
/// is still true chases the vehicle and starts spawning, and every 5 s
/// (UpdateDataRoutine) each entry becomes whether its nest has living monsters.
/// A nest wiped out thus stays idle when the structure is shown again.
///
/// A structure without a record (its band was saved, the structure file was
/// not) starts no nests and records nothing. The record is looked up by number
/// each time, never held: placing another structure may move the records.
///
/// Every live structure is listed (Awake to OnDestroy), so a question about a
/// world cell (KeepsOut: is it a wall, a floor or spikes of a structure?) can
/// be answered without a search of the scene.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace dr {
class TileLayer;
}
class MasterMather;
struct MasterBuildData;

class LoneBuild : public dr::Behaviour {
 public:
  std::vector<dr::Ref<MasterMather>> masterMathers;
  int buildId = 0;
  int width = 0;
  int height = 0;
  dr::TileLayer* localTilemap = nullptr;
  /// The walls and floors: the layer the rig stands on and cannot drill.
  dr::TileLayer* solidTilemap = nullptr;

  /// The cells of this structure's spikes, in localTilemap's cells.
  std::vector<dr::Vector2Int> spikeCells;

  /// Whether the world cell is a wall, a floor or spikes of any live
  /// structure: a cell the rig can neither drill nor pass unhurt.
  static bool KeepsOut(dr::Vector2Int worldCell);

  /// This structure's record, or none.
  MasterBuildData* data() const;
  /// Width and height of localTilemap's local bounds in cells, truncated.
  int GetWidth();
  int GetHeight();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void InitMaster();
  void Init();
  void UpdateData();

 private:
  dr::Routine UpdateDataRoutine();
};
