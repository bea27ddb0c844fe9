#include "engine/script/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>

namespace dr {

TimingSummary TimingSummary::Of(std::vector<double> samples) {
  TimingSummary s;
  if (samples.empty()) return s;
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  auto rank = [&](double p) {
    // Nearest rank: the smallest sample with at least p of them at or below it.
    size_t k = static_cast<size_t>(std::ceil(p * static_cast<double>(n)));
    return samples[std::clamp<size_t>(k, 1, n) - 1];
  };
  s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(n);
  s.p50 = rank(0.50);
  s.p95 = rank(0.95);
  s.p99 = rank(0.99);
  s.max = samples.back();
  return s;
}

nlohmann::ordered_json TimingSummary::ToJson() const {
  return {{"mean", mean}, {"p50", p50}, {"p95", p95}, {"p99", p99}, {"max", max}};
}

namespace {

double ClockMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

double FrameStats::WallMs() { return ClockMs(CLOCK_MONOTONIC); }

double FrameStats::ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

double FrameStats::PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

void FrameStats::Record(double frameMs, double renderMs, double cpuMs) {
  renderMs = std::clamp(renderMs, 0.0, frameMs);
  frame_.push_back(frameMs);
  render_.push_back(renderMs);
  logic_.push_back(frameMs - renderMs);
  cpu_.push_back(cpuMs);
}

nlohmann::ordered_json FrameStats::ToJson() const {
  nlohmann::ordered_json j;
  j["frames"] = frame_.size();
  j["fixed_steps"] = fixedSteps_;
  j["peak_rss_mb"] = PeakRssMb();
  j["frame_ms"] = TimingSummary::Of(frame_).ToJson();
  j["logic_ms"] = TimingSummary::Of(logic_).ToJson();
  j["render_ms"] = TimingSummary::Of(render_).ToJson();
  j["cpu_ms"] = TimingSummary::Of(cpu_).ToJson();
  return j;
}

}  // namespace dr
