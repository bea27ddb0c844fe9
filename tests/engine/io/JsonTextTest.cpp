/*
 * Pins the exact output of FormatGeneral15, which rounds a double to 15 significant digits, and of
 * AppendString, which adds a quoted, escaped string and returns false when it had to replace
 * bytes.
 */
#include "engine/io/JsonText.h"

#include <gtest/gtest.h>

#include <limits>

namespace dr::json_text {
namespace {

TEST(JsonText, General15MatchesTheGamesLabels) {
  // Trailing zeros are dropped, and small values switch to an exponent between 0.0001 and 0.00001.
  const std::pair<double, const char*> cases[] = {
      {static_cast<double>(0.1f), "0.100000001490116"},
      {0.1 + 0.2, "0.3"},
      {2.0, "2"},
      {-0.5, "-0.5"},
      {100000.0, "100000"},
      {123456789012345678.0, "1.23456789012346e+17"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {-0.0, "-0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral15(value), text) << text;
  EXPECT_EQ(FormatGeneral15(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(JsonText, StringEscapes) {
  std::string out;
  EXPECT_TRUE(AppendString(out, "a\"b\\c\n\x1f/矿"));
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\n\\u001f/矿\"");
  out.clear();
  EXPECT_FALSE(AppendString(out, "\xf4\x90\x80\x80"));  // past U+10FFFF
  // Each of the four bad bytes becomes its own U+FFFD.
  EXPECT_EQ(out, "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace dr::json_text
