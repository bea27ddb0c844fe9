// Position texts: written with two decimals and a point, read back by
// GameManager::Vector3Parse, whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <ostream>
#include <string>

#include "../engine/io/TempFolder.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/GameManager.h"

namespace dr {
// Failures show coordinates, not bytes.
void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace dr

namespace {

using dr::Vector3;

TEST(Vector3Parse, ReadsTheTextsTheGameWrites) {
  const std::pair<const char*, Vector3> cases[] = {
      {"(20.0, 1.0, 0.0)", {20, 1, 0}},  // the new-game text, one decimal
      {"(20.00, 1.00, 0.00)", {20, 1, 0}},
      {"(-3.25, -120.50, 0.00)", {-3.25f, -120.5f, 0}},
      {"(0.10, 19.49, -0.00)", {0.1f, 19.49f, 0}},
      {" ( 1.5 ,\t2 , 3 ) ", {1.5f, 2, 3}},
      {"1,2,3", {1, 2, 3}},
      {"(+1.5, 2e1, 3)", {1.5f, 20, 3}},
      {"(1, 2, 3, junk)", {1, 2, 3}},  // only the first three parts count
      {"((4)), 5, 6)", {4, 5, 6}},     // every parenthesis goes, wherever it is
  };
  for (auto [text, expected] : cases) EXPECT_EQ(GameManager::Vector3Parse(text), expected) << text;
}

TEST(Vector3Parse, MalformedTextGivesTheOriginAndALogLine) {
  dr::Log::StartCapture();
  const char* cases[] = {"",
                         "()",
                         "(1, 2)",
                         "(a, 2, 3)",
                         "(1,,3)",
                         "(1.5.2, 2, 3)",
                         "(1e99, 0, 0)",
                         "(nan, 0, 0)",
                         "(inf, 0, 0)",
                         "(1, 2, )",
                         "(0x10, 1, 2)",
                         "(+-1, 2, 3)"};
  for (const char* text : cases) {
    EXPECT_EQ(GameManager::Vector3Parse(text), Vector3(0, 0, 0)) << text;
    bool logged = false;
    for (const std::string& line : dr::Log::CapturedLines())
      logged |= line.find("\"" + std::string(text) + "\"") != std::string::npos;
    EXPECT_TRUE(logged) << text;
  }
  dr::Log::StopCapture();
}

TEST(PositionText, WritesTwoDecimalsAndReadsBack) {
  const std::pair<Vector3, const char*> cases[] = {
      {{20, 1, 0}, "(20.00, 1.00, 0.00)"},
      {{-3.25f, -120.5f, 0}, "(-3.25, -120.50, 0.00)"},
      {{19.494f, 0.006f, 1234567.f}, "(19.49, 0.01, 1234567.00)"},
  };
  for (auto [position, text] : cases) EXPECT_EQ(PlayerData::PositionText(position), text);

  // Reading back gives the position rounded to hundredths.
  for (Vector3 v : {Vector3(20.5f, -37.126f, 0), Vector3(0.514f, -1000.999f, 0.3f)}) {
    const Vector3 back = GameManager::Vector3Parse(PlayerData::PositionText(v));
    EXPECT_NEAR(back.x, v.x, 0.005f);
    EXPECT_NEAR(back.y, v.y, 0.005f);
    EXPECT_NEAR(back.z, v.z, 0.005f);
    EXPECT_EQ(PlayerData::PositionText(back), PlayerData::PositionText(v));
  }
}

TEST(PositionText, NotFiniteCoordinatesAreWrittenAsZero) {
  const float nan = std::nanf("");
  EXPECT_EQ(PlayerData::PositionText({nan, INFINITY, -INFINITY}), "(0.00, 0.00, 0.00)");
}

// A C++ locale whose decimal separator is a comma (always available, unlike
// the installed C locales).
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a German locale for C and C++ number text. Uses an
// installed one, or builds de_DE from the system's locale sources into a
// temporary folder; skips when neither is possible.
class CommaLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SetCLocale()) GTEST_SKIP() << "no locale with a decimal comma could be set";
    std::locale::global(std::locale(std::locale("C"), new CommaDecimal));
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    if (builtLocale_) unsetenv("LOCPATH");
  }
  bool SetCLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
      if (std::setlocale(LC_ALL, name)) return true;
    const std::string target = folder_ / "de_DE.UTF-8";
    const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return false;
    setenv("LOCPATH", folder_.Path().c_str(), 1);
    builtLocale_ = true;
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  dr::test::TempFolder folder_;
  bool builtLocale_ = false;
};

TEST_F(CommaLocaleTest, PositionTextsKeepThePoint) {
  // The locale is really in force: plain C formatting now writes a comma.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.2f", 1.5);
  ASSERT_STREQ(buffer, "1,50");
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');

  EXPECT_EQ(PlayerData::PositionText({20, 1, 0}), "(20.00, 1.00, 0.00)");
  EXPECT_EQ(PlayerData::PositionText({-3.25f, 1234.5f, 0}), "(-3.25, 1234.50, 0.00)");
  EXPECT_EQ(GameManager::Vector3Parse("(20.0, 1.0, 0.0)"), Vector3(20, 1, 0));
  const Vector3 v(12.34f, -56.78f, 0.5f);
  EXPECT_EQ(GameManager::Vector3Parse(PlayerData::PositionText(v)), Vector3(12.34f, -56.78f, 0.5f));
}

TEST(GameManagerInstance, RegistersUntilDestroyed) {
  dr::Engine::Get().Reset();
  auto* manager = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(SceneContext::Active().game.Get(), manager);
  dr::Object::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(SceneContext::Active().game.Get(), nullptr);
  dr::Engine::Get().Reset();
}

}  // namespace
