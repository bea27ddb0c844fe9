#include "engine/render/SoftwareRenderDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/PixelOps.h"

namespace dr {

static_assert(sizeof(Rgba8) == 4, "pixels are copied as 32-bit words");
static_assert(std::endian::native == std::endian::little,
              "words are 0xAABBGGRR in memory order RGBA");

namespace {

constexpr int kFixed = 16;  // 16.16 texel coordinates
constexpr int32_t kOne = 1 << kFixed;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr int kStripRows = 16;  // rows per task: small enough to share the load evenly

/// A channel in 0 … 1 as a byte, rounded to the nearest (halves up), NaN as 0.
/// The float is exact as a double, so adding the half there rounds it the
/// way lround would, without a library call: a frame packs a colour for
/// every one of its thousands of quads.
uint32_t ToByte(float v) {
  const float scaled = Mathf::Clamp01(v) * 255.f;
  return scaled > 0 ? static_cast<uint32_t>(static_cast<double>(scaled) + 0.5) : 0u;
}

uint32_t Pack(Color c) {
  return ToByte(c.r) | ToByte(c.g) << 8 | ToByte(c.b) << 16 | ToByte(c.a) << 24;
}

using pixel::Over;
using pixel::Tint;

/// Texels a region may have for the renderer to check it is one colour.
constexpr int kUniformCheck = 256;
/// Pixels gathered from a scaled texture row before they are blended.
constexpr int kGather = 256;

/// `texels` over `dst`, tinted or not, as a blended span draws them.
inline void BlendRow(bool tinted, uint32_t* dst, const uint32_t* texels, int n, uint32_t tint) {
  if (tinted)
    pixel::TintOverRow(dst, texels, n, tint);
  else
    pixel::OverRow(dst, texels, n);
}

/// An edge snapped to 1/256 of a pixel, as graphics hardware does: the end of
/// one tile (x + w) and the start of the next, computed apart, differ in the
/// last float bits and must still fall on the same pixel.
inline double Snap(double edge) { return std::round(edge * 256.0) / 256.0; }

/// A pixel index for an edge, kept far inside int's range: quads a long way
/// off screen are clipped away like any other, and NaN counts as 0.
inline int ToPixel(double edge) {
  constexpr double kLimit = 1 << 24;
  if (!(edge == edge)) return 0;
  return static_cast<int>(std::clamp(edge, -kLimit, kLimit));
}

/// Pixels whose centres lie in [from, from + size): the first and one past the last.
inline void Cover(float from, float size, int& first, int& end) {
  if (!std::isfinite(from) || !std::isfinite(size)) {
    first = end = 0;
    return;
  }
  first = ToPixel(std::ceil(Snap(from) - 0.5));
  end = ToPixel(std::ceil(Snap(static_cast<double>(from) + size) - 0.5));
}

/// 16.16 coordinates for `count` pixels sampling [srcFrom, srcFrom + srcSize)
/// as the output spans [dstFrom, dstFrom + dstSize), starting at the pixel
/// whose centre is `firstCentre`; mirrored when `flip`. Start and step are
/// kept so every sample lands inside the source rectangle.
void Steps(float srcFrom, float srcSize, float dstFrom, float dstSize, float firstCentre, int count,
           bool flip, int32_t& start, int32_t& step) {
  const double scale = static_cast<double>(srcSize) / dstSize;
  double t = (firstCentre - dstFrom) * scale;
  double u = flip ? srcFrom + srcSize - t : srcFrom + t;
  const int64_t lo = static_cast<int64_t>(std::floor(srcFrom)) * kOne;
  const int64_t hi = static_cast<int64_t>(std::floor(srcFrom + srcSize)) * kOne - 1;
  // Clamped as doubles, before they become integers. At most 4096 texels a
  // pixel, so stepping past the last pixel stays in range.
  constexpr double kMaxStep = double{1 << 28};
  int64_t s = static_cast<int64_t>(std::clamp(std::floor(u * kOne), double(lo), double(hi)));
  int64_t d = static_cast<int64_t>(
      std::round(std::clamp((flip ? -scale : scale) * kOne, -kMaxStep, kMaxStep)));
  if (count > 1) {
    int64_t last = s + d * (count - 1);
    if (last > hi) d = (hi - s) / (count - 1);
    if (last < lo) d = -((s - lo) / (count - 1));
  }
  start = static_cast<int32_t>(s);
  step = static_cast<int32_t>(d);
}

}  // namespace

SoftwareRenderDevice::PixelRect SoftwareRenderDevice::PixelRect::Intersect(
    const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

SoftwareRenderDevice::SoftwareRenderDevice(int width, int height, int threads) : team_(threads) {
  Resize(width, height);
}

SoftwareRenderDevice::~SoftwareRenderDevice() = default;

void SoftwareRenderDevice::Resize(int width, int height) {
  Flush();
  last_.covered = false;
  changed_ = true;
  if (std::max(width, 0) == width_ && std::max(height, 0) == height_) return;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  frame_.assign(static_cast<size_t>(width_) * height_, 0xff000000u);
  recordClip_ = flushClip_ = PixelRect{0, 0, width_, height_};
  // One picture's pixels made (and touched) now: the first picture drawn
  // apart, in a scene's first frame, then costs no fresh pages.
  spareFrames_.clear();
  spareFrames_.emplace_back(frame_.size(), 0u);
}

std::vector<uint32_t> SoftwareRenderDevice::TakeFrameBuffer() {
  while (!spareFrames_.empty()) {
    std::vector<uint32_t> pixels = std::move(spareFrames_.back());
    spareFrames_.pop_back();
    if (pixels.size() != frame_.size()) continue;
    std::fill(pixels.begin(), pixels.end(), 0u);
    return pixels;
  }
  return std::vector<uint32_t>(frame_.size(), 0u);
}

std::shared_ptr<SoftwareRenderDevice::Texture> SoftwareRenderDevice::MakeFrameTexture() {
  // A picture's pixels go back to the spares when its last user lets go,
  // so a cache rebuilt now and then does not take and give back ten
  // megabytes of fresh pages from the system each time.
  return std::shared_ptr<Texture>(new Texture, [this](Texture* t) {
    if (t->texels.size() == frame_.size() && spareFrames_.size() < kSpareFrames)
      spareFrames_.push_back(std::move(t->texels));
    delete t;
  });
}

std::shared_ptr<SoftwareRenderDevice::Texture> SoftwareRenderDevice::MakeTexture(
    const Image& image) {
  auto texture = std::make_shared<Texture>();
  texture->width = image.width;
  texture->height = image.height;
  texture->texels.resize(image.pixels.size());
  std::memcpy(texture->texels.data(), image.pixels.data(), image.pixels.size() * 4);
  return texture;
}

TextureId SoftwareRenderDevice::CreateTexture(const Image& image) {
  if (image.Empty()) return 0;
  TextureId id = nextId_++;
  textures_[id] = MakeTexture(image);
  textures_[id]->version = nextVersion_++;
  return id;
}

void SoftwareRenderDevice::UpdateTexture(TextureId id, const Image& image) {
  auto it = textures_.find(id);
  if (it == textures_.end() || image.Empty()) return;
  // Commands recorded this frame keep drawing the old pixels, as they would
  // have had they run at once; the texture gets a new body.
  Retire(it->second);
  it->second = MakeTexture(image);
  it->second->version = nextVersion_++;
}

void SoftwareRenderDevice::DestroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  Retire(std::move(it->second));
  textures_.erase(it);
}

void SoftwareRenderDevice::Retire(std::shared_ptr<Texture> texture) {
  // Drawing apart, the frame's waiting commands may still read it.
  if (!commands_.empty() || apart_) retired_.push_back(std::move(texture));
}

uint64_t SoftwareRenderDevice::TextureVersion(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? 0 : it->second->version;
}

TextureId SoftwareRenderDevice::DrawToTexture(const std::function<void()>& draw, bool& opaque) {
  opaque = false;
  if (apart_ || width_ <= 0 || height_ <= 0) return 0;
  // The frame's recorded commands wait aside with its pixels; the picture is
  // recorded and drawn by the same rules (and threads) as a frame.
  std::vector<Command> commands;
  std::vector<PendingQuad> pending;
  std::vector<Span> spans;
  std::vector<Turned> turned;
  std::vector<std::shared_ptr<Texture>> retired;
  commands.swap(commands_);
  pending.swap(pending_);
  spans.swap(spans_);
  turned.swap(turned_);
  retired.swap(retired_);
  const PixelRect recordClip = recordClip_, flushClip = flushClip_;
  const int drawCalls = drawCalls_;
  std::vector<uint32_t> frame = TakeFrameBuffer();
  frame.swap(frame_);
  recordClip_ = flushClip_ = PixelRect{0, 0, width_, height_};
  apart_ = true;
  draw();
  apart_ = false;
  // Bodies replaced while drawing apart stay until the frame's own flush.
  retired.insert(retired.end(), retired_.begin(), retired_.end());
  Flush(false);
  auto texture = MakeFrameTexture();
  texture->width = width_;
  texture->height = height_;
  texture->version = nextVersion_++;
  texture->texels.swap(frame_);
  opaque = std::all_of(texture->texels.begin(), texture->texels.end(),
                       [](uint32_t p) { return (p >> 24) == 255; });
  frame_.swap(frame);
  commands_.swap(commands);
  pending_.swap(pending);
  spans_.swap(spans);
  turned_.swap(turned);
  retired_.swap(retired);
  recordClip_ = recordClip;
  flushClip_ = flushClip;
  drawCalls_ = drawCalls;
  TextureId id = nextId_++;
  textures_[id] = std::move(texture);
  return id;
}

void SoftwareRenderDevice::Clear(Color color) {
  Command c;
  c.kind = CommandKind::Clear;
  c.color = Pack(color);
  commands_.push_back(c);
}

void SoftwareRenderDevice::FillRect(const Rect& rect, Color color) {
  ++drawCalls_;
  Command c;
  c.kind = CommandKind::Fill;
  c.color = Pack(color);
  if ((c.color >> 24) == 0) return;
  Cover(rect.x, rect.w, c.rect.x0, c.rect.x1);
  Cover(rect.y, rect.h, c.rect.y0, c.rect.y1);
  if (!c.rect.Empty()) commands_.push_back(c);
}

void SoftwareRenderDevice::SetClip(std::optional<Rect> clip) {
  PixelRect r{0, 0, width_, height_};
  if (clip) {
    // Whole pixels touched by the clip, like the SDL backend.
    r = PixelRect{ToPixel(std::floor(clip->x)), ToPixel(std::floor(clip->y)),
                  ToPixel(std::ceil(static_cast<double>(clip->x) + clip->w)),
                  ToPixel(std::ceil(static_cast<double>(clip->y) + clip->h))};
  }
  recordClip_ = r;
  Command c;
  c.kind = CommandKind::Clip;
  c.rect = r;
  commands_.push_back(c);
}

bool SoftwareRenderDevice::UniformColor(const Texture& texture, int x, int y, int w, int h,
                                        uint32_t& color) {
  if (w * h > kUniformCheck) return false;
  const uint32_t first = texture.texels[static_cast<size_t>(y) * texture.width + x];
  for (int row = y; row < y + h; ++row) {
    const uint32_t* texels = texture.texels.data() + static_cast<size_t>(row) * texture.width;
    for (int col = x; col < x + w; ++col)
      if (texels[col] != first) return false;
  }
  color = first;
  return true;
}

bool SoftwareRenderDevice::PrepareSpan(const Texture& texture, const Quad& q, Span& span,
                                       uint32_t slot) {
  if (!(q.dst.w > 0) || !(q.dst.h > 0) || !(q.src.w > 0) || !(q.src.h > 0)) return false;
  for (float f : {q.dst.x, q.dst.y, q.dst.w, q.dst.h, q.src.x, q.src.y, q.src.w, q.src.h, q.angle})
    if (!std::isfinite(f)) return false;
  span.texture = &texture;
  span.tint = Pack(q.color);
  if ((span.tint >> 24) == 0) return false;  // invisible
  span.mode = span.tint != kWhite ? SpanMode::Tinted : q.opaque ? SpanMode::Copy : SpanMode::Blend;
  // Sample inside the texture whatever the caller's source rectangle says.
  const float sx = std::clamp(std::round(q.src.x), 0.f, static_cast<float>(texture.width - 1));
  const float sy = std::clamp(std::round(q.src.y), 0.f, static_cast<float>(texture.height - 1));
  const float sw = std::clamp(std::round(q.src.w), 1.f, texture.width - sx);
  const float sh = std::clamp(std::round(q.src.h), 1.f, texture.height - sy);
  bool flipX = q.flipX, flipY = q.flipY;
  // Most quads are not turned: fmod is a library call, and leaves 0 … 360 as it is.
  float angle = q.angle >= 0 && q.angle < 360 ? q.angle : std::fmod(q.angle, 360.f);
  if (angle < 0) angle += 360;
  if (angle == 180) {  // a half turn is both mirrors
    angle = 0;
    flipX = !flipX;
    flipY = !flipY;
  }
  if (angle == 90 || angle == 270) return PrepareQuarterTurn(q, sx, sy, sw, sh, angle, span);
  if (angle != 0) {
    Turned t;
    const float rad = q.angle * Mathf::Deg2Rad;
    t.cos = std::cos(rad);
    t.sin = std::sin(rad);
    t.cx = q.dst.x + q.dst.w / 2;
    t.cy = q.dst.y + q.dst.h / 2;
    t.halfW = q.dst.w / 2;
    t.halfH = q.dst.h / 2;
    t.srcX = sx, t.srcY = sy, t.srcW = sw, t.srcH = sh;
    t.flipX = q.flipX, t.flipY = q.flipY;
    // The turned rectangle's bounding box.
    const float ex = std::abs(t.halfW * t.cos) + std::abs(t.halfH * t.sin);
    const float ey = std::abs(t.halfW * t.sin) + std::abs(t.halfH * t.cos);
    Cover(t.cx - ex, 2 * ex, span.area.x0, span.area.x1);
    Cover(t.cy - ey, 2 * ey, span.area.y0, span.area.y1);
    if (span.mode == SpanMode::Copy) span.mode = SpanMode::Blend;  // edges are not whole texels
    span.turned = static_cast<int>(slot);
    turned_[slot] = t;
    return !span.area.Empty();
  }
  Cover(q.dst.x, q.dst.w, span.area.x0, span.area.x1);
  Cover(q.dst.y, q.dst.h, span.area.y0, span.area.y1);
  if (span.area.Empty()) return false;
  if (uint32_t color; UniformColor(texture, static_cast<int>(sx), static_cast<int>(sy),
                                   static_cast<int>(sw), static_cast<int>(sh), color)) {
    // One colour (a plain box, the fade's cover): filled, not sampled.
    span.tint = span.tint == kWhite ? color : Tint(color, span.tint);
    span.mode = SpanMode::Solid;
    return (span.tint >> 24) != 0;
  }
  Steps(sx, sw, q.dst.x, q.dst.w, span.area.x0 + 0.5f, span.area.x1 - span.area.x0, flipX, span.u0,
        span.du);
  Steps(sy, sh, q.dst.y, q.dst.h, span.area.y0 + 0.5f, span.area.y1 - span.area.y0, flipY, span.v0,
        span.dv);
  return true;
}

bool SoftwareRenderDevice::PrepareQuarterTurn(const Quad& q, float sx, float sy, float sw, float sh,
                                              float angle, Span& span) {
  // A quarter turn is still a rectangle of whole texels: a screen row walks
  // down a texture column. The sprite's x runs down the screen, its y along
  // it: leftwards for a turn of 90 (clockwise), rightwards for 270.
  const float cx = q.dst.x + q.dst.w / 2, cy = q.dst.y + q.dst.h / 2;
  const float left = cx - q.dst.h / 2, top = cy - q.dst.w / 2;
  Cover(left, q.dst.h, span.area.x0, span.area.x1);
  Cover(top, q.dst.w, span.area.y0, span.area.y1);
  if (span.area.Empty()) return false;
  span.transposed = true;
  const bool downReversed = (angle == 270) != q.flipX;
  const bool alongReversed = (angle == 90) != q.flipY;
  Steps(sx, sw, top, q.dst.w, span.area.y0 + 0.5f, span.area.y1 - span.area.y0, downReversed,
        span.u0, span.du);
  Steps(sy, sh, left, q.dst.h, span.area.x0 + 0.5f, span.area.x1 - span.area.x0, alongReversed,
        span.v0, span.dv);
  return true;
}

void SoftwareRenderDevice::DrawQuads(TextureId id, const Quad* quads, size_t count) {
  auto it = textures_.find(id);
  if (it == textures_.end() || count == 0) return;
  ++drawCalls_;
  // Made ready at the flush, on the whole team: the frame's thousands of
  // quads are then no longer worked out one by one on the recording thread.
  Command c;
  c.kind = CommandKind::Spans;
  c.first = static_cast<uint32_t>(pending_.size());
  c.count = static_cast<uint32_t>(count);
  const Texture* texture = it->second.get();
  for (size_t i = 0; i < count; ++i)
    pending_.push_back({quads[i], texture, texture->version, recordClip_});
  commands_.push_back(c);
}

void SoftwareRenderDevice::PrepareSpans() {
  const size_t n = pending_.size();
  if (n == 0) return;
  // Grown only: slots are rewritten whole, so old contents do no harm.
  if (spans_.size() < n) spans_.resize(n);
  if (turned_.size() < n) turned_.resize(n);
  const PixelRect screen{0, 0, width_, height_};
  constexpr size_t kChunk = 256;
  const int chunks = static_cast<int>((n + kChunk - 1) / kChunk);
  const auto prepare = [&](int chunk) {
    const size_t end = std::min(n, (static_cast<size_t>(chunk) + 1) * kChunk);
    for (size_t i = static_cast<size_t>(chunk) * kChunk; i < end; ++i) {
      const PendingQuad& p = pending_[i];
      Span& span = spans_[i];
      span = Span{};
      // A span left without pixels is skipped by everything after (culled here, not per strip).
      if (!PrepareSpan(*p.texture, p.quad, span, static_cast<uint32_t>(i)) ||
          span.area.Intersect(screen).Intersect(p.clip).Empty())
        span.area = PixelRect{};
    }
  };
  team_.Run(chunks, prepare, ThreadsFor(static_cast<double>(n), kQuadsPerThread));
}

void SoftwareRenderDevice::FindFirstVisible() {
  const PixelRect screen{0, 0, width_, height_};
  auto covers = [&screen](const PixelRect& r) {
    return r.x0 <= 0 && r.y0 <= 0 && r.x1 >= screen.x1 && r.y1 >= screen.y1;
  };
  start_ = {};
  start_.clip = flushClip_;
  PixelRect clip = flushClip_;
  for (uint32_t i = 0; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    bool cover = false;
    uint32_t span = 0;
    switch (c.kind) {
      case CommandKind::Clear:
        cover = true;
        break;
      case CommandKind::Clip:
        clip = c.rect;
        break;
      case CommandKind::Fill:
        cover = (c.color >> 24) == 255 && covers(c.rect.Intersect(clip));
        break;
      case CommandKind::Spans:
        if (!covers(clip)) break;
        for (uint32_t j = c.first; j < c.first + c.count; ++j) {
          const Span& sp = spans_[j];
          const bool solid = sp.mode == SpanMode::Solid && (sp.tint >> 24) == 255;
          // A copy is only made of opaque texels (Quad::opaque) and never turned,
          // so it hides what is below.
          const bool copy = sp.mode == SpanMode::Copy;
          if ((solid || copy) && covers(sp.area)) {
            cover = true;
            span = j - c.first;
          }
        }
        break;
    }
    if (cover) start_ = {i, span, clip, true};
  }
}

bool SoftwareRenderDevice::RepeatsLastFrame() const {
  auto sameRect = [](const PixelRect& a, const PixelRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
  };
  if (!last_.covered || !sameRect(flushClip_, last_.clip) ||
      commands_.size() != last_.commands.size() || pending_.size() != last_.pending.size())
    return false;
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command &a = commands_[i], &b = last_.commands[i];
    if (a.kind != b.kind || a.color != b.color || !sameRect(a.rect, b.rect) || a.first != b.first ||
        a.count != b.count)
      return false;
  }
  // The quad's floats lie side by side before its flags; compared bit for bit.
  constexpr size_t kFloats = offsetof(Quad, flipX);
  for (size_t i = 0; i < pending_.size(); ++i) {
    const PendingQuad &a = pending_[i], &b = last_.pending[i];
    if (a.texture != b.texture || a.version != b.version || !sameRect(a.clip, b.clip) ||
        std::memcmp(&a.quad, &b.quad, kFloats) != 0 || a.quad.flipX != b.quad.flipX ||
        a.quad.flipY != b.quad.flipY || a.quad.opaque != b.quad.opaque)
      return false;
  }
  return true;
}

