#pragma once
/// A piece of ore lying in the world (a pickup), handed out by OreData's pool.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

struct GoodsItemAssets;
namespace dr {
class SpriteRenderer;
struct Sprite;
}  // namespace dr

class OreController : public dr::Behaviour {
 public:
  const GoodsItemAssets* item = nullptr;
  int Life = 100;
  dr::Vector3Int vector3Int;

  void Awake() override;
  /// Shows `sprite` on the pickup.
  void SetSprite(const dr::Sprite* sprite);

 private:
  dr::SpriteRenderer* spriteRenderer_ = nullptr;
};
