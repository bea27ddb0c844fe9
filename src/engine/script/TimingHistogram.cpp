/*
 * Counts frame times in fixed buckets, fine ones first and coarse ones after, and derives
 * percentiles by walking the counts upwards. Add also keeps the exact sum and maximum, from which
 * Summary takes the mean and the largest value.
 */
#include "engine/script/TimingHistogram.h"

#include <algorithm>
#include <cmath>

namespace dr {

namespace {
constexpr size_t kFine =
    static_cast<size_t>(TimingHistogram::kFineLimit / TimingHistogram::kFineStep);  // 10,000
constexpr size_t kCoarse =
    static_cast<size_t>((TimingHistogram::kCoarseLimit - TimingHistogram::kFineLimit) /
                        TimingHistogram::kCoarseStep);  // 9,900
}  // namespace

nlohmann::ordered_json TimingSummary::ToJson() const {
  return {{"mean", mean}, {"p50", p50}, {"p95", p95}, {"p99", p99}, {"max", max}};
}

TimingHistogram::TimingHistogram() : counts_(kFine + kCoarse, 0) {}

// Expects a value from 0 to kCoarseLimit, which Add ensures. For example, 250.4 ms is 150 whole
// steps past 100, so it lands in bucket 10,150, whose lower edge is 250.
size_t TimingHistogram::BucketOf(double ms) {
  // A hair over the step keeps 0.07 (which is 0.0699999... in binary) in its own bucket.
  if (ms < kFineLimit) return static_cast<size_t>(ms / kFineStep + 1e-7);
  const double coarse = (ms - kFineLimit) / kCoarseStep + 1e-7;
  return kFine + std::min(static_cast<size_t>(coarse), kCoarse - 1);
}

double TimingHistogram::LowerEdge(size_t bucket) {
  if (bucket < kFine) return static_cast<double>(bucket) * kFineStep;
  return kFineLimit + static_cast<double>(bucket - kFine) * kCoarseStep;
}

void TimingHistogram::Add(double ms) {
  if (!(ms > 0)) ms = 0;  // NaN too
  // Only the bucket choice is capped; the sum and maximum below take the full time.
  ++counts_[BucketOf(std::min(ms, kCoarseLimit))];
  ++count_;
  sum_ += ms;
  max_ = std::max(max_, ms);
}

double TimingHistogram::Percentile(double p) const {
  if (count_ == 0) return 0;
  // With 5 values, p = 0.5 gives ceil(2.5) = 3, the third smallest.
  const auto rank = std::clamp<uint64_t>(
      static_cast<uint64_t>(std::ceil(p * static_cast<double>(count_))), 1, count_);
  uint64_t seen = 0;
  for (size_t b = 0; b < counts_.size(); ++b) {
    seen += counts_[b];
    // The small nudge in BucketOf can lift a value into a bucket whose edge lies just above it,
    // hence the cap at the maximum.
    if (seen >= rank) return std::min(LowerEdge(b), max_);
  }
  return max_;
}

TimingSummary TimingHistogram::Summary() const {
  TimingSummary s;
  if (count_ == 0) return s;
  s.mean = sum_ / static_cast<double>(count_);
  s.p50 = Percentile(0.50);
  s.p95 = Percentile(0.95);
  s.p99 = Percentile(0.99);
  s.max = max_;
  return s;
}

}  // namespace dr