void SoftwareRenderDevice::Flush(bool frame) {
  if (commands_.empty()) return;
  if (frame && RepeatsLastFrame()) {
    // The frame already holds these pixels.
    ++repeated_;
    flushClip_ = recordClip_;
    commands_.clear();
    pending_.clear();
    retired_.clear();
    return;
  }
  const PixelRect clipBefore = flushClip_;
  PrepareSpans();
  FindFirstVisible();
  const int strips = (height_ + kStripRows - 1) / kStripRows;
  const double pixels = SortIntoStrips(strips);
  const auto draw = [this](int strip) {
    const int y0 = strip * kStripRows;
    DrawStrip(strip, y0, std::min(y0 + kStripRows, height_));
  };
  team_.Run(strips, draw, ThreadsFor(pixels, kPixelsPerThread));
  flushClip_ = recordClip_;
  changed_ = true;
  if (frame) {
    last_.covered = start_.covered;
    last_.clip = clipBefore;
    last_.commands.swap(commands_);
    last_.pending.swap(pending_);
  }
  commands_.clear();
  pending_.clear();
  retired_.clear();
}

int SoftwareRenderDevice::ThreadsFor(double work, double perThread) {
  return static_cast<int>(std::clamp(work / perThread, 1.0, 64.0));
}

double SoftwareRenderDevice::SortIntoStrips(int strips) {
  // Two passes over the work from the first visible command on: count what
  // each strip gets, then place it, so every strip's list keeps draw order.
  const uint32_t none = 0;
  auto forEach = [&](auto&& place) {
    for (uint32_t k = start_.command; k < commands_.size(); ++k) {
      const Command& c = commands_[k];
      if (c.kind == CommandKind::Spans) {
        const uint32_t skip = k == start_.command ? start_.span : none;
        for (uint32_t i = c.first + skip; i < c.first + c.count; ++i) {
          const PixelRect& a = spans_[i].area;
          place(i, std::max(a.y0, 0), std::min(a.y1, height_));
        }
      } else if (c.kind == CommandKind::Fill) {
        place(kCommandItem | k, std::max(c.rect.y0, 0), std::min(c.rect.y1, height_));
      } else {
        place(kCommandItem | k, 0, height_);  // a clear or a clip reaches every strip
      }
    }
  };
  stripStart_.assign(static_cast<size_t>(strips) + 1, 0);
  double pixels = 0;
  forEach([&](uint32_t item, int y0, int y1) {
    if (y0 >= y1) return;
    if ((item & kCommandItem) == 0) {
      const PixelRect& a = spans_[item].area;
      pixels +=
          static_cast<double>(y1 - y0) * std::max(std::min(a.x1, width_) - std::max(a.x0, 0), 0);
    } else if (commands_[item & ~kCommandItem].kind != CommandKind::Clip) {
      pixels += static_cast<double>(y1 - y0) * width_;
    }
    for (int s = y0 / kStripRows; s <= (y1 - 1) / kStripRows; ++s) ++stripStart_[s + 1];
  });
  for (int s = 0; s < strips; ++s) stripStart_[s + 1] += stripStart_[s];
  stripItems_.resize(stripStart_[strips]);
  std::vector<uint32_t>& fill = stripFill_;
  fill.assign(stripStart_.begin(), stripStart_.end() - 1);
  forEach([&](uint32_t item, int y0, int y1) {
    if (y0 >= y1) return;
    for (int s = y0 / kStripRows; s <= (y1 - 1) / kStripRows; ++s) stripItems_[fill[s]++] = item;
  });
  return pixels;
}

