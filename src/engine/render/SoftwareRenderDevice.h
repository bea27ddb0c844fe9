#pragma once
/// A RenderDevice that draws into memory on the CPU: headless runs,
/// screenshots, and windows without a graphics driver.
///
/// Drawing calls are recorded during the frame and carried out when the frame
/// is read or presented: the quads are made ready by a ThreadTeam in parallel,
/// then drawn in horizontal screen strips the team also shares. Every strip runs, in their order,
/// the commands that reach into it (sorted out once per flush), so the picture is the same whatever
/// the number of threads.
///
/// Rules: textures are sampled nearest-neighbour; a pixel belongs to a quad
/// when its centre lies inside it (quads sharing an edge neither overlap nor
/// leave a gap, whatever their fractional positions); blending is "source
/// over" with straight alpha, like SDL's blend mode; a clear ignores the clip.
/// Fully opaque, untinted quads are copied (a row of an unscaled one is one
/// memcpy, a row sampling the same texels as the row above is a copy of
/// it); a quad whose source is one colour is a fill; other texels are
/// skipped when transparent, copied when opaque and blended otherwise, four
/// at a time (PixelOps); a scaled row gathers its texels once for all the
/// rows that sample the same texel row. Drawing starts at the last command that covers the
/// whole frame with opaque pixels (a clear, a full-screen opaque fill,
/// cover or unturned copy), since nothing before it can show.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/ThreadTeam.h"
#include "engine/render/RenderDevice.h"

namespace dr {

class SoftwareRenderDevice : public RenderDevice {
 public:
  /// A `width` x `height` frame; `threads` as ThreadTeam (0: from the hardware).
  SoftwareRenderDevice(int width, int height, int threads = 0);
  ~SoftwareRenderDevice() override;
  SoftwareRenderDevice(const SoftwareRenderDevice&) = delete;
  SoftwareRenderDevice& operator=(const SoftwareRenderDevice&) = delete;

  /// Frame pixels as 0xAABBGGRR words, row after row without padding.
  using Presenter = std::function<void(const uint32_t* pixels, int width, int height)>;
  /// Called by Present with the finished frame (a window copies it out);
  /// not called again while the frame stays the same picture.
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  /// A new output size (the window was resized); the frame starts black.
  /// The same size only forgets the last frame, so the next one is drawn and
  /// presented in full (a window shown again after it was covered).
  void Resize(int width, int height);

  Vector2Int OutputSize() const override { return {width_, height_}; }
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
  TextureId DrawToTexture(const std::function<void()>& draw, bool& opaque) override;
  uint64_t TextureVersion(TextureId id) const override;

  size_t TextureCount() const { return textures_.size(); }
  int Threads() const { return team_.Size(); }
  /// Frames not drawn again because they were recorded exactly as the frame
  /// before (the same commands, quads, clips and texture bodies over a frame
  /// that covers the screen): a paused game, a panel over a still scene.
  uint64_t RepeatedFrames() const { return repeated_; }

  /// A rectangle of whole pixels, [x0, x1) x [y0, y1).
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    PixelRect Intersect(const PixelRect& o) const;
  };

 private:
  struct Texture {
    int width = 0, height = 0;
    uint64_t version = 0;  ///< unique to each body a texture id gets
    std::vector<uint32_t> texels;
  };
  /// Solid: a quad whose source is one colour, filled with it (tint applied).
  enum class SpanMode : uint8_t { Copy, Blend, Tinted, Solid };
  /// A quad made ready for drawing: its covered pixels and where to sample.
  struct Span {
    PixelRect area;  ///< covered pixels before clipping
    const Texture* texture;
    int32_t u0, du, v0,
        dv;         ///< 16.16 texel coordinates at area's first pixel centre, steps per pixel
    uint32_t tint;  ///< colour multiplier (0xAABBGGRR), white for none
    SpanMode mode;
    int turned = -1;  ///< index into turned_ for a rotated quad
    /// A quarter turn: u steps per row (du), v per pixel (dv).
    bool transposed = false;
  };
  /// What a rotated quad needs to map every pixel back into its texture.
  struct Turned {
    float cx, cy, halfW, halfH, cos, sin;
    float srcX, srcY, srcW, srcH;
    bool flipX, flipY;
  };
  /// A quad as DrawQuads recorded it, with the clip in force then.
  struct PendingQuad {
    Quad quad;
    const Texture* texture;
    uint64_t version;  ///< the texture body's, which tells a new body at an old address
    PixelRect clip;
  };
  enum class CommandKind : uint8_t { Clear, Clip, Fill, Spans };
  struct Command {
    CommandKind kind = CommandKind::Clear;
    uint32_t color = 0;             ///< Clear, Fill
    PixelRect rect;                 ///< Clip, Fill
    uint32_t first = 0, count = 0;  ///< Spans: its quads in pending_ (and spans_)
  };

