/*
 * Checks that structs survive the trip to JSON text and back, guided by the field list each struct
 * supplies. Band, which nests Owner and Cell, carries the larger part of the tests: ToJson writes
 * it, FromJson reads over an existing record, and ParseRecord and ParseRecordOrThrow return a new
 * one. FullBand supplies values that are hard to store, while a default Band shows what absent
 * keys leave behind. Failures are compared by the key path and message in JsonError. Tests that
 * expect a warning capture the log around the write and stop the capture before checking it.
 */
#include "engine/io/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/Log.h"

namespace dr {
namespace {

using ::testing::HasSubstr;

// Stored as its number, so kBody is written as 1 and the name of a value is refused on reading.
// The gap before 4 shows that the number itself is kept, not the position in the list.
enum class Slot { kHead = 0, kBody = 1, kFlight = 4 };

// The defaults of life and crack differ from zero, so a key that was absent can be told from a
// member that was merely zeroed.
struct Cell {
  int oreId = 0;
  int life = -1;
  bool hidden = false;
  float crack = 0.5f;
  bool operator==(const Cell&) const = default;
  static constexpr auto Fields() {
    return FieldList(Field("oreId", &Cell::oreId), Field("life", &Cell::life),
                     Field("hidden", &Cell::hidden), Field("crack", &Cell::crack));
  }
};

struct Owner {
  std::string name = "矿车";
  double coin = 100;
  bool operator==(const Owner&) const = default;
  static constexpr auto Fields() {
    return FieldList(Field("name", &Owner::name), Field("coin", &Owner::coin));
  }
};

// Holds one member for each kind of value the tests store, from integers of several widths to
// lists of lists. Equality also compares sprite, which is not in the field list, so a test that
// sets it must clear it in the expected record.
struct Band {
  int band = 1;
  std::int64_t stamp = 7;
  std::uint32_t seed = 3;
  float speed = 1.5f;
  double depth = -2.25;
  std::string title;
  Slot slot = Slot::kBody;
  Owner owner;
  std::vector<Cell> list;
  // Not empty by default, so reading "rows":[] has to clear the list; FullBand relies on this in
  // the round trip.
  std::vector<int> rows = {1, 2};
  std::vector<std::string> tags;
  std::vector<std::vector<float>> grid;
  const void* sprite = nullptr;  // a run-time reference: not stored
  bool operator==(const Band&) const = default;
  static constexpr auto Fields() {
    return FieldList(
        Field("band", &Band::band), Field("stamp", &Band::stamp), Field("seed", &Band::seed),
        Field("speed", &Band::speed), Field("depth", &Band::depth), Field("title", &Band::title),
        Field("slot", &Band::slot), Field("owner", &Band::owner), Field("list", &Band::list),
        Field("rows", &Band::rows), Field("tags", &Band::tags), Field("grid", &Band::grid));
  }
};

// A record the test cannot edit, described from outside.
struct Door {
  int id = 0;
  std::string space = "(20.00, 1.00, 0.00)";
};

// Lists its fields in the reverse of their declaration. This compiles like any other list, so only
// FieldsInDeclarationOrder tells it apart.
struct Scrambled {
  int first = 0;
  int second = 0;
  static constexpr auto Fields() {
    return FieldList(Field("second", &Scrambled::second), Field("first", &Scrambled::first));
  }
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, which the unnamed one
// does not; that is why the unnamed namespace is closed here and opened again below. It must also
// come before the first use of Door as a record.
template <>
struct RecordFields<Door> {
  static constexpr auto Get() {
    return FieldList(Field("id", &Door::id), Field("space", &Door::space));
  }
};

namespace {

Band FullBand() {
  Band b;
  b.band = -42;
  b.stamp = std::numeric_limits<std::int64_t>::min();
  // Above the largest signed 32-bit value, 2147483647, but within the unsigned range, so a trip
  // through int would spoil it.
  b.seed = 4000000000u;
  b.speed = 0.1f;
  b.depth = 0.1 + 0.2;  // 0.30000000000000004: 15 digits would lose it
  // The space after \x01 matters: a hex escape takes as many hex digits as follow, so the "e" of
  // "end" would otherwise become part of it.
  b.title = "第 3 层 \"quoted\" \\ tab\t nl\n \x01 end";
  b.slot = Slot::kFlight;
  b.owner = Owner{"", -1e300};
  // Equality treats -0.0f and 0.0f as the same, so the sign is settled by the bit comparison in
  // FloatsAndDoublesReadBackExactly, not by comparing Bands.
  b.list = {Cell{3, 12, true, 0.3f}, Cell{-1000, 0, false, -0.0f}, Cell{}};
  b.rows = {};
  b.tags = {"a", "", "矿"};
  b.grid = {{1.0f, FLT_MIN}, {}, {FLT_MAX, -FLT_TRUE_MIN}};
  return b;
}

TEST(JsonRecord, RoundTripKeepsEveryStoredField) {
  Band original = FullBand();
  // Points at something so that the result can show the pointer was neither written nor read.
  original.sprite = &original;
  std::string text = ToJson(original);
  auto read = ParseRecord<Band>(text);
  JsonError error;
  // The message is evaluated only when the assertion fails; it then parses the text a second time,
  // through FromJson, to get the reason that ParseRecord was not asked for.
  ASSERT_TRUE(read.has_value()) << text << "\n"
                                << (FromJson(text, original, &error), error.ToString());
  Band expected = original;
  expected.sprite = nullptr;  // never stored
  EXPECT_EQ(*read, expected);
  EXPECT_EQ(ToJson(*read), text);
}

TEST(JsonRecord, WritesCompactTextWithKeysInDeclarationOrder) {
  Band b;
  b.list = {Cell{2, 5, true, 0.25f}};
  // Whole numbers carry no fraction even when the member is a double, as with coin, and empty
  // strings and lists are written out, not left out.
  EXPECT_EQ(ToJson(b),
            "{\"band\":1,\"stamp\":7,\"seed\":3,\"speed\":1.5,\"depth\":-2.25,\"title\":\"\","
            "\"slot\":1,\"owner\":{\"name\":\"矿车\",\"coin\":100},"
            "\"list\":[{\"oreId\":2,\"life\":5,\"hidden\":true,\"crack\":0.25}],"
            "\"rows\":[1,2],\"tags\":[],\"grid\":[]}");
  EXPECT_EQ(ToJson(Door{5, "(1.50, -2.00, 0.00)"}), "{\"id\":5,\"space\":\"(1.50, -2.00, 0.00)\"}");
}

TEST(JsonRecord, FieldOrderCheckSpotsAListOutOfDeclarationOrder) {
  EXPECT_TRUE(FieldsInDeclarationOrder<Band>());
  EXPECT_TRUE(FieldsInDeclarationOrder<Cell>());
  EXPECT_FALSE(FieldsInDeclarationOrder<Scrambled>());
}

TEST(JsonRecord, MissingKeysKeepConstructorDefaults) {
  auto read = ParseRecord<Band>("{\"band\":9,\"list\":[{\"life\":4}],\"owner\":{\"coin\":1}}");
  ASSERT_TRUE(read.has_value());
  Band expected;
  expected.band = 9;
  // The same rule holds inside a list: the element names only life, so oreId, hidden and crack
  // come from Cell's own defaults.
  expected.list = {Cell{0, 4, false, 0.5f}};
  expected.owner.coin = 1;
  EXPECT_EQ(*read, expected);
  const Band defaults;
  EXPECT_EQ(ParseRecord<Band>("{}"), defaults);
}

TEST(JsonRecord, UnknownKeysAreIgnored) {
  // Unknown keys are passed over at the top level, in a list element and in a nested record.
  // "sprite" is a member of Band but not in its field list, so it counts as unknown too and its
  // 123 is not looked at.
  auto read = ParseRecord<Band>(
      "{\"future\":{\"deep\":[[[{\"x\":null}]]]},\"band\":2,\"list\":[{\"oreId\":1,\"extra\":\"?\"}"
      "],"
      "\"owner\":{\"pet\":true},\"sprite\":123}");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->band, 2);
  ASSERT_EQ(read->list.size(), 1u);
  EXPECT_EQ(read->list[0], (Cell{1, -1, false, 0.5f}));
  EXPECT_EQ(read->owner, Owner{});
  EXPECT_EQ(read->sprite, nullptr);
}

TEST(JsonRecord, OverlayReplacesPresentKeysAndWholeLists) {
  Band b = FullBand();
  ASSERT_TRUE(FromJson("{\"band\":5,\"list\":[{\"oreId\":8}],\"rows\":[]}", b));
  Band expected = FullBand();
  expected.band = 5;
  // The old first cell {3, 12, true, 0.3f} is not a base for the new one: only oreId is given, so
  // life is -1 again and not 12.
  expected.list = {Cell{8, -1, false, 0.5f}};  // list elements start from their defaults
  expected.rows = {};
  EXPECT_EQ(b, expected);
}

// The key is the path to the bad value: names joined by dots, list positions in brackets counted
// from 0, and empty when the whole text has the wrong type.
struct BadCase {
  const char* text;
  const char* key;
  const char* message;
};

TEST(JsonRecord, TypeMismatchNamesTheKeyAndLeavesTheRecordAlone) {
  // The range cases lie just or far outside their types: 3000000000 does not fit an int,
  // 18446744073709551615 is one below 2 to the 64th and too big for int64, and 1e39 exceeds the
  // largest float, about 3.4e38. 1e30 is a whole number, so it is reported as out of range and not
  // as a fraction.
  const BadCase cases[] = {
      {"{\"band\":\"1\"}", "band", "expected an integer, found string"},
      {"{\"band\":1.5}", "band", "expected an integer, found a fraction"},
      {"{\"band\":3000000000}", "band", "integer out of range"},
      {"{\"band\":1e30}", "band", "integer out of range"},
      {"{\"seed\":-1}", "seed", "integer out of range"},
      {"{\"stamp\":18446744073709551615}", "stamp", "integer out of range"},
      {"{\"slot\":\"head\"}", "slot", "expected an integer, found string"},
      {"{\"speed\":1e39}", "speed", "number out of range for a float"},
      {"{\"depth\":true}", "depth", "expected a number, found boolean"},
      {"{\"title\":5}", "title", "expected a string, found number"},
      {"{\"title\":null}", "title", "expected a string, found null"},
      {"{\"owner\":[]}", "owner", "expected an object, found array"},
      {"{\"owner\":{\"name\":{}}}", "owner.name", "expected a string, found object"},
      {"{\"list\":{}}", "list", "expected an array, found object"},
      {"{\"list\":[{},{},{},{\"life\":\"x\"}]}", "list[3].life",
       "expected an integer, found string"},
      {"{\"list\":[{},1]}", "list[1]", "expected an object, found number"},
      {"{\"list\":[{\"hidden\":1}]}", "list[0].hidden", "expected true or false, found number"},
      {"{\"grid\":[[1],[2,\"3\"]]}", "grid[1][1]", "expected a number, found string"},
      {"[1,2]", "", "expected an object, found array"},
      {"\"text\"", "", "expected an object, found string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Band b = FullBand();
    JsonError error;
    EXPECT_FALSE(FromJson(c.text, b, &error));
    EXPECT_EQ(error.key, c.key);
    EXPECT_EQ(error.message, c.message);
    // Holds even when good values come before the bad one: in the list[3].life case three elements
    // are fine, yet the old list is still in place.
    EXPECT_EQ(b, FullBand());
  }
}

TEST(JsonRecord, TextThatIsNoJsonIsReportedNotThrown) {
  using namespace std::string_literals;
  // The s suffix keeps the length of each literal, NUL bytes included. Without it the text ending
  // in \0 would shrink from 11 characters to the 10 of a valid record. 1e999 is beyond a double,
  // so it fails as bad JSON, unlike 1e39, which fails only at a float field.
  for (const std::string& text :
       {""s, "{"s, "{\"band\":1,}"s, "{\"band\":01}"s, "nul"s, "{\"depth\":1e999}"s,
        "{\"a\":\"\xff\"}"s, "{} trailing"s,
        // The parser stops at a NUL: what follows must not pass unread.
        "{\"band\":1}\0garbage"s, "{\"band\":1}\0"s, "{\"name\":\"a\0b\"}"s}) {
    SCOPED_TRACE(text);
    JsonError error;
    Band b;
    EXPECT_FALSE(FromJson(text, b, &error));
    EXPECT_EQ(error.key, "");
    EXPECT_THAT(error.message, HasSubstr("not valid JSON"));
  }
}

TEST(JsonRecord, HostileInputFailsCleanly) {
  // None of these brackets is closed, so the text is both far too deep and incomplete; only the
  // refusal is checked.
  std::string deep(200000, '[');
  EXPECT_FALSE(ParseRecord<Band>(deep).has_value());
  // Nesting and the count of values are bounded before parsing: a text of
  // many tiny values would take tens of times its size in memory once parsed.
  std::string nested = "{\"x\":" + std::string(60, '[') + std::string(60, ']') + "}";
  // Sixty brackets inside the object are accepted, while the hundred used further down are
  // refused.
  EXPECT_TRUE(ParseRecord<Band>(nested).has_value());
  JsonError error;
  // Well-formed this time, so depth is the only ground for refusing it.
  std::string deepValid = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(ParseRecord<Band>(deepValid, &error).has_value());
  EXPECT_THAT(error.message, HasSubstr("nested deeper"));
  std::string many = "{\"x\":[0";
  for (int i = 0; i < 300000; ++i) many += ",0";
  // The list holds 300001 values: the first 0 and the 300000 added by the loop.
  EXPECT_FALSE(ParseRecord<Band>(many + "]}", &error).has_value());
  EXPECT_THAT(error.message, HasSubstr("values"));
  // Brackets and commas inside strings are text, not structure.
  std::string quoted = "{\"x\":\"" + std::string(300000, ',') + std::string(100, '[') + "\\\"\"}";
  // Read as structure, either the 300000 commas or the 100 brackets would be too many. The escaped
  // quote near the end must not close the string early.
  EXPECT_TRUE(ParseRecord<Band>(quoted).has_value());
  // An escape ends with the byte after its backslash, a letter as much as a
  // quote: the string closes and the brackets after it are structure again.
  std::string afterEscapes =
      "{\"s\":\"a\\nb\",\"x\":" + std::string(100, '[') + std::string(100, ']') + "}";
  EXPECT_FALSE(ParseRecord<Band>(afterEscapes, &error).has_value());
  EXPECT_THAT(error.message, HasSubstr("nested deeper"));
  // One value may not be longer than 1 MiB: reading it costs four times its
  // size. Spaces around values are no part of them (a padded file is read).
  const std::string mib(1 << 20, 'a');
  const std::string spaces(3 << 20, ' ');
  // The string holds exactly 1 MiB of letters and passes, although the spaces make the whole text
  // more than six times as long.
  EXPECT_TRUE(
      ParseRecord<Band>("{\"x\":\"" + mib + "\"," + spaces + "\"y\":" + spaces + "1}").has_value());
  // Each holds a value just over the limit: one letter too many, the same without a closing quote,
  // one with an escape, and bare tokens with and without spaces around them. The unclosed string
  // and the bare tokens are not valid JSON either, but the length is what gets reported.
  for (const std::string& longer :
       {"{\"x\":\"" + mib + "a\"}", "{\"x\":\"" + mib + "a", "{\"x\":\"a\\n" + mib + "\"}",
        "{\"x\":1" + mib + "}", "{\"x\":" + spaces + "1" + mib + spaces + "}"}) {
    EXPECT_FALSE(ParseRecord<Band>(longer, &error).has_value()) << longer.size();
    EXPECT_THAT(error.message, HasSubstr("value longer"));
  }
  // Far shorter than the limit on one value, so it is the size of the number that makes this fail.
  std::string bigNumber = "{\"band\":" + std::string(5000, '9') + "}";
  EXPECT_FALSE(ParseRecord<Band>(bigNumber).has_value());
  EXPECT_TRUE(ParseRecord<Band>("\xEF\xBB\xBF{\"band\":3}").has_value());  // a byte-order mark
}

TEST(JsonRecord, ThrowingFormCarriesTheKey) {
  try {
    ParseRecordOrThrow<Band>("{\"list\":[{\"crack\":\"no\"}]}");
    FAIL() << "no exception";
  } catch (const RecordError& e) {
    EXPECT_EQ(e.Error().key, "list[0].crack");
    // The exception's text is the key, a colon and a space, then the message.
    EXPECT_STREQ(e.what(), "list[0].crack: expected a number, found string");
  }
  EXPECT_EQ(ParseRecordOrThrow<Door>("{\"id\":4}").id, 4);
}

// Every finite float and double must come back bit for bit.
TEST(JsonRecord, FloatsAndDoublesReadBackExactly) {
  struct Numbers {
    float f = 0;
    double d = 0;
    static constexpr auto Fields() {
      return FieldList(Field("f", &Numbers::f), Field("d", &Numbers::d));
    }
  };
  // Signed zeros, the extremes of both types and values that need rounding: 16777217 is 2 to the
  // 24th plus 1, which a float holds as 16777216, and 9007199254740993 is 2 to the 53rd plus 1,
  // which a double holds as 9007199254740992.
  std::vector<Numbers> samples = {{0.1f, 0.1},
                                  {-0.0f, -0.0},
                                  {FLT_MAX, DBL_MAX},
                                  {FLT_MIN, DBL_MIN},
                                  {FLT_TRUE_MIN, DBL_TRUE_MIN},
                                  {16777217.0f, 9007199254740993.0},
                                  {1e-7f, 0.1f},
                                  {3.4028234e38f, 1.0 / 3},
                                  {7.038531e-26f, -7.038531e-26}};
  // A fixed seed gives the same samples on each run, so a failure can be repeated.
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 20000; ++i) {
    // Random bits, not random numbers in a range, reach very small and very large exponents as
    // readily as ordinary ones.
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    double d = std::bit_cast<double>(random());
    // NaN and infinity are written as null and cannot come back, so a pair is kept only when both
    // halves are finite.
    if (std::isfinite(f) && std::isfinite(d)) samples.push_back({f, d});
  }
  for (const auto& n : samples) {
    std::string text = ToJson(n);
    auto back = ParseRecord<Numbers>(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Compared as bits because == would accept 0.0 in place of -0.0.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->f), std::bit_cast<std::uint32_t>(n.f)) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back->d), std::bit_cast<std::uint64_t>(n.d)) << text;
  }
}