void SoftwareRenderDevice::DrawStrip(int index, int y0, int y1) {
  const PixelRect strip{0, y0, width_, y1};
  PixelRect clip = start_.clip.Intersect(strip);
  for (uint32_t n = stripStart_[index]; n < stripStart_[index + 1]; ++n) {
    const uint32_t item = stripItems_[n];
    if ((item & kCommandItem) == 0) {
      if (clip.Empty()) continue;
      const Span& s = spans_[item];
      if (s.turned >= 0)
        DrawTurned(s, clip);
      else if (s.transposed)
        DrawTransposed(s, clip);
      else
        DrawSpan(s, clip);
      continue;
    }
    const Command& c = commands_[item & ~kCommandItem];
    switch (c.kind) {
      case CommandKind::Clear:
        std::fill(frame_.begin() + static_cast<ptrdiff_t>(y0) * width_,
                  frame_.begin() + static_cast<ptrdiff_t>(y1) * width_, c.color);
        break;
      case CommandKind::Clip:
        clip = c.rect.Intersect(strip);
        break;
      case CommandKind::Fill:
        FillArea(c.rect.Intersect(clip), c.color);
        break;
      case CommandKind::Spans:
        break;  // its spans are items of their own
    }
  }
}

void SoftwareRenderDevice::FillArea(const PixelRect& area, uint32_t color) {
  if (area.Empty()) return;
  for (int y = area.y0; y < area.y1; ++y)
    pixel::OverSolidRow(frame_.data() + static_cast<size_t>(y) * width_ + area.x0,
                        area.x1 - area.x0, color);
}

