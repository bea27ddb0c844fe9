/*
 * Records the leading static graphics as quads each frame, hashes them, and copies a stored
 * texture while the hash stays the same. Draw runs the sequence: count the layers, settle the
 * device, fill the batch, ask Key for the hash, then copy, rebuild or fall back to flushing the
 * batch. Release drops texture, device and key together.
 */
#include "engine/ui/LayerCache.h"

#include <bit>

#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"

namespace dr::ui {
namespace {

struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (i * 8)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
  void Add(const Rect& r) {
    for (float f : {r.x, r.y, r.w, r.h}) Add(f);
  }
};

}  // namespace

LayerCache::~LayerCache() { Release(); }

void LayerCache::Release() {
  // Only the device still drawing can take it back; an old one is gone.
  if (texture_ && device_ && device_ == Graphics::Device()) device_->DestroyTexture(texture_);
  texture_ = 0;
  device_ = nullptr;
  key_ = 0;
}

uint64_t LayerCache::Key(const RenderDevice& device) const {
  Hasher hash;
  const Vector2Int size = device.OutputSize();
  // Width fills the high 32 bits and height the low; going through uint32_t stops a negative value
  // from spreading its sign into the other half.
  hash.Add(static_cast<uint64_t>(static_cast<uint32_t>(size.x)) << 32 |
           static_cast<uint32_t>(size.y));
  // Runs index one shared quad list, so this counter carries on from run to run instead of
  // restarting.
  size_t quad = 0;
  for (size_t run = 0; run < batch_.PendingRuns(); ++run) {
    const TextureId texture = batch_.PendingRunTexture(run);
    hash.Add(static_cast<uint64_t>(texture));
    hash.Add(device.TextureVersion(texture));
    for (size_t end = quad + batch_.PendingRunQuads(run); quad < end; ++quad) {
      const Quad& q = batch_.PendingQuad(quad);
      hash.Add(q.src);
      hash.Add(q.dst);
      hash.Add(q.angle);
      for (float f : {q.color.r, q.color.g, q.color.b, q.color.a}) hash.Add(f);
      hash.Add(uint64_t{q.flipX} | uint64_t{q.flipY} << 1 | uint64_t{q.opaque} << 2);
    }
  }
  return hash.h | 1;  // never 0, which means "no picture"
}

size_t LayerCache::Draw(RenderDevice& device, const std::vector<Graphic*>& graphics,
                        const Sprite* white) {
  used_ = false;
  size_t count = 0;
  // Stops at the first graphic that is clipped or not static: a static one above it must be drawn
  // later to keep the stacking order.
  while (count < graphics.size() && graphics[count]->staticLayer &&
         graphics[count]->clipIndex() < 0)
    ++count;
  if (count == 0) {
    Release();
    return 0;
  }
  if (&device != device_) {
    Release();
    device_ = &device;
  }
  batch_.Clear();
  const int callsBefore = batch_.DrawCalls();
  UIDrawContext ctx{device, batch_, white};
  for (size_t i = 0; i < count; ++i) graphics[i]->Draw(ctx);
  // A layer that drew on the device itself (a box without an atlas) cannot
  // be kept in a picture: draw the rest as they come.
  const uint64_t key = batch_.DrawCalls() == callsBefore ? Key(device) : 0;
  if (key == 0 || key == refused_) {
    batch_.Flush(device);
    return count;
  }
  if (key != key_ || texture_ == 0) {
    if (texture_) device.DestroyTexture(texture_);
    // A copy is flushed into the texture so batch_ keeps its quads for the fallback below when no
    // opaque picture results.
    SpriteBatch layers = batch_;
    bool opaque = false;
    texture_ = device.DrawToTexture([&] { layers.Flush(device); }, opaque);
    key_ = key;
    if (texture_) ++builds_;
    if (texture_ && !opaque) {
      device.DestroyTexture(texture_);
      texture_ = 0;
    }
    if (!texture_) {
      refused_ = key;  // not tried again until the layers change
      batch_.Flush(device);
      return count;
    }
  }
  batch_.Clear();
  const Vector2Int size = device.OutputSize();
  const Rect whole{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  // Source and destination are the same output-sized rectangle, so the copy is one to one.
  Quad q{whole, whole, 0, Color::White(), false, false, true};
  device.DrawQuads(texture_, &q, 1);
  used_ = true;
  return count;
}

}  // namespace dr::ui
