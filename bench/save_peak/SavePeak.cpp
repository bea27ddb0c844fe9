// Peak memory of reading the largest save files the game accepts: player
// records at the readers' bounds (64 levels of nesting, 250,000 values, the
// 64 MiB read limit), big band files and a big structure file. Each file is
// read in a fresh process through the game's own readers; the figure is that
// process's resident-set high-water mark (getrusage) above what it held before
// the read, set against the file's size.
//
//   deeprig_save_peak            writes the files into a scratch folder, reads
//                                each in a child and prints a table
//   deeprig_save_peak --read KIND DATA_FOLDER   (the child: KIND is record,
//                                band or builds)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/JsonUtil.h"
#include "data/PlayerRecordFile.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "world/BuildData.h"
#include "world/MapItemAssets.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr std::size_t kReadLimit = 64u << 20;  // the read limit of a save file
constexpr std::size_t kMaxValues = 250'000;    // the readers' value bound
constexpr int kMaxDepth = 64;                  // its nesting bound
constexpr std::size_t kMaxValue = 1u << 20;    // and the longest value

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

// The child: reads one file the way the game does and prints its figures.
int Read(const std::string& kind, const std::string& folder) {
  dr::Log::SetConsoleLevel(spdlog::level::off);
  dr::FileSystem::SetDataFolder(folder);
  JsonUtil::instance().Init();
  const double before = PeakMiB();
  const char* outcome = "read";
  try {
    if (kind == "record") {
      PlayerRecordLoad loaded = PlayerRecordFile::Peek("Player_data");
      if (!loaded.record) outcome = "refused";
    } else if (kind == "band") {
      (void)JsonUtil::instance().Load<MapItemAssets>(MapItemAssets::SaveName(3));
    } else {
      (void)JsonUtil::instance().Load<BuildData>("Map_Builds");
    }
  } catch (const std::exception&) {
    outcome = "refused";
  }
  std::printf("%.2f %.2f %s\n", before, PeakMiB(), outcome);
  return 0;
}

struct Case {
  std::string name;
  const char* kind;  ///< record, band or builds
  std::string file;  ///< the save file's name in the save folder
  std::function<std::string()> text;
};

// Values nested `depth` deep: [[[ ... v,v,v ... ]]] holding `count` values.
std::string Nested(int depth, std::size_t count, const std::string& value) {
  std::string s;
  s.reserve(count * (value.size() + 1) + 2 * static_cast<std::size_t>(depth));
  s.append(static_cast<std::size_t>(depth), '[');
  for (std::size_t i = 0; i < count; ++i) {
    if (i) s += ',';
    s += value;
  }
  s.append(static_cast<std::size_t>(depth), ']');
  return s;
}

// A record holding `count` copies of `value` nested as deep as the reader
// allows (an object value is a level itself), under an extra key the reader
// parses and then ignores.
std::string RecordWith(std::size_t count, const std::string& value) {
  return R"j({"version":2,"space":"(20.50, -10.00, 0.00)","extra":)j" +
         Nested(kMaxDepth - 1 - (value[0] == '{'), count, value) + "}";
}

// A string of about `bytes` bytes: a quoted run of letters.
std::string Text(std::size_t bytes) { return '"' + std::string(bytes, 'a') + '"'; }

std::string Band(std::size_t padding) {
  std::string cells;
  for (int k = 0; k < 400; ++k)
    cells += std::string(k ? "," : "") +
             R"j({"oreId":1,"angle":0,"blocType":0,"life":100,"maxLife":100})j";
  return R"j({"groupIndex":3,"name":"","tileItems":[)j" + cells + "]" + std::string(padding, ' ') +
         "}";
}

