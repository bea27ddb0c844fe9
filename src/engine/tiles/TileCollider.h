#pragma once
/// Solid ground for a tile layer: put it on the layer's object. Every painted
/// cell is solid. Cells are merged per chunk into a few one-sided chains (see
/// TileOutline.h for how chunk seams are kept smooth), each chunk on one
/// static body of its own: a child object "Tile chunk x,y" carrying the tag
/// and layer of the layer's object, so raycasts and contacts report "Ground"
/// for the game's terrain.
///
/// Changes are gathered as cells gain or lose tiles and applied once per fixed
/// step, after the physics step (TileColliderSystem). A changed cell rebuilds
/// its own chunk, plus a neighbouring chunk only when the cell lies on the
/// border they share (their outlines meet there).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileOutline.h"

namespace dr {

class GameObject;
class TileChunkCollider;

class TileCollider : public Component, public TileLayerListener {
 public:
  TileCollider() = default;
  ~TileCollider() override;

  /// Friction of the ground's surface (applied at the next rebuild of a chunk).
  float friction = 0.4f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnCellOccupancyChanged(Vector2Int cell) override;
  void OnLayerReset() override;

  bool HasPendingChanges() const { return !dirty_.empty(); }
  /// The layer whose painted cells are solid (nullptr before Awake).
  TileLayer* layer() const { return layer_.Get(); }
  /// Rebuilds every changed chunk now (the system does this after each physics
  /// step; call it directly only outside the frame loop, e.g. in a benchmark).
  void RebuildNow();
  /// Rebuilds one chunk now, changed or not (benchmarks).
  void RebuildChunk(Vector2Int chunkCoord);

  /// Chunk rebuilds done so far (a measure for tests and figures).
  int ChunksRebuilt() const { return chunksRebuilt_; }
  size_t ChunkBodyCount() const { return chunks_.size(); }
  /// The object carrying a chunk's shapes, or nullptr if it has none.
  GameObject* ChunkObject(Vector2Int chunkCoord) const;
  /// The outline chains of a chunk as last built (nullptr if none).
  const std::vector<OutlineChain>* ChainsOf(Vector2Int chunkCoord) const;

 private:
  struct ChunkShapes {
    Ref<GameObject> object;
    TileChunkCollider* collider = nullptr;
    std::vector<OutlineChain> chains;
  };
  void MarkDirty(Vector2Int chunkCoord);
  void MarkEverythingDirty();
  void DropChunk(uint64_t key);
  void Apply(ChunkShapes& shapes, Vector2Int chunkCoord);

  Ref<TileLayer> layer_;
  std::unordered_map<uint64_t, ChunkShapes> chunks_;
  std::vector<Vector2Int> dirty_;
  std::unordered_map<uint64_t, bool> dirtySet_;
  int chunksRebuilt_ = 0;
};

}  // namespace dr
