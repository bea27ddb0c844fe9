#pragma once
// Helpers for tests that run the game: a scratch folder, the real deeprig
// binary as a child process, and an in-process run of the application.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "support/SourcePaths.h"

namespace dr::test {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "deeprig-app-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    path_ = made ? made : "/nonexistent-deeprig-temp";
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  /// Writes `text` to the file `name` in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(*this / name, std::ios::binary) << text;
    return *this / name;
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct ProcessResult {
  int status = -1;  ///< exit status, or -1 if it did not exit normally
  std::string out, err;
};

/// Runs `program` with `args`, capturing stdout and stderr into files.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args) {
  ScratchFolder io;
  std::string outPath = io / "out", errPath = io / "err";
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr))
      _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  ProcessResult r;
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
    r.status = WEXITSTATUS(wstatus);
  r.out = ReadFile(outPath);
  r.err = ReadFile(errPath);
  return r;
}

/// Runs the application in this process with a command line (no program name),
/// as main() would after registering scenes. Returns the exit status.
inline int RunApp(const std::vector<std::string>& args, const std::string& startScene = "") {
  std::vector<const char*> argv{"deeprig"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  CommandLineResult cli = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), "test");
  if (cli.exitCode) return *cli.exitCode;
  Engine::Get().Reset();
  Application app(cli.options, {SourceContent()});
  return app.Run(startScene);
}

}  // namespace dr::test
