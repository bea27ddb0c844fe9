#pragma once
/// Per-frame timings of a run, summarised for --stats. `frame` is the wall
/// time of event handling and the whole engine frame, `render` the drawing
/// phase inside it (drawing done by other threads included, as the frame
/// waits for it), logic the difference; the pacing sleep between frames is
/// not counted (a vsync wait inside a window's present is). `cpu` is the CPU
/// time the whole process spent during the frame, every thread summed: with
/// drawing spread over threads it can exceed `frame`.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace dr {

struct TimingSummary {
  double mean = 0, p50 = 0, p95 = 0, p99 = 0, max = 0;
  /// Nearest-rank percentiles over `samples` (all zero when empty).
  static TimingSummary Of(std::vector<double> samples);
  nlohmann::ordered_json ToJson() const;
};

class FrameStats {
 public:
  /// A steady clock in milliseconds.
  static double WallMs();
  /// CPU milliseconds used by every thread of the process so far.
  static double ProcessCpuMs();
  /// The process's peak resident set size in MiB.
  static double PeakRssMb();

  void Record(double frameMs, double renderMs, double cpuMs);
  void SetFixedSteps(uint64_t steps) { fixedSteps_ = steps; }
  size_t Frames() const { return frame_.size(); }

  /// {"frames", "fixed_steps", "peak_rss_mb", "frame_ms", "logic_ms", "render_ms", "cpu_ms"}
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<double> frame_, logic_, render_, cpu_;
  uint64_t fixedSteps_ = 0;
};

}  // namespace dr
