/*
 * Runs a structure's nests by its saved record and answers whether a world cell belongs to a
 * structure. Start fills a new record, then Init wakes the nests still marked alive and starts the
 * routine that writes their state back every 5 s. These steps look the record up again through
 * data() and stop when there is none. KeepsOut walks a list shared by all structures, which Awake
 * and OnDestroy keep up to date.
 */
#include "monsters/LoneBuild.h"

#include <algorithm>

#include "common/SceneContext.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tiles/TileLayer.h"
#include "monsters/MasterMather.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

namespace {
std::vector<LoneBuild*>& Live() {
  static std::vector<LoneBuild*> live;
  return live;
}
}  // namespace

void LoneBuild::Awake() { Live().push_back(this); }

void LoneBuild::OnDestroy() {
  std::vector<LoneBuild*>& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool LoneBuild::KeepsOut(dr::Vector2Int worldCell) {
  // The middle of the cell, since a point on its edge could round into a neighbour when turned
  // into a layer's own cells.
  const dr::Vector3 centre{worldCell.x + 0.5f, worldCell.y + 0.5f, 0};
  for (const LoneBuild* build : Live()) {
    const dr::TileLayer* solid = build->solidTilemap;
    if (solid && solid->HasTile(solid->WorldToCell(centre))) return true;
    // Spikes are listed in localTilemap's cells, so the point is converted again with that layer,
    // not with the solid one.
    if (!build->localTilemap || build->spikeCells.empty()) continue;
    const dr::Vector2Int local = build->localTilemap->WorldToCell(centre);
    for (const dr::Vector2Int& spike : build->spikeCells)
      if (spike == local) return true;
  }
  return false;
}

MasterBuildData* LoneBuild::data() const {
  return SceneContext::Of(*this).world.Get()
             ? SceneContext::Of(*this).world.Get()->GetBuildData(buildId)
             : nullptr;
}

int LoneBuild::GetWidth() {
  width = localTilemap ? static_cast<int>(localTilemap->localBounds().w) : 0;
  return width;
}

int LoneBuild::GetHeight() {
  height = localTilemap ? static_cast<int>(localTilemap->localBounds().h) : 0;
  return height;
}

void LoneBuild::Start() {
  MasterBuildData* record = data();
  if (!record) return;  // no record: the fallback look, no nests, nothing recorded
  // The entries are filled once per record, so a structure shown again keeps the false entries of
  // its wiped-out nests.
  if (!record->isInit) InitMaster();
  Init();
}

void LoneBuild::InitMaster() {
  MasterBuildData* record = data();
  if (!record) return;
  DR_LOG_INFO("InitMaster");
  record->isInit = true;
  for (size_t i = 0; i < masterMathers.size(); ++i) record->masters.push_back(true);
}

void LoneBuild::Init() {
  MasterBuildData* record = data();
  if (!record) return;
  // A record made for another nest count (the kind's content changed since):
  // the missing nests count as alive, the surplus entries are dropped, so the
  // entries always match the nests.
  record->masters.resize(masterMathers.size(), true);
  dr::GameObject* vehicle = SceneContext::Of(*this).vehicle.Get()
                                ? SceneContext::Of(*this).vehicle.Get()->gameObject()
                                : nullptr;
  for (size_t i = 0; i < masterMathers.size(); ++i) {
    MasterMather* nest = masterMathers[i].Get();
    if (!nest || !record->masters[i]) continue;
    nest->follow = vehicle;
    nest->StartCreate();
  }
  StartCoroutine(UpdateDataRoutine());
}

void LoneBuild::UpdateData() {
  MasterBuildData* record = data();
  if (!record) return;
  record->masters.resize(masterMathers.size(), true);
  for (size_t i = 0; i < masterMathers.size(); ++i) {
    const MasterMather* nest = masterMathers[i].Get();
    // A nest without living monsters still counts as alive while strayed is above 0; a nest that
    // is gone is written as false.
    record->masters[i] = nest && (nest->GetMasterLifeCount() > 0 || nest->strayed > 0);
  }
}

dr::Routine LoneBuild::UpdateDataRoutine() {
  for (;;) {
    // Waiting first leaves the entries Init has just read as they are for 5 s.
    co_await dr::WaitForSeconds(5);
    UpdateData();
  }
}
