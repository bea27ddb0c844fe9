/*
 * Turns the door slot JSON into a checked list. Load reads the text, parses it through the field
 * lists, then checks the slots in file order and throws at the first unusable value, so a caller
 * gets a complete list or an exception.
 */
#include "economy/doors/DoorSlotAssets.h"

#include <set>

#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"

namespace {
struct DoorSlotFile {
  std::vector<DoorSlotAssets> slots;
  static constexpr auto Fields() { return dr::FieldList(dr::Field("slots", &DoorSlotFile::slots)); }
};
}  // namespace

std::vector<DoorSlotAssets> DoorSlotAssets::Load(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  DoorSlotFile file;
  dr::JsonError error;
  if (!dr::FromJson(*text, file, &error))
    throw dr::ContentError(path, "", error.key, error.message);
  // Valid JSON can still hold an empty list, which the loop below would pass without complaint.
  if (file.slots.empty()) throw dr::ContentError(path, "", "slots", "holds no slot");
  std::set<std::string> keys;
  for (size_t k = 0; k < file.slots.size(); ++k) {
    const DoorSlotAssets& s = file.slots[k];
    // Zero-based, so the third slot is reported as "slots[2]".
    const std::string entry = "slots[" + std::to_string(k) + "]";
    if (s.index.empty()) throw dr::ContentError(path, entry, "index", "is empty");
    // Two slots on one key would share one record: one door, two entries.
    if (!keys.insert(s.index).second)
      throw dr::ContentError(path, entry, "index", "\"" + s.index + "\" is used twice");
    if (s.title.empty()) throw dr::ContentError(path, entry, "title", "is empty");
    // Depths count downwards from 0: -50 passes, 5 is refused.
    if (s.unLockDeep > 0) throw dr::ContentError(path, entry, "unLockDeep", "must be 0 or below");
    if (s.goldCoin < 0) throw dr::ContentError(path, entry, "goldCoin", "must not be negative");
  }
  return file.slots;
}