void SoftwareRenderDevice::DrawSpan(const Span& s, const PixelRect& clip) {
  const PixelRect area = s.area.Intersect(clip);
  if (area.Empty()) return;
  // A one-colour span has no texel steps to follow (they are left unset).
  if (s.mode == SpanMode::Solid) return FillArea(area, s.tint);
  const Texture& t = *s.texture;
  // Locals, not span fields, in the loops: the frame's stores could alias
  // the span for all the compiler knows, and it would reload them per pixel.
  const int n = area.x1 - area.x0;
  const int32_t du = s.du, dv = s.dv;
  const uint32_t tint = s.tint;
  const int32_t uStart = s.u0 + (area.x0 - s.area.x0) * du;
  int32_t v = s.v0 + (area.y0 - s.area.y0) * dv;
  uint32_t gathered[kGather];
  int32_t gatheredRow = -1;
  for (int y = area.y0; y < area.y1; ++y, v += dv) {
    uint32_t* dst = frame_.data() + static_cast<size_t>(y) * width_ + area.x0;
    // A copied row that samples the texel row of the one above it is that row again.
    if (s.mode == SpanMode::Copy && y > area.y0 && (v >> kFixed) == ((v - dv) >> kFixed)) {
      std::memcpy(dst, dst - width_, static_cast<size_t>(n) * 4);
      continue;
    }
    const uint32_t* src = t.texels.data() + static_cast<size_t>(v >> kFixed) * t.width;
    if (s.mode == SpanMode::Copy) {
      if (du == kOne) {
        std::memcpy(dst, src + (uStart >> kFixed), static_cast<size_t>(n) * 4);
      } else {
        int32_t u = uStart;
        for (int i = 0; i < n; ++i, u += du) dst[i] = src[u >> kFixed];
      }
      continue;
    }
    if (du != kOne && n <= kGather) {
      // A scaled row that fits the gathering buffer: the texels gathered for
      // the row above serve again while the rows sample the same texel row.
      if ((v >> kFixed) != gatheredRow) {
        gatheredRow = v >> kFixed;
        int32_t u = uStart;
        for (int i = 0; i < n; ++i, u += du) gathered[i] = src[u >> kFixed];
      }
      BlendRow(s.mode == SpanMode::Tinted, dst, gathered, n, tint);
      continue;
    }
    int32_t u = uStart;
    for (int done = 0; done < n;) {
      const int count = std::min(n - done, kGather);
      const uint32_t* texels = src + (u >> kFixed);
      if (du != kOne) {
        for (int i = 0; i < count; ++i, u += du) gathered[i] = src[u >> kFixed];
        texels = gathered;
      } else {
        u += count * du;
      }
      BlendRow(s.mode == SpanMode::Tinted, dst + done, texels, count, tint);
      done += count;
    }
  }
}