TEST(JsonRecord, NumbersUseShortestText) {
  struct Numbers {
    float f = 0;
    double d = 0;
    static constexpr auto Fields() {
      return FieldList(Field("f", &Numbers::f), Field("d", &Numbers::d));
    }
  };
  EXPECT_EQ(ToJson(Numbers{0.1f, 0.1}), "{\"f\":0.1,\"d\":0.1}");
  // Widening 0.1f to a double gives a different number from 0.1, so the double needs 17 digits
  // where the float needs one.
  EXPECT_EQ(ToJson(Numbers{0.1f, 0.1f}), "{\"f\":0.1,\"d\":0.10000000149011612}");
  EXPECT_EQ(ToJson(Numbers{-3, 1e21}), "{\"f\":-3,\"d\":1e+21}");
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsNullAndReadAsDefault) {
  Log::StartCapture();
  Band b;
  b.speed = std::numeric_limits<float>::quiet_NaN();
  b.depth = -std::numeric_limits<double>::infinity();
  std::string text = ToJson(b);
  Log::StopCapture();
  EXPECT_THAT(text, HasSubstr("\"speed\":null,\"depth\":null"));
  EXPECT_TRUE(Log::Captured("record field speed is not a finite number; written as null"));
  auto read = ParseRecord<Band>(text);
  ASSERT_TRUE(read.has_value());
  const Band defaults;
  // A null stands for "not given" in a number field, so speed is 1.5 again and depth -2.25; a null
  // in a string field such as title is an error instead.
  EXPECT_EQ(read->speed, defaults.speed);
  EXPECT_EQ(read->depth, defaults.depth);
}

