/*
 * Both lookups go to the atlas by name on each call; an empty name gives null without asking it.
 */
#include "world/GoodsItemAssets.h"

#include "engine/render/SpriteAtlas.h"

const dr::Sprite* GoodsItemAssets::sprite() const {
  return spriteName.empty() ? nullptr : dr::SpriteAtlas::Get(spriteName);
}

const dr::Sprite* GoodsItemAssets::oreSprite() const {
  return oreSpriteName.empty() ? nullptr : dr::SpriteAtlas::Get(oreSpriteName);
}
