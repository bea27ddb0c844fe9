// The tests' own way to the repository: the environment tools/test.sh sets wins, a
// test binary run by hand finds the source tree above itself, and a binary
// that finds neither says which variable to set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

/// Sets (or, with nullopt, unsets) a variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SourcePaths, TheEnvironmentWinsAndRunningByHandFindsTheSameTree) {
  const std::string fromCtest = dr::test::SourceContent();
  ASSERT_TRUE(fs::is_directory(fs::path(fromCtest) / "world")) << fromCtest;
  {
    ScopedEnv set("DEEPRIG_SOURCE_CONTENT", "/elsewhere/content");
    EXPECT_EQ(dr::test::SourceContent(), "/elsewhere/content");
    EXPECT_EQ(dr::test::ContentFile("world/ores.json"), "/elsewhere/content/world/ores.json");
    EXPECT_EQ(dr::test::SourceFile("tests/e2e/a.txt"), "/elsewhere/tests/e2e/a.txt");
  }
  for (std::optional<std::string> missing :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    ScopedEnv unset("DEEPRIG_SOURCE_CONTENT", missing);
    EXPECT_TRUE(fs::equivalent(dr::test::SourceContent(), fromCtest));
  }
}

TEST(SourcePaths, TheBuiltBinaryIsFoundAboveTheTestBinary) {
  const std::string fromCtest = dr::test::GameBinary();
  // The thread-sanitizer build makes only the test binaries it runs.
  if (!fs::exists(fromCtest)) GTEST_SKIP() << "no game binary built at " << fromCtest;
  ScopedEnv unset("DEEPRIG_BINARY", std::nullopt);
  EXPECT_TRUE(fs::equivalent(dr::test::GameBinary(), fromCtest));
}

TEST(SourcePaths, NothingFoundNamesTheVariableToSet) {
  ScopedEnv unset("DEEPRIG_SOURCE_CONTENT", std::nullopt);
  try {
    dr::test::source_paths::FromEnvironment("DEEPRIG_SOURCE_CONTENT", "repository content folder",
                                            [] { return std::string(); });
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("set DEEPRIG_SOURCE_CONTENT"), std::string::npos)
        << e.what();
  }
}

}  // namespace
