#include "world/GoodsItemAssets.h"

#if __has_include("engine/render/SpriteAtlas.h")
#include "engine/render/SpriteAtlas.h"
#define DR_HAS_ATLAS 1
#endif

namespace {
const dr::Sprite* Lookup(const std::string& name) {
#ifdef DR_HAS_ATLAS
  return name.empty() ? nullptr : dr::SpriteAtlas::Get(name);
#else
  (void)name;
  return nullptr;
#endif
}
}  // namespace

const dr::Sprite* GoodsItemAssets::sprite() const { return Lookup(spriteName); }
const dr::Sprite* GoodsItemAssets::oreSprite() const { return Lookup(oreSpriteName); }