void SoftwareRenderDevice::DrawTransposed(const Span& s, const PixelRect& clip) {
  const PixelRect area = s.area.Intersect(clip);
  if (area.Empty()) return;
  if (s.mode == SpanMode::Solid) return FillArea(area, s.tint);
  const Texture& t = *s.texture;
  const int n = area.x1 - area.x0;
  const int32_t du = s.du, dv = s.dv;
  const uint32_t tint = s.tint;
  const int32_t vStart = s.v0 + (area.x0 - s.area.x0) * dv;
  int32_t u = s.u0 + (area.y0 - s.area.y0) * du;
  uint32_t gathered[kGather];
  const size_t pitch = static_cast<size_t>(t.width);
  for (int y = area.y0; y < area.y1; ++y, u += du) {
    uint32_t* dst = frame_.data() + static_cast<size_t>(y) * width_ + area.x0;
    const uint32_t* column = t.texels.data() + (u >> kFixed);
    int32_t v = vStart;
    for (int done = 0; done < n;) {
      const int count = std::min(n - done, kGather);
      uint32_t* out = s.mode == SpanMode::Copy ? dst + done : gathered;
      for (int i = 0; i < count; ++i, v += dv)
        out[i] = column[static_cast<size_t>(v >> kFixed) * pitch];
      if (s.mode == SpanMode::Blend)
        pixel::OverRow(dst + done, gathered, count);
      else if (s.mode == SpanMode::Tinted)
        pixel::TintOverRow(dst + done, gathered, count, tint);
      done += count;
    }
  }
}

