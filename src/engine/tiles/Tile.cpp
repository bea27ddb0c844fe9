#include "engine/tiles/Tile.h"

namespace dr {

const Sprite* Tile::GetSprite(const TileLayer& /*layer*/, Vector2Int /*cell*/) const {
  return sprite;
}

}  // namespace dr
