// Feeds arbitrary text to the loaders of the content catalogues (ores,
// components, shop items, doors, tasks, monsters, structures). The first byte
// picks the catalogue, the rest is the file. A loader either takes the file or
// refuses it with a ContentError, whose message names the file, entry and
// field for the content author; any other exception escapes and is a finding.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/AllCarComp.h"
#include "economy/doors/DoorSlotAssets.h"
#include "economy/items/AllSp.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "monsters/MonsterCatalogue.h"
#include "tasks/Task.h"
#include "world/BuildCatalogue.h"
#include "world/OreData.h"

namespace {

// The loaders read a path, as the game does: the input goes to a file of this
// process's own, rewritten for every input.
std::string inputFolder, inputPath;

void RemoveInput() {
  std::remove(inputPath.c_str());
  rmdir(inputFolder.c_str());
}

// Memory-backed when the system has it: on a disk's file system, rewriting
// the file in place made every close flush it, which took most of an input's
// time.
std::string FolderTemplate() {
  struct stat info {};
  const bool shm =
      stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0;
  return std::string(shm ? "/dev/shm" : "/tmp") + "/deeprig-content-fuzz-XXXXXX";
}

const std::string& InputPath() {
  if (inputPath.empty()) {
    std::string name = FolderTemplate();
    if (!mkdtemp(name.data())) std::abort();
    inputFolder = name;
    inputPath = inputFolder + "/catalogue.json";
    std::atexit(RemoveInput);
  }
  return inputPath;
}

void WriteInput(std::string_view text) {
  // A new file each time rather than the old one cut to nothing, which some
  // file systems flush on close to keep a replaced file's data safe.
  std::remove(InputPath().c_str());
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (!file) std::abort();
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) std::abort();
  std::fclose(file);
}

void Load(uint8_t which, const std::string& path) {
  switch (which % 7) {
    case 0:
      (void)OreData::LoadCatalogue(path);
      break;
    case 1:
      (void)AllCarComp::LoadCatalogue(path);
      break;
    case 2:
      (void)AllSp::LoadCatalogue(path);
      break;
    case 3:
      (void)DoorSlotAssets::Load(path);
      break;
    case 4:
      (void)Task::LoadChain(path);
      break;
    case 5:
      (void)MonsterCatalogue::Load(path);
      break;
    default:
      (void)BuildCatalogue::Load(path);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  WriteInput(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    Load(data[0], InputPath());
  } catch (const dr::ContentError&) {
    // A refusal with a message that says where: what bad content must get.
  }
  return 0;
}
