#pragma once
/// Per-frame timings of a run, summarised for --stats. `frame` is the wall
/// time of event handling and the whole engine frame, `render` the drawing
/// phase inside it (drawing done by other threads included, as the frame
/// waits for it), logic the difference; the pacing sleep between frames and
/// the script's own commands are not counted (a vsync wait inside a
/// window's present is). `cpu` is the CPU
/// time the whole process spent during the frame, every thread summed: with
/// drawing spread over threads it can exceed `frame`.
///
/// Frames are always counted. The timings are kept only when asked for (a
/// run with --stats), each in a TimingHistogram: fixed memory, however long
/// the run. Beside them the kSlowest longest frames and the kSlowest frames
/// with the most logic are kept with their numbers (counting from 1), so a
/// maximum can be traced to the frame it came from.
#include <array>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/script/TimingHistogram.h"

namespace dr {

class FrameStats {
 public:
  explicit FrameStats(bool keepTimings = true);
  ~FrameStats();

  /// A steady clock in milliseconds.
  static double WallMs();
  /// CPU milliseconds used by every thread of the process so far.
  static double ProcessCpuMs();
  /// CPU milliseconds used by the calling thread so far.
  static double ThreadCpuMs();
  /// The process's peak resident set size in MiB.
  static double PeakRssMb();

  void Record(double frameMs, double renderMs, double cpuMs);
  void SetFixedSteps(uint64_t steps) { fixedSteps_ = steps; }
  uint64_t Frames() const { return frames_; }
  bool KeepsTimings() const { return timings_ != nullptr; }
  /// Memory held for the timings (0 when they are not kept).
  size_t Bytes() const;

  /// {"frames", "fixed_steps", "peak_rss_mb", "frame_ms", "logic_ms", "render_ms", "cpu_ms",
  /// "slowest", "most_logic"}; the last two are lists, largest first, of
  /// {"frame", "frame_ms", "logic_ms", "render_ms", "cpu_ms"}.
  nlohmann::ordered_json ToJson() const;

  static constexpr size_t kSlowest = 5;

 private:
  struct Frame {
    uint64_t number = 0;
    double frame = 0, logic = 0, render = 0, cpu = 0;
  };
  /// The kSlowest largest frames by one figure, largest first.
  struct Top {
    std::array<Frame, kSlowest> frames{};
    size_t size = 0;
    void Add(const Frame& f, double Frame::*by);
    nlohmann::ordered_json ToJson() const;
  };
  struct Timings {
    TimingHistogram frame, logic, render, cpu;
    Top slowest, mostLogic;
  };
  std::unique_ptr<Timings> timings_;
  uint64_t frames_ = 0;
  uint64_t fixedSteps_ = 0;
};

}  // namespace dr
