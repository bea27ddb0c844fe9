/*
 * Measures wall, CPU and memory use and folds per-frame figures into histograms and two short
 * ranked lists for a JSON summary. Record is the one way in for timings: it feeds four histograms
 * and offers the same frame to both lists. Whether timings are kept is fixed in the constructor,
 * and a null timings_ means they are not, which Record, Bytes and ToJson each test first.
 */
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

// The starting point of this clock is arbitrary, so only the difference of two readings means
// anything; setting the system time does not make it jump.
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
  // The count goes up before this return, so Frames() is right without timings too, and the first
  // frame stored gets number 1.
  if (!timings_) return;
  // Logic is the remainder, so clamping keeps it from going negative: frame 10 with render 12 is
  // stored as render 10, logic 0.
  renderMs = std::clamp(renderMs, 0.0, frameMs);
  timings_->frame.Add(frameMs);
  timings_->render.Add(renderMs);
  timings_->logic.Add(frameMs - renderMs);
  timings_->cpu.Add(cpuMs);
  const Frame f{frames_, frameMs, frameMs - renderMs, renderMs, cpuMs};
  timings_->slowest.Add(f, &Frame::frame);
  timings_->mostLogic.Add(f, &Frame::logic);
}

void FrameStats::Top::Add(const Frame& f, double Frame::*by) {
  // Insertion into a handful of places; an equal one keeps the earlier frame first.
  size_t at = size;
  while (at > 0 && frames[at - 1].*by < f.*by) --at;
  if (at >= frames.size()) return;
  // Shifts from the back so no entry is overwritten before it is copied. With five places full and
  // at = 2, entries 3 and 2 move to 4 and 3, and the old last one drops out.
  for (size_t i = std::min(size, frames.size() - 1); i > at; --i) frames[i] = frames[i - 1];
  frames[at] = f;
  size = std::min(size + 1, frames.size());
}

nlohmann::ordered_json FrameStats::Top::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < size; ++i) {
    const Frame& f = frames[i];
    list.push_back({{"frame", f.number},
                    {"frame_ms", f.frame},
                    {"logic_ms", f.logic},
                    {"render_ms", f.render},
                    {"cpu_ms", f.cpu}});
  }
  return list;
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
  // Without timings an empty TimingSummary is written, so the report has the same keys either way.
  auto summary = [this](TimingHistogram Timings::*kind) {
    return (timings_ ? ((*timings_).*kind).Summary() : TimingSummary{}).ToJson();
  };
  j["frame_ms"] = summary(&Timings::frame);
  j["logic_ms"] = summary(&Timings::logic);
  j["render_ms"] = summary(&Timings::render);
  j["cpu_ms"] = summary(&Timings::cpu);
  j["slowest"] = timings_ ? timings_->slowest.ToJson() : nlohmann::ordered_json::array();
  j["most_logic"] = timings_ ? timings_->mostLogic.ToJson() : nlohmann::ordered_json::array();
  return j;
}

}  // namespace dr
