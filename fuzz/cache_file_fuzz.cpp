// Feeds arbitrary contents to the cache file reader, sealed with a good
// checksum so the fuzzer reaches the layout behind it. Whatever it accepts
// must write back, with what a run adds, to a file that reads the same.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/CacheFile.h"

namespace {

const std::string& Path() {
  static const std::string path = "/tmp/deeprig-cache-fuzz-" + std::to_string(::getpid());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = "DRCACHE\n" + std::string(reinterpret_cast<const char*>(data), size);
  const uint64_t sum = dr::CacheFile::Hash(file);
  file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file;
  // The stamp the body claims (after the format number), so a well-formed
  // body is read rather than found stale.
  uint64_t stamp = 1;
  if (size >= 12) std::memcpy(&stamp, data + 4, sizeof stamp);
  if (stamp == 0) return 0;

  std::vector<std::string> names;
  {
    dr::CacheFile cache(Path(), stamp);
    names = cache.Names();
    // A name that is another with the suffix added would be overwritten.
    for (const std::string& name : names)
      if (std::find(names.begin(), names.end(), name + "+") != names.end()) return 0;
    for (const std::string& name : names) {
      auto blob = cache.Find(name);
      if (!blob) std::abort();
      cache.Put(name + "+", std::string(*blob) + "!");
    }
    if (!names.empty() && !cache.Save()) std::abort();
  }
  dr::CacheFile again(Path(), stamp);
  if (!names.empty() && again.Loaded() != static_cast<int>(2 * names.size())) std::abort();
  for (const std::string& name : names) {
    auto kept = again.Find(name), added = again.Find(name + "+");
    if (!kept || !added || std::string(*kept) + "!" != *added) std::abort();
  }
  ::unlink(Path().c_str());
  return 0;
}
