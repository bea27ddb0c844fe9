/*
 * Turns structure content into checked records. Load reads the text, parses it into a File and
 * hands each kind to Check, which returns the first problem it meets and names the field at fault.
 * Load raises that problem as a ContentError, so a caller gets either the full set of kinds or an
 * exception. Inside Check the order matters: the grid's size and even width are settled before the
 * passage test and the nest count use the rows.
 */
#include "world/BuildCatalogue.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"
#include "world/BuildPassage.h"

namespace {
// The top-level object of the content, with its one key; it lives only while Load runs.
struct File {
  std::vector<BuildKindData> builds;
  static constexpr auto Fields() { return dr::FieldList(dr::Field("builds", &File::builds)); }
};

std::string CheckNest(const BuildNestData& nest) {
  if (nest.monsters.empty()) return "monsters: a nest needs at least one monster";
  for (const std::string& m : nest.monsters)
    if (m.empty()) return "monsters: a name is empty";
  if (nest.count < 1) return "count: must be at least 1";
  // Written as a negated comparison so that a NaN is refused along with zero and negative times.
  if (!(nest.time > 0)) return "time: must be positive";
  // Equal bounds pass, so the default 0 and 0 is valid. The bounds are checked even for a nest
  // whose waves do not repeat.
  if (nest.shuaxingMinTime < 0 || nest.shuaxingMaxTime < nest.shuaxingMinTime)
    return "shuaxingMaxTime: the pause must run from min up to max";
  return "";
}
}  // namespace

std::string BuildCatalogue::Check(const BuildKindData& kind, std::string* field) {
  // The caller may pass null when it does not need the field name. On success the field is left
  // untouched.
  auto fail = [field](const char* which, std::string why) {
    if (field) *field = which;
    return why;
  };
  if (kind.buildName.empty()) return fail("buildName", "is empty");
  if (std::none_of(std::begin(kLooks), std::end(kLooks),
                   [&](const char* l) { return kind.look == l; }))
    return fail("look", "must be camp, cave, ruins, fortress or hive");
  if (kind.rows.empty() || kind.Height() > kMaxHeight)
    return fail("rows", "a structure has 1 to 10 rows");
  if (kind.Width() < 1 || kind.Width() > kMaxWidth) return fail("rows", "a row has 1 to 40 cells");
  int nests = 0;
  for (size_t r = 0; r < kind.rows.size(); ++r) {
    const std::string& row = kind.rows[r];
    // Width() is the length of row 0, so the first row sets the measure for the rest. BuildPassage
    // indexes each row up to that width and would read past the end of a shorter one.
    if (static_cast<int>(row.size()) != kind.Width())
      return fail("rows", "row " + std::to_string(r) + " is not as wide as the first");
    for (char c : row) {
      // strchr also matches the terminating zero of kCells, so a zero character inside a row needs
      // its own test to be refused.
      if (!std::strchr(kCells, c) || c == 0)
        return fail("rows", std::string("row ") + std::to_string(r) + " has the unknown cell '" +
                                c + "' (use . # = N ^ T)");
      nests += c == 'N';
    }
  }
  if (const std::string why = BuildPassage::Problem(kind.rows); !why.empty())
    return fail("rows", why);
  if (nests != static_cast<int>(kind.nests.size()))
    return fail("nests", std::to_string(nests) + " cells are marked N but " +
                             std::to_string(kind.nests.size()) + " nests are given");
  for (size_t i = 0; i < kind.nests.size(); ++i) {
    const std::string why = CheckNest(kind.nests[i]);
    if (!why.empty()) return fail("nests", "nest " + std::to_string(i) + ": " + why);
  }
  return "";
}

std::vector<BuildKindData> BuildCatalogue::Load(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  File file;
  dr::JsonError error;
  if (!dr::FromJson(*text, file, &error))
    throw dr::ContentError(path, "", error.key, error.message);
  // A kind's number is its position in this list, so a missing or extra entry is refused before
  // the kinds are checked one by one.
  if (file.builds.size() != kKinds)
    throw dr::ContentError(path, "", "builds", "must list the 5 structure kinds, 0 to 4, in order");
  for (size_t k = 0; k < file.builds.size(); ++k) {
    std::string field;
    const std::string why = Check(file.builds[k], &field);
    if (!why.empty())
      throw dr::ContentError(
          path, "builds[" + std::to_string(k) + "] \"" + file.builds[k].buildName + "\"", field,
          why);
  }
  return file.builds;
}