void SoftwareRenderDevice::DrawTurned(const Span& s, const PixelRect& clip) {
  const PixelRect area = s.area.Intersect(clip);
  if (area.Empty()) return;
  const Turned& q = turned_[static_cast<size_t>(s.turned)];
  const Texture& t = *s.texture;
  for (int y = area.y0; y < area.y1; ++y) {
    uint32_t* row = frame_.data() + static_cast<size_t>(y) * width_;
    const float dy = y + 0.5f - q.cy;
    int from = area.x0, to = area.x1;
    InsideOfRow(q, dy, from, to);
    for (int x = from; x < to; ++x) {
      // Back into the quad's own axes: the inverse of the clockwise turn.
      const float dx = x + 0.5f - q.cx;
      const float lx = dx * q.cos + dy * q.sin;
      const float ly = -dx * q.sin + dy * q.cos;
      if (lx < -q.halfW || lx >= q.halfW || ly < -q.halfH || ly >= q.halfH) continue;
      float tu = (lx + q.halfW) / (2 * q.halfW), tv = (ly + q.halfH) / (2 * q.halfH);
      if (q.flipX) tu = 1 - tu;
      if (q.flipY) tv = 1 - tv;
      const int u = std::clamp(static_cast<int>(q.srcX + tu * q.srcW), static_cast<int>(q.srcX),
                               static_cast<int>(q.srcX + q.srcW) - 1);
      const int v = std::clamp(static_cast<int>(q.srcY + tv * q.srcH), static_cast<int>(q.srcY),
                               static_cast<int>(q.srcY + q.srcH) - 1);
      uint32_t texel = t.texels[static_cast<size_t>(v) * t.width + u];
      if ((texel >> 24) == 0) continue;
      if (s.mode == SpanMode::Tinted) texel = Tint(texel, s.tint);
      row[x] = Over(texel, row[x]);
    }
  }
}

