// The command line, through the real deeprig binary and through the parser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/AppTestSupport.h"
#include "engine/app/CommandLine.h"
#include "support/SourcePaths.h"

namespace dr {
namespace {

using ::testing::HasSubstr;

// Each run is a process of its own, so the tests see the exit status, stdout and stderr a caller
// would get.
class Binary : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a tree without the built binary reports
    // skips and not failures.
    if (!std::filesystem::exists(test::GameBinary()))
      GTEST_SKIP() << "build the deeprig target first";
  }
  test::ProcessResult Run(const std::vector<std::string>& args) {
    return test::RunProcess(dr::test::GameBinary(), args);
  }
  test::ScratchFolder dir;
};

// Options that parse but name something unusable are a bad command line too:
// status 2 with the message, before anything runs.
TEST_F(Binary, OptionsNamingUnusableFilesExitTwo) {
  const std::string notAFont = dir.Write("font.ttf", "not a font at all");
  const std::string aFile = dir.Write("plain.txt", "a file, not a folder");
  std::filesystem::create_directories(dir / "empty");
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Each path is wrong in its own way: a font file that exists but holds plain text, an empty
  // content folder, a file where the data folder should be, a statistics path whose parent folder
  // is missing, and one that is itself a folder.
  const std::vector<Case> cases = {
      {{"--font", notAFont}, "font"},
      {{"--content", dir / "empty"}, "--content"},
      {{"--data-dir", aFile}, "data folder"},
      {{"--stats", dir / "no/such/folder/stats.json"}, "statistics"},
      {{"--stats", dir.Path()}, "statistics"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--frames", "1", "--size", "320x180"};
    // The default data folder is left out when the case brings its own, so the option is not given
    // twice.
    if (c.args[0] != "--data-dir") args.insert(args.end(), {"--data-dir", dir / "data"});
    args.insert(args.end(), c.args.begin(), c.args.end());
    test::ProcessResult r = Run(args);
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_THAT(r.err, HasSubstr(c.mentions)) << c.args[0];
  }
}

TEST_F(Binary, HelpListsTheOptionsAndExitsZero) {
  test::ProcessResult r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option :
       {"--headless", "--data-dir", "--content", "--font", "--seed", "--frames", "--frame-time",
        "--render-threads", "--pace", "--script", "--stats", "--scene", "--version"})
    EXPECT_THAT(r.out, HasSubstr(option));
}

TEST_F(Binary, VersionPrintsNameAndNumber) {
  test::ProcessResult r = Run({"--version"});
  EXPECT_EQ(r.status, 0);
  // An exact match: a new version number has to be changed here too.
  EXPECT_EQ(r.out, "deeprig 0.1.0\n");
}

TEST_F(Binary, BadOptionsExitTwoWithAMessageNamingThem) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // 18446744073709551616 is 2^64, one more than 64 unsigned bits can hold, and a seed of -1 must
  // not wrap round to a huge value. A plus sign and empty text are refused as seeds too. The last
  // case leaves out the option's value.
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--frames", "-1"}, "--frames"},
      {{"--frames", "many"}, "--frames"},
      {{"--seed", "x"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "12345678901234567890123"}, "--seed"},
      {{"--seed", "+7"}, "--seed"},
      {{"--seed", ""}, "--seed"},
      {{"--frame-time", "0"}, "--frame-time"},
      {{"--render-threads", "0"}, "--render-threads"},
      {{"--pace", "-1"}, "--pace"},
      {{"--pace", "1001"}, "--pace"},
      {{"--size", "1280"}, "--size"},
      {{"--size", "0x720"}, "--size"},
      {{"--content", "/no/such/folder"}, "--content"},
      {{"--script", "/no/such/file.txt"}, "--script"},
      {{"--data-dir"}, "--data-dir"},
  };
  for (const Case& c : cases) {
    // No --headless is added: the refusal alone has to end the process.
    test::ProcessResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_THAT(r.err, HasSubstr(c.mentions)) << c.args[0];
    EXPECT_TRUE(r.out.empty()) << c.args[0];
  }
}

TEST_F(Binary, HeadlessRunOfThreeFramesExitsZeroAndLogsInTheDataFolder) {
  test::ProcessResult r = Run({"--headless", "--frames", "3", "--data-dir", dir.Path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "deeprig.log"));
}

TEST_F(Binary, BadScriptLineStopsWithItsNumber) {
  std::string script = dir.Write("bad.txt", "# warm up\nframes 2\n\nkey hold W\n");
  test::ProcessResult r = Run({"--headless", "--data-dir", dir.Path(), "--script", script});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr("script line 4: key needs down, up or tap, got 'hold'"));
}

