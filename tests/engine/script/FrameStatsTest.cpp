// Frame statistics in fixed memory: percentiles exact to 0.01 ms against a
// plain sort of the same values, long times in the coarse buckets, and no
// growth however many frames a run records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/script/FrameStats.h"
#include "engine/script/TimingHistogram.h"

namespace {

using dr::TimingHistogram;

double NearestRank(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto k = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(k, 1, v.size()) - 1];
}

TEST(TimingHistogramTest, PercentilesMatchASortOfTheSameValuesToAHundredthOfAMillisecond) {
  std::mt19937 rng(7);
  // Mostly short frames with a tail of slow ones, as a real run has.
  std::lognormal_distribution<double> frame(0.5, 0.6);
  std::vector<double> values;
  TimingHistogram h;
  for (int i = 0; i < 20000; ++i) {
    const double v = frame(rng);
    values.push_back(v);
    h.Add(v);
  }
  for (double p : {0.01, 0.5, 0.95, 0.99, 0.999, 1.0}) {
    const double exact = NearestRank(values, p);
    const double got = h.Percentile(p);
    EXPECT_LE(got, exact + 1e-9) << p;
    EXPECT_GT(got, exact - 0.01) << p;
  }
  const dr::TimingSummary s = h.Summary();
  EXPECT_DOUBLE_EQ(s.max, *std::max_element(values.begin(), values.end()));
  double sum = 0;
  for (double v : values) sum += v;
  EXPECT_NEAR(s.mean, sum / static_cast<double>(values.size()), 1e-9);
}

TEST(TimingHistogramTest, EdgesOfTheBuckets) {
  struct Case {
    double value;
    double reported;
  };
  // clang-format off
  const Case cases[] = {
      {0.07, 0.07},       // 0.0699999... in binary: still its own hundredth
      {1.239, 1.23},
      {99.999, 99.99},
      {100.0, 100.0},     // the first coarse bucket
      {250.7, 250.0},
      {-3.0, 0.0},        // a clock that stepped back counts as nothing
      {NAN, 0.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    TimingHistogram h;
    h.Add(c.value);
    EXPECT_NEAR(h.Percentile(0.5), c.reported, 1e-9) << c.value;
  }
  TimingHistogram h;
  h.Add(25000);  // past the last bucket: still counted, max exact
  EXPECT_EQ(h.Count(), 1u);
  EXPECT_EQ(h.Summary().max, 25000);
  EXPECT_EQ(h.Percentile(1), TimingHistogram::kCoarseLimit - TimingHistogram::kCoarseStep);
  EXPECT_EQ(TimingHistogram().Summary().p99, 0) << "empty";
}

TEST(FrameStatsTest, MemoryStaysFixedOverAnHourOfFrames) {
  dr::FrameStats stats;
  stats.Record(1, 0.5, 2);
  const size_t first = stats.Bytes();
  EXPECT_GT(first, 0u);
  for (int i = 0; i < 60 * 60 * 60; ++i) stats.Record(1 + (i % 700) * 0.01, 0.4, 1.5);
  EXPECT_EQ(stats.Bytes(), first);
  EXPECT_EQ(stats.Frames(), 60u * 60 * 60 + 1);
  const auto j = stats.ToJson();
  EXPECT_EQ(j["frames"], 60 * 60 * 60 + 1);
  EXPECT_NEAR(j["frame_ms"]["max"].get<double>(), 7.99, 1e-9);
  EXPECT_NEAR(j["logic_ms"]["p50"].get<double>(), 4.09, 0.011);
}

TEST(FrameStatsTest, WithoutStatsOnlyFramesAreCounted) {
  dr::FrameStats stats(false);
  for (int i = 0; i < 1000; ++i) stats.Record(3, 1, 4);
  EXPECT_FALSE(stats.KeepsTimings());
  EXPECT_EQ(stats.Bytes(), 0u);
  EXPECT_EQ(stats.Frames(), 1000u);
  EXPECT_EQ(stats.ToJson()["frame_ms"]["p99"], 0);
}

TEST(FrameStatsTest, TheSlowestFramesAndThoseWithTheMostLogicAreNamedByNumber) {
  dr::FrameStats stats;
  // frame, render: frame 3 is the longest but mostly drawing; frame 6 the
  // most logic; frames 2 and 8 tie and keep their order; the rest are small.
  const double frames[][2] = {{1, 0.9}, {4, 1},   {9, 8.5}, {1, 1},   {2, 1},
                              {6, 0.5}, {1.5, 1}, {4, 1},   {3.5, 3}, {0.5, 0.5}};
  for (const auto& f : frames) stats.Record(f[0], f[1], f[0] * 2);
  const auto j = stats.ToJson();
  std::vector<uint64_t> slowest, mostLogic;
  for (const auto& f : j["slowest"]) slowest.push_back(f["frame"]);
  for (const auto& f : j["most_logic"]) mostLogic.push_back(f["frame"]);
  EXPECT_EQ(slowest, (std::vector<uint64_t>{3, 6, 2, 8, 9}));
  EXPECT_EQ(mostLogic, (std::vector<uint64_t>{6, 2, 8, 5, 3}));
  EXPECT_EQ(j["slowest"][0]["frame_ms"], 9);
  EXPECT_EQ(j["slowest"][0]["logic_ms"], 0.5);
  EXPECT_EQ(j["slowest"][0]["render_ms"], 8.5);
  EXPECT_EQ(j["slowest"][0]["cpu_ms"], 18);
  dr::FrameStats two;
  two.Record(1, 0, 1);
  two.Record(2, 0, 1);
  EXPECT_EQ(two.ToJson()["slowest"].size(), 2u) << "no more than were recorded";
  EXPECT_TRUE(dr::FrameStats(false).ToJson()["slowest"].empty());
}

TEST(FrameStatsTest, RenderTimeIsClampedIntoTheFrame) {
  dr::FrameStats stats;
  stats.Record(2, 5, 1);  // a render clock read after the frame's end
  const auto j = stats.ToJson();
  EXPECT_EQ(j["render_ms"]["max"], 2);
  EXPECT_EQ(j["logic_ms"]["max"], 0);
}

}  // namespace
