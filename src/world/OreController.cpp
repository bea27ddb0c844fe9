#include "world/OreController.h"

#if __has_include("engine/render/SpriteRenderer.h")
#include "engine/render/SpriteRenderer.h"
#define DR_HAS_SPRITES 1
#endif

void OreController::Awake() {
#ifdef DR_HAS_SPRITES
  spriteRenderer_ = GetComponent<dr::SpriteRenderer>();
#endif
}

void OreController::SetSprite(const dr::Sprite* sprite) {
#ifdef DR_HAS_SPRITES
  if (spriteRenderer_) spriteRenderer_->sprite = sprite;
#else
  (void)sprite;
#endif
}
