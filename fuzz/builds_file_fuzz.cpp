// Feeds arbitrary text to the structure file reader, then does with what it
// accepts what the game does: hands out numbers for new structures and finds
// their records. Whatever it accepts writes back to a text that reads to the
// same record, and a new structure never takes a number already in use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "world/BuildData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<BuildData> record = BuildData::FromText(text);
  if (!record) return 0;
  const std::string written = dr::ToJson(*record);
  std::optional<BuildData> again = BuildData::FromText(written);
  if (!again || dr::ToJson(*again) != written) std::abort();

  for (int kind = 0; kind < 3; ++kind) {
    const MasterBuildData* added = record->Add(kind);
    if (!added) break;
    const int id = added->buildId;
    if (record->Find(id) != &record->masterBuilds.back()) std::abort();  // a number in use
  }
  return 0;
}
