#pragma once
/// Per-frame timings of a run, summarised for --stats. Times are CPU time of
/// the main thread (CLOCK_THREAD_CPUTIME_ID), so a wait for vsync or any other
/// sleep does not count. `frame` covers event handling and the whole engine
/// frame; `render` the drawing phase inside it; logic is the difference.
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
  /// CPU milliseconds used by the calling thread so far.
  static double ThreadCpuMs();
  /// The process's peak resident set size in MiB.
  static double PeakRssMb();

  void Record(double frameMs, double renderMs);
  void SetFixedSteps(uint64_t steps) { fixedSteps_ = steps; }
  size_t Frames() const { return frame_.size(); }

  /// {"frames", "fixed_steps", "peak_rss_mb", "frame_ms", "logic_ms", "render_ms"}
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<double> frame_, logic_, render_;
  uint64_t fixedSteps_ = 0;
};

}  // namespace dr
