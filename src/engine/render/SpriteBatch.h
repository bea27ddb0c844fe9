#pragma once
/// Collects quads in draw order and hands them to the device in runs: one
/// DrawQuads call per run of consecutive quads that share a texture. World
/// renderers and the UI both draw through it, so sprites from the one atlas
/// cost one draw call however many there are.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace dr {

class SpriteBatch {
 public:
  /// Queues `sprite` drawn into `dst` (output pixels), tinted by `color`,
  /// rotated `angle` degrees clockwise around dst's centre. Invalid sprites
  /// are ignored.
  void Add(const Sprite& sprite, Rect dst, Color color = Color::White(), float angle = 0,
           bool flipX = false, bool flipY = false);
  /// Queues a ready quad of `texture` (e.g. a text texture); texture 0 is ignored.
  void AddQuad(TextureId texture, const Quad& quad);
  /// Issues the queued runs in order and empties the batch.
  void Flush(RenderDevice& device);
  /// Drops the queued quads without drawing.
  void Clear();

  size_t PendingQuads() const { return quads_.size(); }
  /// A queued quad (tests look at what the batch will hand the device).
  const Quad& PendingQuad(size_t index) const { return quads_.at(index); }
  /// Runs queued so far (each will be one draw call).
  size_t PendingRuns() const { return runs_.size(); }
  /// The texture of queued run `index`; its quads follow the previous run's.
  TextureId PendingRunTexture(size_t index) const { return runs_.at(index).texture; }
  size_t PendingRunQuads(size_t index) const { return runs_.at(index).count; }
  /// Draw calls this batch issued since ResetStats().
  int DrawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }
  /// Quads ever queued (a running count, for figures).
  uint64_t QuadsAdded() const { return added_; }

 private:
  struct Run {
    TextureId texture;
    size_t first;
    size_t count;
  };
  std::vector<Quad> quads_;
  std::vector<Run> runs_;
  int drawCalls_ = 0;
  uint64_t added_ = 0;
};

}  // namespace dr
