// The start-up trace: off by default, stages in the order they end, measured
// from the launcher's clock when one is given.
#include "engine/core/StartupTrace.h"

#include <gtest/gtest.h>

#include <time.h>

namespace dr {
namespace {

long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

TEST(StartupTrace, StagesAreTimedFromTheOriginInOrder) {
  StartupTrace::Disable();
  StartupTrace::Mark("ignored");
  EXPECT_TRUE(StartupTrace::Stages().empty()) << "off, nothing is noted";

  const long long launched = NowNs() - 5'000'000;  // the launcher started us 5 ms ago
  StartupTrace::EnableForTest(launched);
  StartupTrace::Mark("one");
  StartupTrace::Mark("two");
  auto stages = StartupTrace::Stages();
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0].first, "one");
  EXPECT_GE(stages[0].second, 5.0);
  EXPECT_GE(stages[1].second, stages[0].second);

  StartupTrace::EnableForTest(0);  // no origin given: the first mark is 0
  StartupTrace::Mark("first");
  EXPECT_EQ(StartupTrace::Stages().at(0).second, 0.0);
  StartupTrace::Disable();
}

}  // namespace
}  // namespace dr
