/*
 * Runs a timed charge from waking to blast. Waking enters it in a static registry; starting
 * launches the fuse coroutine, which later finds the centre cell and calls Boom once per pattern
 * offset. Boom treats tile and vehicle separately, so the vehicle is still hurt when there is no
 * world manager. The registry holds raw pointers, so OnDestroy must take the bomb out again.
 */
#include "monsters/Zhadan.h"

#include <algorithm>
#include <cmath>

#include "common/SceneContext.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "monsters/BoomR.h"
#include "vehicle/PlayerController.h"
#include "world/MapManger.h"

namespace {
// The plus must stay in the first five entries: Pattern returns a prefix of this table, 5 long or
// the full 21.
constexpr dr::Vector2Int kPattern[] = {
    {0, 0},  {1, 0},   {-1, 0},  {0, 1},  {0, -1},  // every bomb
    {-1, 2}, {0, 2},   {1, 2},   {-2, 1}, {-1, 1}, {1, 1},   {2, 1},  {-2, 0},
    {2, 0},  {-2, -1}, {-1, -1}, {1, -1}, {2, -1}, {-1, -2}, {0, -2}, {1, -2},  // C4
};

std::vector<Zhadan*>& Registry() {
  static std::vector<Zhadan*> all;
  return all;
}
}  // namespace

const std::vector<Zhadan*>& Zhadan::All() { return Registry(); }

std::span<const dr::Vector2Int> Zhadan::Pattern(BoomType type) {
  return {kPattern, type == BoomType::C4 ? std::size(kPattern) : size_t{5}};
}

void Zhadan::Awake() {
  Registry().push_back(this);
  lit_ = dr::Time::time();
}

void Zhadan::OnDestroy() { std::erase(Registry(), this); }

void Zhadan::Start() {
  // Restarts the clock set in Awake, so FuseLeft counts from the moment the coroutine's wait
  // begins.
  lit_ = dr::Time::time();
  StartCoroutine(Explode());
  if (MapManger* map = SceneContext::Of(*this).world.Get()) map->AddWatched(gameObject());
}

// With fuse 5 and lit_ 12, time 14 leaves 3, and time 18 gives 0 rather than -1.
float Zhadan::FuseLeft() const { return std::max(0.f, fuse - (dr::Time::time() - lit_)); }

dr::Routine Zhadan::Explode() {
  co_await dr::WaitForSeconds(fuse);
  MapManger* map = SceneContext::Of(*this).world.Get();
  const dr::Vector3 p = transform()->position();
  // Worked out once before the first blast, so all offsets share one centre.
  const dr::Vector3Int c =
      map ? map->WorldToCell(p)
          : dr::Vector3Int{static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), 0};
  for (dr::Vector2Int d : Pattern(boomType)) Boom({c.x + d.x, c.y + d.y, c.z});
  if ((map = SceneContext::Of(*this).world.Get())) {
    dr::GameObject* self = gameObject();
    std::erase_if(map->MapLook,
                  [self](const dr::Ref<dr::GameObject>& w) { return w.Get() == self; });
  }
  dr::Object::Destroy(gameObject());
}

void Zhadan::Boom(dr::Vector3Int cell) {
  MapManger* map = SceneContext::Of(*this).world.Get();
  const dr::Vector3 centre{cell.x + 0.5f, cell.y + 0.5f, static_cast<float>(cell.z)};
  if (map) {
    if (dr::GameObject* effect = dr::Instantiate(map->BoomAniPrb, centre, 0)) {
      if (auto* boom = effect->GetComponent<BoomR>()) {
        boom->atk = atk;
        boom->masters = masters;
      }
    }
    TileAttack blast;
    blast.atk = atk;
    blast.dropPickup = false;
    blast.showCrack = false;
    blast.skipEmpty = false;
    map->DamageTile(cell, blast);
  }
  PlayerController* pc = SceneContext::Of(*this).vehicle.Get();
  if (!pc || !pc->gameObject()) return;
  const dr::Vector3 at = pc->transform()->position();
  const dr::Vector3Int vehicleCell = map ? map->WorldToCell(at)
                                         : dr::Vector3Int{static_cast<int>(std::floor(at.x)),
                                                          static_cast<int>(std::floor(at.y)), 0};
  // The pattern's offsets are distinct, so a vehicle that stays in one cell is hit at most once
  // per bomb.
  if (vehicleCell.x == cell.x && vehicleCell.y == cell.y) {
    pc->SetLife(static_cast<float>(-atk));
    pc->Impulse();
  }
}
