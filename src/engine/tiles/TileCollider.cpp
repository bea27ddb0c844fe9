/*
 * Keeps one child object with a chain collider for each chunk that has an outline. Layer notices
 * only queue chunk coordinates in dirty_; RebuildNow later traces each queued chunk and either
 * applies the new chains or drops the chunk's object. dirtySet_ mirrors dirty_ to keep duplicates
 * out, so the two must be filled and emptied together. Awake has to run first, as it finds the
 * layer and starts listening.
 */
#include "engine/tiles/TileCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tiles/TileChunkCollider.h"
#include "engine/tiles/TileColliderSystem.h"

namespace dr {

TileCollider::~TileCollider() = default;

void TileCollider::Awake() {
  layer_ = GetComponent<TileLayer>();
  if (layer_) layer_->AddListener(this);
  // Chunks painted before the listener was added sent no notice here, so they are queued now.
  MarkEverythingDirty();
}

void TileCollider::OnEnable() {
  TileColliderSystem::Get().Add(this);
  for (auto& [key, shapes] : chunks_)
    if (GameObject* o = shapes.object.Get()) o->SetActive(true);
}

// The layer listener stays registered, so changes made while disabled still gather in dirty_ and
// are rebuilt once the system serves this collider again.
void TileCollider::OnDisable() {
  TileColliderSystem::Get().Remove(this);
  for (auto& [key, shapes] : chunks_)
    if (GameObject* o = shapes.object.Get()) o->SetActive(false);
}

void TileCollider::OnDestroy() {
  TileColliderSystem::Get().Remove(this);
  if (TileLayer* layer = layer_.Get()) layer->RemoveListener(this);
  for (auto& [key, shapes] : chunks_)
    if (GameObject* o = shapes.object.Get()) Object::Destroy(o);
  chunks_.clear();
  dirty_.clear();
  dirtySet_.clear();
}

void TileCollider::MarkDirty(Vector2Int chunkCoord) {
  if (dirtySet_.emplace(TileChunk::Key(chunkCoord), true).second) dirty_.push_back(chunkCoord);
}

// Both sources are needed: after the layer is cleared it has no chunks left, and only the keys in
// chunks_ still lead to the old bodies. The casts to int32_t bring back negative coordinates,
// 0xFFFFFFFF becoming -1.
void TileCollider::MarkEverythingDirty() {
  for (auto& [key, shapes] : chunks_)
    MarkDirty({static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xFFFFFFFFu)});
  if (TileLayer* layer = layer_.Get())
    layer->ForEachChunk([&](const TileChunk& chunk) { MarkDirty(chunk.coord); });
}

void TileCollider::OnCellOccupancyChanged(Vector2Int cell) {
  Vector2Int c = TileChunk::ChunkOf(cell);
  int lx = cell.x & TileChunk::kMask, ly = cell.y & TileChunk::kMask;
  // A neighbour chunk samples this cell in its one-cell ring when it lies on their border.
  int dx = lx == 0 ? -1 : lx == TileChunk::kMask ? 1 : 0;
  // Cell (16, 5) has local x 0, so chunks (1, 0) and (0, 0) are marked. Corner cell (15, 15) marks
  // four: (0, 0), (1, 0), (0, 1) and (1, 1).
  int dy = ly == 0 ? -1 : ly == TileChunk::kMask ? 1 : 0;
  MarkDirty(c);
  if (dx) MarkDirty({c.x + dx, c.y});
  if (dy) MarkDirty({c.x, c.y + dy});
  if (dx && dy) MarkDirty({c.x + dx, c.y + dy});
}

void TileCollider::OnLayerReset() { MarkEverythingDirty(); }

void TileCollider::RebuildNow() {
  std::vector<Vector2Int> work;
  // Taking the list out first lets marks made during the rebuild go into a fresh queue instead of
  // changing the one being walked.
  work.swap(dirty_);
  dirtySet_.clear();
  for (Vector2Int c : work) RebuildChunk(c);
}

void TileCollider::RebuildChunk(Vector2Int chunkCoord) {
  TileLayer* layer = layer_.Get();
  uint64_t key = TileChunk::Key(chunkCoord);
  std::vector<OutlineChain> chains;
  // A chunk the layer has freed leaves the chains empty, which drops its object below.
  if (layer && layer->FindChunk(chunkCoord)) chains = TileOutline::TraceChunk(*layer, chunkCoord);
  ++chunksRebuilt_;
  if (chains.empty()) {
    DropChunk(key);
    return;
  }
  ChunkShapes& shapes = chunks_[key];
  shapes.chains = std::move(chains);
  Apply(shapes, chunkCoord);
}

void TileCollider::DropChunk(uint64_t key) {
  auto it = chunks_.find(key);
  if (it == chunks_.end()) return;
  if (GameObject* o = it->second.object.Get()) Object::Destroy(o);
  chunks_.erase(it);
}

GameObject* TileCollider::ChunkObject(Vector2Int chunkCoord) const {
  auto it = chunks_.find(TileChunk::Key(chunkCoord));
  return it == chunks_.end() ? nullptr : it->second.object.Get();
}

const std::vector<OutlineChain>* TileCollider::ChainsOf(Vector2Int chunkCoord) const {
  auto it = chunks_.find(TileChunk::Key(chunkCoord));
  return it == chunks_.end() ? nullptr : &it->second.chains;
}

void TileCollider::Apply(ChunkShapes& shapes, Vector2Int chunkCoord) {
  GameObject* owner = gameObject();
  GameObject* object = shapes.object.Get();
  if (!object) {
    object = GameObject::Create(
        "Tile chunk " + std::to_string(chunkCoord.x) + "," + std::to_string(chunkCoord.y),
        owner->transform());
    shapes.object = object;
    object->SetActive(false);  // build the shapes once, with the chains in
    shapes.collider = object->AddComponent<TileChunkCollider>();
  }
  // Tag and layer follow the layer's object at every rebuild ("Ground" for the terrain).
  object->tag = owner->tag;
  if (object->layer != owner->layer) {
    object->layer = owner->layer;
    shapes.collider->RefreshFilters();
  }
  if (shapes.collider->sharedMaterial().friction != friction) {
    PhysicsMaterial2D material = shapes.collider->sharedMaterial();
    material.friction = friction;
    shapes.collider->SetSharedMaterial(material);
  }
  TileLayer* layer = layer_.Get();
  shapes.collider->SetChains(shapes.chains, layer ? layer->cellSize() : Vector2{1, 1});
  // Activated only after the chains are set. While this collider is disabled the object stays
  // inactive, and OnEnable switches it on.
  if (!object->activeSelf() && isActiveAndEnabled()) object->SetActive(true);
}

}  // namespace dr
