/*
 * Stores painted cells in chunks that are created on the first write and freed when their last
 * tile goes. SetTile is the centre: it updates the cell, the chunk's count and the bounds flag,
 * marks neighbouring looks as stale, then tells the listeners. Looks and bounds are caches brought
 * up to date when asked for, so const getters may write to them. lastChunk_ remembers the last
 * chunk found and must be reset whenever that chunk is freed.
 */
#include "engine/tiles/TileLayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dr {

namespace {
constexpr Vector2Int kNeighbourOffsets[8] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                             {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
}

TileLayer::~TileLayer() = default;

void TileLayer::SetCellSize(Vector2 size) {
  assert(size.x > 0 && size.y > 0);
  if (size == cellSize_) return;
  cellSize_ = size;
  // Listeners may hold geometry scaled by the old size; TileCollider answers by queueing all its
  // chunks.
  NotifyReset();
}

// Repeated lookups in one chunk skip the map. A miss returns nullptr and leaves lastChunk_ as it
// was.
TileChunk* TileLayer::Chunk(Vector2Int chunkCoord) const {
  if (lastChunk_ && lastChunk_->coord == chunkCoord) return lastChunk_;
  auto it = chunks_.find(TileChunk::Key(chunkCoord));
  if (it == chunks_.end()) return nullptr;
  lastChunk_ = it->second.get();
  return lastChunk_;
}

TileChunk& TileLayer::ChunkForWrite(Vector2Int chunkCoord) {
  if (TileChunk* existing = Chunk(chunkCoord)) return *existing;
  auto chunk = std::make_unique<TileChunk>();
  chunk->coord = chunkCoord;
  TileChunk* raw = chunk.get();
  chunks_.emplace(TileChunk::Key(chunkCoord), std::move(chunk));
  // The map owns the chunk through a pointer, so this address stays valid when later inserts
  // rehash the map.
  lastChunk_ = raw;
  return *raw;
}

void TileLayer::FreeChunk(TileChunk* chunk) {
  // Without this, the next Chunk call would read the coord of freed memory.
  if (lastChunk_ == chunk) lastChunk_ = nullptr;
  chunks_.erase(TileChunk::Key(chunk->coord));
}

const TileChunk* TileLayer::FindChunk(Vector2Int chunkCoord) const { return Chunk(chunkCoord); }

const TileCell* TileLayer::FindCell(Vector2Int cell) const {
  const TileChunk* chunk = Chunk(TileChunk::ChunkOf(cell));
  return chunk ? &chunk->At(cell) : nullptr;
}

TileBase* TileLayer::GetTile(Vector2Int cell) const {
  const TileCell* c = FindCell(cell);
  return c ? c->tile : nullptr;
}

void TileLayer::SetTile(Vector2Int cell, TileBase* tile) {
  Vector2Int chunkCoord = TileChunk::ChunkOf(cell);
  TileChunk* chunk = tile ? &ChunkForWrite(chunkCoord) : Chunk(chunkCoord);
  if (!chunk) return;  // clearing a cell that was never painted
  TileCell& c = chunk->At(cell);
  bool wasPainted = c.tile != nullptr;
  c.tile = tile;
  c.rotation = 0;
  c.look = {};
  c.lookDirty = false;
  // The tile is already stored at this point, so a look that reads the layer sees the new state.
  if (tile) ResolveLook(c, cell);
  if (wasPainted != (tile != nullptr)) {
    chunk->count += tile ? 1 : -1;
    boundsDirty_ = true;
    // From here on chunk and c may be gone, so the steps below use only cell, tile and wasPainted.
    if (chunk->count == 0) FreeChunk(chunk);
  }
  // A replaced tile can change what a rule-tile neighbour counts as "same".
  MarkNeighbourLooksDirty(cell);
  // Told last, once the layer is consistent. Swapping one tile for another sends no notice, since
  // the cell stays occupied.
  if (wasPainted != (tile != nullptr)) NotifyOccupancy(cell);
}

void TileLayer::ClearAllTiles() {
  if (chunks_.empty()) return;
  chunks_.clear();
  // The chunk it pointed to has just been freed.
  lastChunk_ = nullptr;
  bounds_ = {};
  boundsDirty_ = false;
  NotifyReset();
}

// Has no effect on an empty cell. SetTile puts the rotation back to 0, so set it after painting.
void TileLayer::SetTransformRotation(Vector2Int cell, float degrees) {
  TileChunk* chunk = Chunk(TileChunk::ChunkOf(cell));
  if (!chunk) return;
  TileCell& c = chunk->At(cell);
  if (c.tile) c.rotation = degrees;
}

float TileLayer::GetRotation(Vector2Int cell) const {
  const TileCell* c = FindCell(cell);
  return c && c->tile ? c->rotation : 0.f;
}

void TileLayer::ResolveLook(TileCell& cell, Vector2Int coord) const {
  cell.look = cell.tile ? cell.tile->GetLook(*this, coord) : TileLook{};
  cell.lookDirty = false;
}

TileLook TileLayer::GetLook(Vector2Int cell) const {
  TileChunk* chunk = Chunk(TileChunk::ChunkOf(cell));
  if (!chunk) return {};
  TileCell& c = chunk->At(cell);
  if (c.lookDirty) ResolveLook(c, cell);
  return c.look;
}

void TileLayer::RefreshTile(Vector2Int cell) {
  TileChunk* chunk = Chunk(TileChunk::ChunkOf(cell));
  if (chunk) ResolveLook(chunk->At(cell), cell);
}

// Only flags the looks; GetLook resolves each one on its next read, so many changes around a cell
// cost one recomputation. Each neighbour looks up its own chunk because it may lie across a
// border.
void TileLayer::MarkNeighbourLooksDirty(Vector2Int cell) {
  for (Vector2Int o : kNeighbourOffsets) {
    Vector2Int n{cell.x + o.x, cell.y + o.y};
    TileChunk* chunk = Chunk(TileChunk::ChunkOf(n));
    if (!chunk) continue;
    TileCell& c = chunk->At(n);
    if (c.tile && c.tile->DependsOnNeighbours()) c.lookDirty = true;
  }
}

// Flooring matters below zero: with cells 0.5 wide, x = -0.2 gives -0.4 and so cell -1, where
// truncation would give 0.
Vector2Int TileLayer::LocalToCell(Vector3 local) const {
  return {Mathf::FloorToInt(local.x / cellSize_.x), Mathf::FloorToInt(local.y / cellSize_.y)};
}

Vector2Int TileLayer::WorldToCell(Vector3 world) const {
  return LocalToCell(transform()->InverseTransformPoint(world));
}

Vector3 TileLayer::CellToLocal(Vector2Int cell) const {
  return {cell.x * cellSize_.x, cell.y * cellSize_.y, 0};
}

Vector3 TileLayer::CellToWorld(Vector2Int cell) const {
  return transform()->TransformPoint(CellToLocal(cell));
}

Vector3 TileLayer::GetCellCenterLocal(Vector2Int cell) const {
  return {(cell.x + 0.5f) * cellSize_.x, (cell.y + 0.5f) * cellSize_.y, 0};
}

Vector3 TileLayer::GetCellCenterWorld(Vector2Int cell) const {
  return transform()->TransformPoint(GetCellCenterLocal(cell));
}

// All four corners are converted because the layer may be turned. The result is the box around
// them, so for a turned layer it can include cells the rectangle does not touch. With unit cells
// and no transform, x from 0.5 to 2.5 gives xMin 0 and xMax 3.
CellBounds TileLayer::CellsOverlapping(const Rect& r) const {
  Affine2 toLocal = transform()->WorldToLocal();
  const Vector3 corners[4] = {
      {r.x, r.y, 0}, {r.x + r.w, r.y, 0}, {r.x, r.y + r.h, 0}, {r.x + r.w, r.y + r.h, 0}};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& c : corners) {
    Vector3 p = toLocal.Apply(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {Mathf::FloorToInt(x0 / cellSize_.x), Mathf::FloorToInt(y0 / cellSize_.y),
          Mathf::FloorToInt(x1 / cellSize_.x) + 1, Mathf::FloorToInt(y1 / cellSize_.y) + 1};
}

// Clearing a border cell can shrink the bounds, which cannot be worked out from the old ones, so
// the painted cells are scanned again.
CellBounds TileLayer::cellBounds() const {
  if (!boundsDirty_) return bounds_;
  CellBounds b;
  for (auto& [key, chunk] : chunks_) {
    Vector2Int origin = chunk->Origin();
    for (int i = 0; i < TileChunk::kSize * TileChunk::kSize; ++i) {
      if (!chunk->cells[static_cast<size_t>(i)].tile) continue;
      // Index 35 is local x 3 (35 & 15) and local y 2 (35 >> 4).
      b.Encapsulate({origin.x + (i & TileChunk::kMask), origin.y + (i >> TileChunk::kShift)});
    }
  }
  bounds_ = b;
  boundsDirty_ = false;
  return bounds_;
}

Rect TileLayer::localBounds() const {
  CellBounds b = cellBounds();
  return {b.xMin * cellSize_.x, b.yMin * cellSize_.y, b.width() * cellSize_.x,
          b.height() * cellSize_.y};
}

void TileLayer::AddListener(TileLayerListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void TileLayer::RemoveListener(TileLayerListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TileLayer::NotifyOccupancy(Vector2Int cell) {
  // Walks the live list, so a listener must not add or remove listeners from inside the callback.
  for (TileLayerListener* l : listeners_) l->OnCellOccupancyChanged(cell);
}

void TileLayer::NotifyReset() {
  for (TileLayerListener* l : listeners_) l->OnLayerReset();
}

void TileLayer::OnDestroy() { listeners_.clear(); }

}  // namespace dr