TEST(CommandLineParse, ReadsEveryOption) {
  test::ScratchFolder dir;
  std::string script = dir.Write("s.txt", "quit\n");
  // The script and content paths exist, because missing ones are refused, as the bad option cases
  // above show.
  std::vector<std::string> args = {
      "deeprig",          "--headless", "--data-dir", dir.Path(), "--content",
      dir.Path(),         "--seed",     "42",         "--frames", "600",
      "--frame-time",     "0.02",       "--script",   script,     "--stats",
      dir / "stats.json", "--scene",    "Showcase",   "--size",   "640x360",
      "--render-threads", "3",          "--pace",     "30"};
  // argv points into the strings of args, so args must not change or go away before the parse is
  // done.
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());
  CommandLineResult r = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), "0.1.0");
  ASSERT_FALSE(r.exitCode) << r.err;
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, dir.Path());
  EXPECT_EQ(o.contentDir, dir.Path());
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 600);
  EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
  EXPECT_EQ(o.scriptPath, script);
  EXPECT_EQ(o.statsPath, dir / "stats.json");
  EXPECT_EQ(o.sceneName, "Showcase");
  EXPECT_EQ(o.size, (Vector2Int{640, 360}));
  EXPECT_EQ(o.renderThreads, 3);
  EXPECT_EQ(o.pace, 30);
}

TEST(CommandLineParse, DefaultsAreAWindowedRunAt1280x720) {
  const char* argv[] = {"deeprig"};
  CommandLineResult r = CommandLine::Parse(1, argv, "0.1.0");
  ASSERT_FALSE(r.exitCode);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.seed);
  EXPECT_FALSE(r.options.frames);
  EXPECT_DOUBLE_EQ(r.options.frameTime, 1.0 / 60.0);
  EXPECT_EQ(r.options.size, (Vector2Int{1280, 720}));
}

// Numbers on the command line follow the script's rules: finite, inside the
// same limits, and a refusal quotes only a short prefix of what was given.
TEST(CommandLineParse, NumbersAreFiniteAndInsideTheScriptsLimits) {
  // Ten million digits: such a value must be neither accepted nor echoed in full.
  const std::string huge(10'000'000, '7');
  // nan compares false with both limits, so a plain test for too low or too high would let it
  // through. 1e3 is refused as a frame count although it equals 1000: it is not written as a whole
  // number. The thread count is near the largest double, and converting it to an integer before
  // the range check would overflow.
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"--frame-time", "nan"}, "--frame-time: needs seconds in 0.0001 ... 0.333333, got 'nan'"},
      {{"--frame-time", "inf"}, "got 'inf'"},
      {{"--frame-time", "-0.01"}, "got '-0.01'"},
      {{"--frame-time", "0.5"}, "got '0.5'"},
      {{"--frames", "99999999999999999999"},
       "--frames: needs a whole number in 0 ... 1000000000, got '99999999999999999999'"},
      {{"--frames", "1000000001"}, "got '1000000001'"},
      {{"--frames", "1e3"}, "got '1e3'"},
      {{"--render-threads", "1.7976931348623157e308"},
       "needs a thread count in 1 ... 64, got '1.7976931348623157e308'"},
      {{"--frames", huge}, "got '77777777777777777777777777777777…'"},
  };
  for (const auto& [args, message] : refused) {
    std::vector<const char*> argv = {"deeprig"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    CommandLineResult r = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), "0.1.0");
    // Cuts the value for the failure text, which would otherwise print ten million sevens.
    const std::string shown = args[1].substr(0, 40);
    EXPECT_EQ(r.exitCode, CommandLine::kUsageError) << args[0] << " " << shown;
    EXPECT_THAT(r.err, HasSubstr(message)) << shown;
    // Bounds the whole message, so the long value cannot slip in elsewhere in it.
    EXPECT_LT(r.err.size(), 300u) << shown;
  }
  // These limits are inclusive: the highest frame count and the lowest frame time are both
  // accepted.
  const char* edges[] = {"deeprig", "--frames", "1000000000", "--frame-time", "0.0001"};
  CommandLineResult r = CommandLine::Parse(5, edges, "0.1.0");
  ASSERT_FALSE(r.exitCode) << r.err;
  EXPECT_EQ(r.options.frames, 1'000'000'000);
  EXPECT_DOUBLE_EQ(r.options.frameTime, 1e-4);
  // An option CLI11 refuses by itself is quoted short as well.
  const std::string unknown = "--" + huge;
  const char* bogus[] = {"deeprig", unknown.c_str()};
  r = CommandLine::Parse(2, bogus, "0.1.0");
  EXPECT_EQ(r.exitCode, CommandLine::kUsageError);
  EXPECT_LT(r.err.size(), 400u);
}

TEST(CommandLineParse, SizeText) {
  // The whole text has to match: spaces, a sign or a third number give no size, and neither does a
  // zero or a side as large as 99999. Either case of x will do.
  const std::vector<std::pair<std::string, std::optional<Vector2Int>>> cases = {
      {"1280x720", Vector2Int{1280, 720}},
      {"64X48", Vector2Int{64, 48}},
      {"1x1", Vector2Int{1, 1}},
      {"x720", std::nullopt},
      {"1280x", std::nullopt},
      {"0x720", std::nullopt},
      {"-5x5", std::nullopt},
      {"12 x 5", std::nullopt},
      {"99999x5", std::nullopt},
      {"5x5x5", std::nullopt},
      {"", std::nullopt}};
  for (auto& [text, expected] : cases) EXPECT_EQ(CommandLine::ParseSize(text), expected) << text;
}

}  // namespace
}  // namespace dr