std::vector<Case> Cases() {
  const std::size_t values = kMaxValues - 100;  // what the record's own keys leave
  std::vector<Case> cases;
  cases.push_back({"record: 250k zeros nested 64 deep", "record", "Player_data",
                   [=] { return RecordWith(values, "0"); }});
  cases.push_back({"record: 250k empty objects nested", "record", "Player_data",
                   [=] { return RecordWith(values / 2 - 100, "{}"); }});
  for (std::size_t mib : {8, 32, 63})
    cases.push_back({"record: 250k strings nested, " + std::to_string(mib) + " MiB", "record",
                     "Player_data", [=] {
                       // Strings long enough that 250k of them fill `mib` MiB.
                       return RecordWith(values, Text((mib << 20) / values - 3));
                     }});
  cases.push_back({"record: 63 texts of 1 MiB nested", "record", "Player_data",
                   [] { return RecordWith(63, Text(kMaxValue - 2)); }});
  cases.push_back({"record: a 63 MiB text (refused)", "record", "Player_data",
                   [] { return R"j({"version":2,"space":)j" + Text(63u << 20) + "}"; }});
  cases.push_back({"record: 250k zeros, padded", "record", "Player_data", [=] {
                     std::string s = RecordWith(values, "0");
                     s.insert(s.size() - 1, (63u << 20) - s.size(), ' ');
                     return s;
                   }});
  for (std::size_t mib : {1, 20, 63})
    cases.push_back({"band: 400 cells padded, " + std::to_string(mib) + " MiB", "band",
                     MapItemAssets::SaveName(3),
                     [=] { return Band((mib << 20) - Band(0).size()); }});
  cases.push_back({"band: a 63 MiB name (refused)", "band", MapItemAssets::SaveName(3), [] {
                     return R"j({"groupIndex":3,"name":)j" + Text(63u << 20) +
                            R"j(,"tileItems":[]})j";
                   }});
  cases.push_back({"structures: 250k nest flags", "builds", "Map_Builds", [=] {
                     std::string masters = Nested(1, values - 8, "true");
                     return R"j({"idIndex":1,"masterBuilds":[{"buildId":1,"buildIndex":0,)j"
                            R"j("isInit":true,"masters":)j" +
                            masters + "}]}";
                   }});
  return cases;
}

int Drive(const char* self) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("deeprig-save-peak-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  dr::Log::SetConsoleLevel(spdlog::level::off);
  dr::FileSystem::SetDataFolder(folder.string());
  JsonUtil::instance().Init();
  std::filesystem::create_directories(JsonUtil::instance().persistentDataPath);
  std::printf("%-40s %9s %9s %9s %8s  %s\n", "file", "size MiB", "base MiB", "peak MiB", "extra/sz",
              "outcome");
  double worstSlack = 0;  // the most that peak - base exceeds 4 x size by
  int status = 0;
  for (const Case& c : Cases()) {
    const std::string path = JsonUtil::instance().JsonPath(c.file);
    std::size_t bytes = 0;
    {
      const std::string text = c.text();
      bytes = text.size();
      if (bytes > kReadLimit) {
        std::fprintf(stderr, "%s is over the read limit\n", c.name.c_str());
        return 1;
      }
      std::ofstream(path, std::ios::binary) << text;
    }
    std::string command =
        std::string("'") + self + "' --read " + c.kind + " '" + folder.string() + "'";
    FILE* child = popen(command.c_str(), "r");
    double base = 0, peak = 0;
    char outcome[32] = "?";
    if (!child || std::fscanf(child, "%lf %lf %31s", &base, &peak, outcome) != 3) status = 1;
    if (child && pclose(child) != 0) status = 1;
    std::filesystem::remove(path);
    const double size = static_cast<double>(bytes) / kMiB;
    const double extra = peak - base;
    worstSlack = std::max(worstSlack, extra - 4 * size);
    std::printf("%-40s %9.2f %9.2f %9.2f %8.2f  %s\n", c.name.c_str(), size, base, peak,
                size > 0 ? extra / size : 0, outcome);
  }
  std::filesystem::remove_all(folder);
  std::printf("peak above the start <= 4 x size + %.1f MiB for every file\n", worstSlack);
  if (status != 0) std::printf("a reading process failed\n");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--read") return Read(argv[2], argv[3]);
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--read record|band|builds DATA_FOLDER]\n", argv[0]);
    return 2;
  }
  // popen starts a shell, for which /proc/self/exe is the shell: the path first.
  return Drive(std::filesystem::read_symlink("/proc/self/exe").c_str());
}
