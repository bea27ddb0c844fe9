// Feeds arbitrary text to the record reader. Whatever it accepts must write
// back to a text that reads to the same record and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"

namespace {

enum class Kind : int { kPlain = 0, kOre = 1 };

// The defaulted comparison is exact, floats included. A NaN is not equal to itself, so a reader
// that let one through would fail the round trip.
struct Tile {
  int oreId = 0;
  int life = -1;
  bool hidden = false;
  float crack = 0;
  bool operator==(const Tile&) const = default;
  // Pairs each key in the text with its member. A new member must be listed here too: left out, it
  // would keep its default in both records and the comparison would not notice.
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("oreId", &Tile::oreId), dr::Field("life", &Tile::life),
                         dr::Field("hidden", &Tile::hidden), dr::Field("crack", &Tile::crack));
  }
};

struct Part {
  std::string name;
  double value = 0.5;
  std::vector<std::int64_t> levels;
  bool operator==(const Part&) const = default;
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("name", &Part::name), dr::Field("value", &Part::value),
                         dr::Field("levels", &Part::levels));
  }
};

// Mixes the shapes a record can hold: narrow and 64-bit integers, floating point, text, an enum, a
// nested record, and lists of values, records and lists. Several defaults are not zero, so a field
// left out of the text differs from one read as 0.
struct Save {
  int band = 1;
  std::uint16_t small = 0;
  std::int64_t coin = 0;
  std::uint64_t stamp = 0;
  float life = 100;
  double oil = 50;
  std::string space = "(20.00, 1.00, 0.00)";
  Kind kind = Kind::kPlain;
  Part part;
  std::vector<Tile> list;
  std::vector<Part> parts;
  std::vector<std::string> names;
  std::vector<std::vector<double>> grid;
  // vector<bool> hands out proxies instead of bool references, so it exercises list code that the
  // other vectors do not.
  std::vector<bool> flags;
  bool operator==(const Save&) const = default;
  static constexpr auto Fields() {
    return dr::FieldList(dr::Field("band", &Save::band), dr::Field("small", &Save::small),
                         dr::Field("coin", &Save::coin), dr::Field("stamp", &Save::stamp),
                         dr::Field("life", &Save::life), dr::Field("oil", &Save::oil),
                         dr::Field("space", &Save::space), dr::Field("kind", &Save::kind),
                         dr::Field("part", &Save::part), dr::Field("list", &Save::list),
                         dr::Field("parts", &Save::parts), dr::Field("names", &Save::names),
                         dr::Field("grid", &Save::grid), dr::Field("flags", &Save::flags));
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  return 0;
}

// The input has no terminating zero, so it is passed on with its length. A refused text is a
// normal result; only a broken round trip aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dr::JsonError error;
  auto first = dr::ParseRecord<Save>(text, &error);
  if (!first) return 0;
  const std::string written = dr::ToJson(*first);
  auto second = dr::ParseRecord<Save>(written, &error);
  if (!second) std::abort();               // the writer produced a text the reader refuses
  if (!(*first == *second)) std::abort();  // a value changed on the way
  // Equal records can still print differently: 0.0 == -0.0 holds, for example. Comparing the texts
  // covers that as well.
  if (dr::ToJson(*second) != written) std::abort();
  return 0;
}
