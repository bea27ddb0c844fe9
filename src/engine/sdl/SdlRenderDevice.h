#pragma once
/// The RenderDevice over an SDL_Renderer: hardware-accelerated on a window,
/// or SDL's software renderer on an offscreen surface (tests hold the CPU
/// device's pictures against it). Without a graphics driver the game draws
/// with SoftwareRenderDevice instead. Quads go through SDL_RenderGeometry,
/// one call per batch; textures are sampled nearest-neighbour, for crisp
/// pixel art.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace dr {

class SdlRenderDevice : public RenderDevice {
 public:
  /// An accelerated renderer for `window`; nullptr with `error` set when the
  /// machine has none.
  static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window,
                                                          std::string* error = nullptr);
  /// A software renderer drawing into a `w` x `h` RGBA surface.
  static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int w, int h,
                                                          std::string* error = nullptr);
  ~SdlRenderDevice() override;
  SdlRenderDevice(const SdlRenderDevice&) = delete;
  SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

  Vector2Int OutputSize() const override;
  TextureId CreateTexture(const Image& image) override;
  void UpdateTexture(TextureId id, const Image& image) override;
  void DestroyTexture(TextureId id) override;
  void Clear(Color color) override;
  void DrawQuads(TextureId texture, const Quad* quads, size_t count) override;
  void FillRect(const Rect& rect, Color color) override;
  void SetClip(std::optional<Rect> clip) override;
  Image ReadPixels() override;
  void Present() override;
  int DrawCalls() const override { return drawCalls_; }

  /// SDL's name of the renderer ("software", "opengl", …).
  std::string RendererName() const;
  bool IsSoftware() const;
  bool IsOffscreen() const { return surface_ != nullptr; }
  size_t TextureCount() const { return textures_.size(); }

 private:
  SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);

  struct TextureInfo {
    SDL_Texture* texture;
    int w, h;
  };
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  ///< owned when offscreen
  std::unordered_map<TextureId, TextureInfo> textures_;
  TextureId nextId_ = 1;
  int drawCalls_ = 0;
  // Scratch buffers for geometry, kept to avoid allocating every batch.
  std::unique_ptr<struct SdlGeometry> geometry_;
};

}  // namespace dr
