/*
 * Looks up the sprite renderer once in Awake; SetSprite does nothing without one.
 */
#include "world/OreController.h"

#include "engine/render/SpriteRenderer.h"

void OreController::Awake() { spriteRenderer_ = GetComponent<dr::SpriteRenderer>(); }

void OreController::SetSprite(const dr::Sprite* sprite) {
  if (spriteRenderer_) spriteRenderer_->sprite = sprite;
}
