/*
 * Prepares a run from a recording and builds the line that describes a new one. ReadRecording
 * yields the text; once that is parsed into a Script, the other steps each scan its commands for
 * the verb they handle. Steps that report through `error` return false or nullopt with the message
 * set, and the caller should then stop. SessionLine and ApplySession are two ends of one format,
 * so the seed and size fields must change in both together.
 */
#include "engine/app/SessionReplay.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/app/CommandLine.h"
#include "engine/core/NumberArg.h"
#include "engine/core/ReplayHooks.h"
#include "engine/io/CacheFile.h"
#include "engine/io/FileSystem.h"
#include "engine/script/SessionRecorder.h"

namespace dr {
namespace {

namespace fs = std::filesystem;

bool IsLine(const ScriptCommand& c, const char* verb) {
  // The kind is tested along with the name, so a command of another kind that shares the name does
  // not count.
  return c.kind == ScriptCommand::Kind::Replay && c.name == verb;
}

/// A file name of a recording stays inside the data folder.
bool SafeName(const std::string& name) {
  const fs::path p(name);
  if (name.empty() || p.is_absolute()) return false;
  // Compares whole path components, so "a/../b" is refused while "a..b.json" passes.
  for (const fs::path& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

bool SessionReplay::IsRecording(const Script& script) {
  for (const ScriptCommand& c : script.commands)
    if (IsLine(c, "session")) return true;
  return false;
}

bool SessionReplay::ApplySession(const Script& script, AppOptions& options, std::string& error) {
  for (const ScriptCommand& c : script.commands) {
    if (!IsLine(c, "session")) continue;
    for (const std::string& arg : c.args) {
      // "seed=42" splits at 4 into "seed" and "42". Without a = the whole argument is the key and
      // the value is empty, so a bare "seed" ends as a bad seed.
      const size_t eq = arg.find('=');
      const std::string key = arg.substr(0, eq),
                        value = eq == std::string::npos ? "" : arg.substr(eq + 1);
      if (key == "seed") {
        uint64_t seed = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
        // The whole value has to be a number: "42x" leaves `end` short of the text's end, and a
        // number past 64 bits sets ec.
        if (ec != std::errc() || end != value.data() + value.size() || value.empty()) {
          error = "script line " + std::to_string(c.line) + ": bad seed " + NumberArg::Quote(value);
          return false;
        }
        options.seed = seed;
      } else if (key == "size") {
        auto size = CommandLine::ParseSize(value);
        if (!size) {
          // A seed read earlier on the line is already in `options` at this point, so they are not
          // to be used after a false.
          error = "script line " + std::to_string(c.line) + ": bad size " + NumberArg::Quote(value);
          return false;
        }
        options.size = *size;
      }
      // version, build and headless say where the recording came from.
    }
  }
  return true;
}

bool SessionReplay::WriteFiles(const Script& script, const std::string& dataFolder,
                               std::string& error) {
  bool any = false;
  for (const ScriptCommand& c : script.commands) any = any || IsLine(c, "file");
  // Without file lines nothing will be written, so saves already in the folder are no obstacle.
  if (!any) return true;
  std::error_code ec;
  // Looked through before the first write, so a refusal here leaves the folder as it was. A
  // missing JsonData1 sets ec and gives an empty range, which counts as no saves.
  for (const auto& entry : fs::directory_iterator(fs::path(dataFolder) / "JsonData1", ec))
    if (entry.path().extension() == ".json") {
      error =
          "deeprig: the recording brings its own saves; replay it into an empty data folder "
          "(--data-dir) or with --replay-check, not over the saves in " +
          dataFolder;
      return false;
    }
  for (const ScriptCommand& c : script.commands) {
    if (!IsLine(c, "file")) continue;
    // A file line carries its name as the first argument and its content in c.text; at() throws if
    // the name is missing.
    const std::string& name = c.args.at(0);
    if (!SafeName(name)) {
      error = "script line " + std::to_string(c.line) + ": a file outside the data folder " +
              NumberArg::Quote(name);
      return false;
    }
    const std::string path = dataFolder + "/" + name;
    // The name may hold subfolders, as in "JsonData1/a.json", and they must exist before the
    // write.
    FileSystem::CreateDirectories(fs::path(path).parent_path().string());
    if (!FileSystem::WriteTextAtomic(path, c.text)) {
      error = "deeprig: cannot write " + path;
      return false;
    }
  }
  return true;
}

void SessionReplay::Schedule(const Script& script) {
  // Cleared first so that entries of an earlier schedule do not mix with this script's.
  // BeginSchedule runs even when the script has no worker line.
  ReplayHooks::ClearSchedule();
  ReplayHooks::BeginSchedule();
  for (const ScriptCommand& c : script.commands)
    if (IsLine(c, "worker")) ReplayHooks::ScheduleWorker(c.frame, c.number);
}

std::string SessionReplay::SessionLine(const std::string& version, uint64_t seed, Vector2Int size,
                                       bool headless) {
  char build[32];
  // The format pads to 16 hex digits, which with the final zero take 17 of the 32 bytes. The cast
  // keeps the argument right for %llx where uint64_t is unsigned long.
  std::snprintf(build, sizeof build, "%016llx",
                static_cast<unsigned long long>(CacheFile::ProgramStamp()));
  return "session version=" + version + " build=" + build + " seed=" + std::to_string(seed) +
         " size=" + std::to_string(size.x) + "x" + std::to_string(size.y) +
         " headless=" + (headless ? "1" : "0");
}

std::optional<std::string> SessionReplay::ReadRecording(const std::string& path,
                                                        std::string& error) {
  if (FileSystem::IsDirectory(path)) {
    bool gap = false;
    std::string text = SessionRecorder::JoinRing(path, &gap);
    // A replay has to begin at the session's start, so a ring that has lost its beginning is an
    // error and not a shorter replay.
    if (gap) {
      error = "deeprig: " + path +
              " kept only the last minutes of a longer session; "
              "it cannot be played from its start";
      return std::nullopt;
    }
    // An empty join counts as a failure too, so a nullopt from here comes with a message.
    if (text.empty()) error = "deeprig: no recording in " + path;
    if (text.empty()) return std::nullopt;
    return text;
  }
  auto text = FileSystem::ReadText(path);
  if (!text) error = "deeprig: cannot read the recording " + path;
  return text;
}

std::string SessionReplay::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "deeprig-replay-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates the folder, so the string must be writable
  // and afterwards holds the real path. An empty result means failure. Removing the folder is left
  // to the caller.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace dr
