#pragma once
/// Draws one sprite at its object's transform (pivot at the position, rotation
/// and scale honoured), tinted by color × material colour, optionally flipped.
/// A material "flash" parameter above 0 blends it towards white.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace dr {

class SpriteRenderer : public Renderer {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  /// Looks the sprite up in the atlas (nullptr and a log line if unknown).
  void SetSprite(const std::string& name);
  /// The renderer's own material (made on first use, like an instance copy).
  Material& material();
  bool HasMaterial() const { return material_ != nullptr; }

  Rect WorldBounds() const override;
  void Draw(RenderContext& ctx) override;

 private:
  std::unique_ptr<Material> material_;
};

}  // namespace dr
