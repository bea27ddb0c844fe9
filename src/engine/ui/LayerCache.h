#pragma once
/// A canvas's static bottom layers kept as one picture.
///
/// The leading graphics of a canvas that are marked `staticLayer` (a
/// backdrop, a title, a hint that stay put while a bar moves over them) are
/// drawn once into one screen-sized texture and that texture is copied each
/// frame. The graphics still add their quads every frame; the quads, their
/// textures' versions and the output size make the picture's key, so a moved,
/// recoloured or re-rendered layer, or a new window size, rebuilds it at once.
///
/// The picture is used only when it comes out opaque everywhere (the layers
/// start with an opaque full-screen one): then copying it gives the pixels
/// drawing the layers would. Otherwise, and on backends that cannot draw
/// into a texture, the layers are drawn as they are.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace dr::ui {

class Graphic;

class LayerCache {
 public:
  LayerCache() = default;
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  /// Draws the leading static layers of `graphics` (those marked and
  /// unclipped) on `device` and returns how many it drew; the caller draws
  /// the rest. `white` as UIDrawContext.
  size_t Draw(RenderDevice& device, const std::vector<Graphic*>& graphics, const Sprite* white);
  /// Gives the picture back to its device (when the canvas goes away).
  void Release();

  /// Pictures made so far (tests see when the cache was rebuilt).
  int Builds() const { return builds_; }
  /// True when the last Draw copied the picture.
  bool UsedPicture() const { return used_; }

 private:
  uint64_t Key(const RenderDevice& device) const;

  SpriteBatch batch_;
  RenderDevice* device_ = nullptr;
  TextureId texture_ = 0;
  uint64_t key_ = 0;
  uint64_t refused_ = 0;  ///< key of layers whose picture was not opaque
  int builds_ = 0;
  bool used_ = false;
};

}  // namespace dr::ui