  static std::shared_ptr<Texture> MakeTexture(const Image& image);
  /// Draws the recorded commands; `frame` false for a picture drawn apart,
  /// which is neither compared with the last frame nor kept as it.
  void Flush(bool frame = true);
  /// The recorded commands are the last frame's, which covered the screen:
  /// drawing them again would give the same pixels.
  bool RepeatsLastFrame() const;
  /// Sets start_: the last command (and span in it) that covers the frame
  /// with opaque pixels, and the clip in force there.
  void FindFirstVisible();
  /// Lists, for every strip of kStripRows rows, the spans that reach into
  /// it and the other commands it must follow, in draw order (stripItems_
  /// from stripStart_[strip]), so a strip never looks at a span below or
  /// above it.
  /// Returns the pixels the strips will touch, about (what sets how many
  /// threads draw them).
  double SortIntoStrips(int strips);
  /// Threads worth waking for `work`: one more for every `perThread` of it.
  static int ThreadsFor(double work, double perThread);
  /// Below this much drawing a second thread costs more CPU (waking it, and
  /// moving the frame's data between cores) than it saves time.
  static constexpr double kPixelsPerThread = 1.5e6;
  /// The same for making quads ready.
  static constexpr double kQuadsPerThread = 2048;
  void DrawStrip(int index, int y0, int y1);
  void DrawSpan(const Span& span, const PixelRect& clip);
  void DrawTurned(const Span& span, const PixelRect& clip);
  void DrawTransposed(const Span& span, const PixelRect& clip);
  /// Narrows [from, to) to the pixels of a row `dy` below the centre of a
  /// turned quad that can lie inside it (a rotated quad's box is mostly corners).
  static void InsideOfRow(const Turned& q, float dy, int& from, int& to);
  void FillArea(const PixelRect& area, uint32_t color);
  /// Makes every recorded quad ready (spans_[i] for pending_[i]), on the team.
  void PrepareSpans();
  /// `slot` is the quad's place, where a turned quad keeps its Turned.
  bool PrepareSpan(const Texture& texture, const Quad& quad, Span& span, uint32_t slot);
  /// A quad turned by 90 or 270 degrees, as a transposed span.
  bool PrepareQuarterTurn(const Quad& quad, float sx, float sy, float sw, float sh, float angle,
                          Span& span);
  /// True, with the colour, when the w x h texels at (x, y) are all one colour
  /// (checked for small regions only).
  static bool UniformColor(const Texture& texture, int x, int y, int w, int h, uint32_t& color);
  /// Keeps a texture that recorded commands may still read until the flush.
  void Retire(std::shared_ptr<Texture> texture);

  /// A zeroed frame-sized buffer, a spare one when there is one.
  std::vector<uint32_t> TakeFrameBuffer();
  /// A texture for a picture drawn apart, whose pixels become a spare.
  std::shared_ptr<Texture> MakeFrameTexture();
  static constexpr size_t kSpareFrames = 2;

  int width_ = -1, height_ = -1;  // none yet: the first Resize makes the frame
  std::vector<uint32_t> frame_;
  /// Before the textures: a picture's pixels come back here as it goes.
  std::vector<std::vector<uint32_t>> spareFrames_;
  std::unordered_map<TextureId, std::shared_ptr<Texture>> textures_;
  std::vector<std::shared_ptr<Texture>> retired_;
  TextureId nextId_ = 1;
  std::vector<Command> commands_;
  std::vector<PendingQuad> pending_;
  std::vector<Span> spans_;     ///< scratch of the flush, grown only
  std::vector<Turned> turned_;  ///< scratch of the flush, grown only
  /// A strip item is a span index, or a command index with this bit set.
  static constexpr uint32_t kCommandItem = 0x80000000u;
  std::vector<uint32_t> stripStart_, stripItems_, stripFill_;
  PixelRect recordClip_;  ///< the clip as the recorded commands leave it
  PixelRect flushClip_;   ///< the clip in force when the recorded commands began
  struct Start {
    uint32_t command = 0, span = 0;
    PixelRect clip;
    bool covered = false;  ///< an opaque command covers the whole frame
  } start_;
  /// The last frame's commands as drawn, kept to tell a repeat.
  struct LastFrame {
    std::vector<Command> commands;
    std::vector<PendingQuad> pending;
    PixelRect clip;
    bool covered = false;
  } last_;
  bool changed_ = true;  ///< drawn since the last Present
  uint64_t repeated_ = 0;
  int drawCalls_ = 0;
  bool apart_ = false;  ///< inside DrawToTexture: the frame's commands wait aside
  uint64_t nextVersion_ = 1;
  Presenter presenter_;
  ThreadTeam team_;
};

}  // namespace dr
