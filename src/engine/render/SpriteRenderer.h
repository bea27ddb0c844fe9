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
  /// The transform to the world, kept from culling for the draw of the same
  /// camera pass (a crowd's sprites hang several levels deep, and each level
  /// costs a sine and a cosine).
  Affine2 ToWorld() const;

  std::unique_ptr<Material> material_;
  mutable Affine2 toWorld_;
  mutable uint64_t toWorldPass_ = 0;
};

}  // namespace dr
