// The fault guards: each returns as the silent guard did, and logs one line
// that names the condition, the function, the file and the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Fail.h"
#include "engine/core/Log.h"

namespace dr::test {
namespace {

int guardLine = 0;

void GuardNull(const int* p, int& reached) {
  // Holds the line of the guard for the test to compare, so the guard must stay on the very next
  // line; even a comment between the two would make the number wrong.
  guardLine = __LINE__ + 1;
  DR_FAIL_IF_NULL(p);
  reached = *p;
}

int GuardValue(int n) {
  DR_FAIL_IF_V(n < 0, -1);
  return n * 2;
}

const char* GuardNullValue(const char* p) {
  DR_FAIL_IF_NULL_V(p, "none");
  return p;
}

class FailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console is silenced because these failures are expected; the capture still receives the
    // lines.
    Log::SetConsoleLevel(spdlog::level::off);
    Log::StartCapture();
  }
  void TearDown() override { Log::StopCapture(); }
};

TEST_F(FailTest, AGuardThatHoldsReturnsAndLogsWhereItWas) {
  int reached = 0;
  GuardNull(nullptr, reached);
  EXPECT_EQ(reached, 0) << "the code after the guard must not run";
  const std::vector<std::string> lines = Log::CapturedLines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string tail = "FailTest.cpp:" + std::to_string(guardLine) + "): null: p";
  EXPECT_EQ(lines[0].rfind("GuardNull (", 0), 0u) << lines[0];
  // Without this, the unsigned subtraction below could wrap and substr would throw.
  ASSERT_GE(lines[0].size(), tail.size());
  EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail) << lines[0];
}

TEST_F(FailTest, GuardsThatDoNotHoldLogNothing) {
  int reached = 0;
  const int seven = 7;
  GuardNull(&seven, reached);
  EXPECT_EQ(reached, 7);
  EXPECT_EQ(GuardValue(4), 8);
  EXPECT_STREQ(GuardNullValue("drill"), "drill");
  EXPECT_TRUE(Log::CapturedLines().empty());
}

TEST_F(FailTest, ValueGuardsReturnTheirValue) {
  EXPECT_EQ(GuardValue(-3), -1);
  EXPECT_STREQ(GuardNullValue(nullptr), "none");
  const std::vector<std::string> lines = Log::CapturedLines();
  // Lines come in call order, and the test stops here if one is missing, before it is indexed.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("GuardValue ("), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("): failed: n < 0"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("): null: p"), std::string::npos) << lines[1];
}

TEST(FailMessageTest, ShortensThePathToWhereTheSourcesStart) {
  struct Case {
    const char* file;
    const char* shown;
  };
  // The path is kept from its last src folder on, as the second row with two of them shows; with
  // no src folder only the file name is left.
  const Case cases[] = {
      {"/home/ci/clone/src/vehicle/Drill.cpp", "src/vehicle/Drill.cpp"},
      {"/a/src/b/src/world/Map.cpp", "src/world/Map.cpp"},
      {"/tmp/build/gen/Probe.cpp", "Probe.cpp"},
      {"Probe.cpp", "Probe.cpp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FailMessage("F", c.file, 3, "null: x"), std::string("F (") + c.shown + ":3): null: x")
        << c.file;
}

}  // namespace
}  // namespace dr::test
