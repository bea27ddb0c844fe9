#pragma once
/// One kind of frame timing over a whole run, in memory fixed when it is
/// made: a count per 0.01 ms up to 100 ms and per 1 ms from there to 10 s
/// (longer times count in the last bucket), plus the exact count, sum and
/// largest value. Percentiles are nearest-rank ones over the recorded
/// values, each reported as its bucket's lower edge: exact to 0.01 ms for
/// anything a frame normally takes, to 1 ms beyond 100 ms. Hours of play
/// cost nothing more than the first frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace dr {

struct TimingSummary {
  double mean = 0, p50 = 0, p95 = 0, p99 = 0, max = 0;
  nlohmann::ordered_json ToJson() const;
};

class TimingHistogram {
 public:
  static constexpr double kFineStep = 0.01;
  static constexpr double kFineLimit = 100;
  static constexpr double kCoarseStep = 1;
  static constexpr double kCoarseLimit = 10000;

  TimingHistogram();

  /// Records one value in milliseconds; negative or NaN values count as 0.
  void Add(double ms);
  uint64_t Count() const { return count_; }
  /// All zero when nothing was recorded.
  TimingSummary Summary() const;
  /// The value at nearest rank p (0 < p <= 1), to its bucket's resolution,
  /// never above the largest value recorded.
  double Percentile(double p) const;
  /// The memory the counts take; it never changes after construction.
  size_t Bytes() const { return counts_.capacity() * sizeof(uint32_t); }

 private:
  static size_t BucketOf(double ms);
  static double LowerEdge(size_t bucket);

  std::vector<uint32_t> counts_;
  uint64_t count_ = 0;
  double sum_ = 0;
  double max_ = 0;
};

}  // namespace dr
