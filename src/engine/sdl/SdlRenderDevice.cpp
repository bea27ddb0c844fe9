/*
 * Keeps SDL textures in a table under numeric ids and turns batches of quads into indexed
 * triangles for SDL to draw. Callers hold only the ids: 0 means that creation failed, and drawing,
 * updating or destroying an unknown id does nothing. Two factories build the device from a
 * renderer and, offscreen, the surface behind it; the destructor releases both. A frame runs from
 * clearing through drawing and any reading back to Present, which also restarts the count of draw
 * calls.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace dr {

// Stays outside the unnamed namespace because the header names this type for geometry_; the
// constructor and destructor below need its full definition to create and delete it.
struct SdlGeometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

namespace {

// Clamps before scaling, so values outside 0 to 1 cannot wrap around in a byte, then rounds to the
// nearest step: 0.5 gives 127.5 and so 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }

SDL_Color ToSdl(Color c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
}

/// The four corners of a quad (top-left, top-right, bottom-right, bottom-left
/// before rotation) with their texture coordinates.
void AppendQuad(const Quad& q, float texW, float texH, SdlGeometry& g) {
  // Pixels become fractions of the texture: src.x 16 and src.w 16 in a texture 64 wide give u0
  // 0.25 and u1 0.5. A flip swaps only these coordinates, so the quad's corners stay where they
  // are.
  float u0 = q.src.x / texW, v0 = q.src.y / texH;
  float u1 = (q.src.x + q.src.w) / texW, v1 = (q.src.y + q.src.h) / texH;
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  Vector2 c = q.dst.Center();
  float hw = q.dst.w / 2, hh = q.dst.h / 2;
  float cs = 1, sn = 0;
  if (q.angle != 0) {
    // Clockwise on screen: y grows downwards, so a positive angle turns x towards y.
    float rad = q.angle * Mathf::Deg2Rad;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  const float corners[4][4] = {
      {-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
  SDL_Color color = ToSdl(q.color);
  int base = static_cast<int>(g.vertices.size());
  for (const auto& k : corners) {
    SDL_Vertex v;
    // Rotates the corner about the centre c. At 90 degrees cs is 0 and sn is 1, so the top-left
    // corner (-hw, -hh) lands at (hh, -hw), to the upper right.
    v.position = SDL_FPoint{c.x + k[0] * cs - k[1] * sn, c.y + k[0] * sn + k[1] * cs};
    v.color = color;
    v.tex_coord = SDL_FPoint{k[2], k[3]};
    g.vertices.push_back(v);
  }
  // Two triangles share the diagonal from corner 0 to corner 2. Adding base points them at this
  // quad's own vertices: the second quad of a batch uses 4, 5, 6 and 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) g.indices.push_back(base + i);
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), geometry_(std::make_unique<SdlGeometry>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window,
                                                                  std::string* error) {
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    SetError(error, "no accelerated renderer");
    return nullptr;
  }
  auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr));
  if (device->IsSoftware()) {
    // SDL_RENDER_DRIVER=software hands out SDL's own software renderer;
    // the game's CPU renderer is faster, so decline it.
    if (error) *error = "SDL offered only its software renderer";
    // The device already owns the renderer, so leaving here destroys it too.
    return nullptr;
  }
  return device;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int w, int h,
                                                                  std::string* error) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    SetError(error, "cannot create an offscreen surface");
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    // The message is taken before the surface is freed, since a later SDL call may replace it.
    SetError(error, "cannot create a software renderer");
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, s));
}

SdlRenderDevice::~SdlRenderDevice() {
  // The order matters: destroying a renderer also frees its textures, so they go first, and the
  // software renderer draws into surface_, so that goes last.
  for (auto& [id, info] : textures_) SDL_DestroyTexture(info.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Vector2Int SdlRenderDevice::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

TextureId SdlRenderDevice::CreateTexture(const Image& image) {
  if (image.Empty()) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
  if (!t) {
    DR_LOG_ERROR("cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
  TextureId id = nextId_++;
  textures_[id] = TextureInfo{t, image.width, image.height};
  return id;
}

void SdlRenderDevice::UpdateTexture(TextureId id, const Image& image) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  if (it->second.w != image.width || it->second.h != image.height) {
    // A new size needs a new texture under the same id.
    TextureId fresh = CreateTexture(image);
    if (fresh == 0) return;
    SDL_DestroyTexture(it->second.texture);
    it->second = textures_[fresh];
    textures_.erase(fresh);
    return;
  }
  SDL_UpdateTexture(it->second.texture, nullptr, image.pixels.data(), image.width * 4);
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderDevice::Clear(Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawQuads(TextureId texture, const Quad* quads, size_t count) {
  auto it = textures_.find(texture);
  if (it == textures_.end() || count == 0) return;
  SdlGeometry& g = *geometry_;
  g.vertices.clear();
  g.indices.clear();
  float tw = static_cast<float>(it->second.w), th = static_cast<float>(it->second.h);
  for (size_t i = 0; i < count; ++i) AppendQuad(quads[i], tw, th, g);
  if (SDL_RenderGeometry(renderer_, it->second.texture, g.vertices.data(),
                         static_cast<int>(g.vertices.size()), g.indices.data(),
                         static_cast<int>(g.indices.size())) != 0)
    DR_LOG_WARN("draw failed: {}", SDL_GetError());
  ++drawCalls_;
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(renderer_, &r);
  ++drawCalls_;
}

void SdlRenderDevice::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds outwards so that partly covered pixels stay drawable: x 10.3 with w 5.5 ends at 15.8
  // and becomes 10 to 16, six pixels wide.
  int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  int x1 = static_cast<int>(std::ceil(clip->x + clip->w));
  int y1 = static_cast<int>(std::ceil(clip->y + clip->h));
  // SDL treats an empty clip rectangle as "no clip"; keep one pixel off-screen instead.
  SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

Image SdlRenderDevice::ReadPixels() {
  Vector2Int size = OutputSize();
  Image image(size.x, size.y);
  if (image.Empty()) return image;
  // SDL may still hold queued draw commands, and they must reach the target before its pixels are
  // copied. Read before Present, after which the back buffer's contents are undefined.
  SDL_RenderFlush(renderer_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                           size.x * 4) != 0)
    DR_LOG_ERROR("cannot read the drawn pixels: {}", SDL_GetError());
  return image;
}

void SdlRenderDevice::Present() {
  SDL_RenderPresent(renderer_);
  // DrawCalls() therefore has to be read before Present to learn a frame's count.
  drawCalls_ = 0;
}

std::string SdlRenderDevice::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return {};
  return info.name ? info.name : "";
}

bool SdlRenderDevice::IsSoftware() const {
  SDL_RendererInfo info;
  // A failed query counts as not software, so CreateForWindow then keeps the renderer.
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace dr
