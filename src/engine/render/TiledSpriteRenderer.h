#pragma once
/// Fills a world-space rectangle with one sprite repeated at its natural size,
/// like a wallpaper. The material's "_ScrollX" and "_ScrollY" shift the
/// pattern (in world units, scaled by `scrollFactor`), so a backdrop can drift
/// against the scene. Only the repeats inside the view are drawn.
#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace dr {

class TiledSpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  /// The filled area around the object's position (local units, not rotated).
  Vector2 size{10, 10};
  /// Where `size` hangs from the position: (0.5, 1) puts the position at the top centre.
  Vector2 pivot{0.5f, 0.5f};
  /// How far the pattern moves per unit of scroll.
  float scrollFactor = 0.5f;
  /// Repeats for which this returns true are not drawn (e.g. hidden behind
  /// solid ground), so a backdrop costs only what shows of it.
  std::function<bool(const Rect& world)> hidden;
  /// When set, the sprite of each repeat (nullptr: not drawn) in place of
  /// `sprite`, which still gives the repeats their size: a picked sprite
  /// must be the size of `sprite` (a wall that changes with the place).
  std::function<const Sprite*(const Rect& world)> pick;

  Material& material();
  Rect WorldBounds() const override;
  void Draw(RenderContext& ctx) override;

 private:
  std::unique_ptr<Material> material_;
};

}  // namespace dr
