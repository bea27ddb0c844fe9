#include "engine/script/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <ctime>

namespace dr {

namespace {

double ClockMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

FrameStats::FrameStats(bool keepTimings)
    : timings_(keepTimings ? std::make_unique<Timings>() : nullptr) {}

FrameStats::~FrameStats() = default;

double FrameStats::WallMs() { return ClockMs(CLOCK_MONOTONIC); }

double FrameStats::ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

double FrameStats::ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

double FrameStats::PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

void FrameStats::Record(double frameMs, double renderMs, double cpuMs) {
  ++frames_;
  if (!timings_) return;
  renderMs = std::clamp(renderMs, 0.0, frameMs);
  timings_->frame.Add(frameMs);
  timings_->render.Add(renderMs);
  timings_->logic.Add(frameMs - renderMs);
  timings_->cpu.Add(cpuMs);
}

size_t FrameStats::Bytes() const {
  if (!timings_) return 0;
  return timings_->frame.Bytes() + timings_->logic.Bytes() + timings_->render.Bytes() +
         timings_->cpu.Bytes();
}

nlohmann::ordered_json FrameStats::ToJson() const {
  nlohmann::ordered_json j;
  j["frames"] = frames_;
  j["fixed_steps"] = fixedSteps_;
  j["peak_rss_mb"] = PeakRssMb();
  auto summary = [this](TimingHistogram Timings::*kind) {
    return (timings_ ? ((*timings_).*kind).Summary() : TimingSummary{}).ToJson();
  };
  j["frame_ms"] = summary(&Timings::frame);
  j["logic_ms"] = summary(&Timings::logic);
  j["render_ms"] = summary(&Timings::render);
  j["cpu_ms"] = summary(&Timings::cpu);
  return j;
}

}  // namespace dr
