// Feeds arbitrary text to the band file reader. Whatever it accepts is a band
// of 400 cells that writes back to a text reading to the same band.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"
#include "world/MapItemAssets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto band = MapItemAssets::FromText(text, MapItemAssets::kAnyBand, 400, &why);
  if (!band) return 0;
  const std::string written = dr::ToJson(*band);
  auto again = MapItemAssets::FromText(written, band->groupIndex, 400, &why);
  if (!again || dr::ToJson(*again) != written) std::abort();
  return 0;
}