void SoftwareRenderDevice::InsideOfRow(const Turned& q, float dy, int& from, int& to) {
  // Where the row crosses the turned rectangle, worked out in doubles and
  // widened by two pixels: the pixels left out lie outside by any rounding,
  // and the ones kept still take the exact test, so no pixel changes.
  double lo = from, hi = to;
  auto narrow = [&](double k, double offset, double half) {
    // The pixels whose centre x satisfies -half <= (x - cx) k + offset < half.
    if (std::abs(k) < 1e-6) return;  // the same for the whole row: left to the test
    double a = (-half - offset) / k, b = (half - offset) / k;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, q.cx + a - 0.5 - 2);
    hi = std::min(hi, q.cx + b - 0.5 + 2);
  };
  narrow(q.cos, static_cast<double>(dy) * q.sin, q.halfW);
  narrow(-q.sin, static_cast<double>(dy) * q.cos, q.halfH);
  if (!(lo < hi)) {
    to = from;
    return;
  }
  from = std::max(from, static_cast<int>(std::floor(lo)));
  to = std::min(to, static_cast<int>(std::ceil(hi)) + 1);
}

Image SoftwareRenderDevice::ReadPixels() {
  Flush();
  Image image(width_, height_);
  if (!image.Empty())
    std::memcpy(static_cast<void*>(image.pixels.data()), frame_.data(), frame_.size() * 4);
  return image;
}

void SoftwareRenderDevice::Present() {
  Flush();
  if (presenter_ && changed_) presenter_(frame_.data(), width_, height_);
  changed_ = false;
  drawCalls_ = 0;
}

}  // namespace dr