TEST(JsonRecord, StringsKeepTextAndMendBrokenUtf8) {
  Band b;
  // The NUL is added as a single character because a plain literal would end at it when turned
  // into a string.
  b.title = std::string("nul") + '\0' + "byte 背包已满！ \x7f";
  auto read = ParseRecord<Band>(ToJson(b));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->title, b.title);

  // Truncated, overlong and surrogate sequences would make the whole file
  // unreadable; they become U+FFFD and the rest survives.
  Log::StartCapture();
  // In order: a three-byte sequence cut short by a space, an overlong form of "/", and the
  // surrogate U+D800 encoded as if it were a character.
  b.title = "ok\xe8\x83 \xc0\xaf \xed\xa0\x80 end";
  std::string text = ToJson(b);
  Log::StopCapture();
  EXPECT_TRUE(
      Log::Captured("record field title holds bytes that are not UTF-8; written as U+FFFD"));
  read = ParseRecord<Band>(text);
  ASSERT_TRUE(read.has_value()) << text;
  EXPECT_EQ(read->title.substr(0, 2), "ok");
  // These three bytes are U+FFFD in UTF-8. The test asks only that one is there, not how many
  // replace each broken sequence.
  EXPECT_THAT(read->title, HasSubstr("\xEF\xBF\xBD"));
  EXPECT_THAT(read->title, HasSubstr(" end"));
}

}  // namespace
}  // namespace dr
