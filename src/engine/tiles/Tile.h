#pragma once
/// A plain tile: one sprite, the same in every cell.
#include "engine/tiles/TileBase.h"

namespace dr {

class Tile : public TileBase {
 public:
  Tile() = default;
  explicit Tile(const Sprite* sprite_) : sprite(sprite_) {}

  /// May change between placements; cells painted earlier keep the sprite
  /// they were painted with (see TileBase::DependsOnNeighbours).
  const Sprite* sprite = nullptr;

  const Sprite* GetSprite(const TileLayer& layer, Vector2Int cell) const override;
};

}  // namespace dr
