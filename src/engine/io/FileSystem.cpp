#include "engine/io/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace dr {
namespace fs = std::filesystem;

constexpr const char* kTemporaryMark = ".tmp.";

namespace {

std::mutex& DataFolderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& DataFolderValue() {
  static std::string folder;
  return folder;
}

std::mutex& FaultMutex() {
  static std::mutex mutex;
  return mutex;
}

WriteFault& FaultValue() {
  static WriteFault fault;
  return fault;
}

WriteFault CurrentFault() {
  std::lock_guard lock(FaultMutex());
  return FaultValue();
}

std::string DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/deeprig";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/deeprig";
  return "deeprig-data";
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Writes all of `data`, going on after partial writes and signals.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Applies a test fault at `step`: ends the process for a crash, else reports
// a failure with the errno a full disk would give.
bool FaultHits(const WriteFault& fault, WriteFault::Step step) {
  if (fault.step != step) return false;
  if (fault.crash) ::_exit(86);
  errno = ENOSPC;
  return true;
}

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// A fresh random temporary name beside `target`. Names made from the process
// id repeat when a new run gets the id of a killed one (always so in a
// container, where the game is process 1), so they are drawn at random.
std::string TemporaryPath(const fs::path& target) {
  thread_local std::mt19937_64 random{std::random_device{}() ^
                                      (static_cast<uint64_t>(::getpid()) << 32) ^
                                      std::hash<std::thread::id>{}(std::this_thread::get_id())};
  char tag[17];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(random()));
  // Built by appending: GCC 12 misreports `"." + string` under -O2 -Werror.
  std::string name(1, '.');
  name.append(target.filename().string());
  name.append(kTemporaryMark);
  name.append(tag);
  return (target.parent_path() / name).string();
}

// Creates a temporary file of our own (never one that exists) and locks it,
// so a clean-up in another run can tell that a write still owns it. Sets
// `tmp` to its name; -1 with errno on failure.
int CreateTemporary(const fs::path& target, std::string& tmp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = TemporaryPath(target);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::flock(fd, LOCK_EX);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  tmp.clear();
  return -1;
}

// Writes the temporary file completely and flushes it to disk. Sets errno
// on failure; `tmp` is left empty when no file of ours was created.
bool WriteTemporary(std::string& tmp, const std::string& target, std::string_view text,
                    const WriteFault& fault) {
  tmp.clear();
  if (FaultHits(fault, WriteFault::Step::kOpen)) return false;
  int fd = CreateTemporary(fs::path(target), tmp);
  if (fd < 0) return false;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  bool ok;
  if (fault.step == WriteFault::Step::kWrite) {
    std::size_t part = std::min(fault.bytesBeforeFailure, text.size());
    ok = WriteAll(fd, text.data(), part) && !FaultHits(fault, WriteFault::Step::kWrite);
  } else {
    ok = WriteAll(fd, text.data(), text.size());
  }
  ok = ok && !FaultHits(fault, WriteFault::Step::kSync) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved;
  return ok;
}

// A temporary file that no live write owns: old enough that its writer has
// certainly locked it, and not locked now (a lock dies with its process).
bool Abandoned(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (::time(nullptr) - info.st_mtime < FileSystem::kStaleTemporaryAge) return false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

}  // namespace

void FileSystem::SetDataFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::lock_guard lock(DataFolderMutex());
  DataFolderValue() = std::move(folder);
}

std::string FileSystem::DataFolder() {
  std::lock_guard lock(DataFolderMutex());
  if (DataFolderValue().empty()) DataFolderValue() = DefaultDataFolder();
  return DataFolderValue();
}

bool FileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool FileSystem::Occupied(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool FileSystem::IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool FileSystem::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileSystem::IsEmptyDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec) && std::filesystem::is_empty(path, ec) && !ec;
}

bool FileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code probe;
  if (fs::is_directory(path, probe)) return true;
  DR_LOG_ERROR("cannot create folder {}: {}", path, ec ? ec.message() : "not a folder");
  return false;
}

bool FileSystem::DeleteDirectory(const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
    DR_LOG_ERROR("cannot delete folder {}: not a folder", path);
    return false;
  }
  fs::remove_all(path, ec);
  if (ec) {
    DR_LOG_ERROR("cannot delete folder {}: {}", path, ec.message());
    return false;
  }
  return true;
}

bool FileSystem::DeleteFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    DR_LOG_ERROR("cannot delete file {}: it is a folder", path);
    return false;
  }
  fs::remove(path, ec);
  if (ec) {
    DR_LOG_ERROR("cannot delete file {}: {}", path, ec.message());
    return false;
  }
  return true;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    DR_LOG_ERROR("cannot rename {} to {}: {}", from, to, ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> FileSystem::ReadText(const std::string& path, std::size_t maxBytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    DR_LOG_ERROR("cannot read {}: {}", path, ErrnoText(errno));
    return std::nullopt;
  }
  // Read in pieces rather than trusting the size from stat, so a file that
  // grows meanwhile (or a pipe) still cannot push us past the cap.
  std::string text;
  struct stat info {};
  // The size stat gives is only a hint for the buffer, never a limit.
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    text.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, maxBytes));
  char buffer[64 * 1024];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      DR_LOG_ERROR("cannot read {}: {}", path, ErrnoText(error));
      return std::nullopt;
    }
    if (n == 0) break;
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      DR_LOG_ERROR("cannot read {}: larger than {} bytes", path, maxBytes);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

bool FileSystem::WriteTextAtomic(const std::string& path, std::string_view text) {
  const fs::path target(path);
  if (target.filename().empty()) {
    DR_LOG_ERROR("cannot write {}: not a file name", path);
    return false;
  }
  const WriteFault fault = CurrentFault();
  std::string tmp;
  bool ok = WriteTemporary(tmp, path, text, fault);
  if (ok &&
      (FaultHits(fault, WriteFault::Step::kRename) || ::rename(tmp.c_str(), path.c_str()) != 0)) {
    ok = false;
  }
  if (!ok) {
    int error = errno;
    // Only a file this write created is ours to remove.
    if (!tmp.empty()) ::unlink(tmp.c_str());
    DR_LOG_ERROR("cannot write {}: {}", path, ErrnoText(error));
    return false;
  }
  // The new content is in place; syncing the folder makes the rename itself
  // survive a power cut. If that fails the file is still whole, so warn only.
  std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
  if (!SyncFolder(folder)) DR_LOG_WARN("cannot sync folder {}: {}", folder, ErrnoText(errno));
  return true;
}

int FileSystem::RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 2 || name[0] != '.' || name.find(kTemporaryMark) == std::string::npos)
      continue;
    if (!entry.is_regular_file(ec) || !Abandoned(entry.path())) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

bool FileSystem::OpenLogFile() {
  const std::string folder = DataFolder();
  if (!CreateDirectories(folder)) return false;
  Log::AddFileSink(folder + "/deeprig.log");
  return true;
}

void FileSystem::SetWriteFault(const WriteFault& fault) {
  std::lock_guard lock(FaultMutex());
  FaultValue() = fault;
}

}  // namespace dr
