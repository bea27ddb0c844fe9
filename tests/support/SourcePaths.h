#pragma once
// Where tests, benchmarks and fuzz targets find the repository's files and
// the game binary. They are runtime values, never compiled in: an object that
// held the clone's absolute path would differ between clones and miss the
// compiler cache every time CI builds a fresh one.
//
// tools/test.sh hands every test DEEPRIG_SOURCE_CONTENT (the repository's
// content/ folder) and DEEPRIG_BINARY (the built game) in its environment. A
// program run by hand (or ctest run by hand) without them looks up from its
// own executable for the source tree it was built in (build folders live
// inside it: build/test/...). When neither finds anything, the call throws
// with a message naming the variable, so a test fails saying what to set
// rather than reading a wrong path.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace dr::test {

namespace source_paths {

/// The folder of the running executable, or empty when the system will not say.
inline std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

/// What `probe` finds in the nearest folder from the executable's upwards
/// (it returns an empty path for a folder without it), or empty.
template <typename Probe>
std::string LookUp(Probe probe) {
  for (std::filesystem::path dir = ExecutableFolder(); !dir.empty(); dir = dir.parent_path()) {
    std::filesystem::path found = probe(dir);
    if (!found.empty()) return found.string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

/// `$name` if set and not empty, else `fallback()`, else a throw saying what to set.
template <typename Fallback>
std::string FromEnvironment(const char* name, const char* what, Fallback fallback) {
  if (const char* value = std::getenv(name); value && *value) return value;
  std::string found = fallback();
  if (!found.empty()) return found;
  throw std::runtime_error(std::string(name) + " is not set and no " + what +
                           " was found above this executable: run the tests through tools/test.sh, "
                           "or set " +
                           name + " to the " + what);
}

}  // namespace source_paths

/// The repository's content/ folder.
inline std::string SourceContent() {
  return source_paths::FromEnvironment("DEEPRIG_SOURCE_CONTENT", "repository content folder", [] {
    return source_paths::LookUp([](const std::filesystem::path& dir) {
      // The source root holds the top CMakeLists.txt beside content/.
      std::error_code ec;
      bool root = std::filesystem::is_regular_file(dir / "CMakeLists.txt", ec) &&
                  std::filesystem::is_directory(dir / "content", ec);
      return root ? dir / "content" : std::filesystem::path();
    });
  });
}

/// A file under the content folder, e.g. ContentFile("world/ores.json").
inline std::string ContentFile(std::string_view relative) {
  return SourceContent() + "/" + std::string(relative);
}

/// A file of the source tree, e.g. SourceFile("tests/e2e/dig.txt"): the
/// folder above content/. (__FILE__ would do only from the folder it was
/// compiled in, as the compiler cache makes it relative.)
inline std::string SourceFile(std::string_view relative) {
  return (std::filesystem::path(SourceContent()).parent_path() / relative).string();
}

/// The built game binary (the build tree's deeprig).
inline std::string GameBinary() {
  return source_paths::FromEnvironment("DEEPRIG_BINARY", "built deeprig binary", [] {
    // A cross build keeps beside its game the script that starts it under
    // the emulator (tools/cross-arm64.sh): that one runs on this machine.
    return source_paths::LookUp([](const std::filesystem::path& dir) {
      std::error_code ec;
      for (const char* name : {"deeprig-emulated", "deeprig"})
        if (std::filesystem::is_regular_file(dir / name, ec)) return dir / name;
      return std::filesystem::path();
    });
  });
}

}  // namespace dr::test
