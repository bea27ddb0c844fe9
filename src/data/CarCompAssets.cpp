/*
 * Resolves a component's sprite names through the atlas on each call; an empty name gives nullptr
 * without a lookup.
 */
#include "data/CarCompAssets.h"

#include "engine/render/SpriteAtlas.h"

namespace {
const dr::Sprite* Lookup(const std::string& name) {
  return name.empty() ? nullptr : dr::SpriteAtlas::Get(name);
}
}  // namespace

const dr::Sprite* CarCompAssets::iconSprite() const { return Lookup(icon); }
const dr::Sprite* CarCompAssets::visualSprite() const { return Lookup(visual); }
