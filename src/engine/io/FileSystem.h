#pragma once
/// Files on the player's machine: the private data folder, folders, whole text
/// files. Paths are UTF-8 strings. Every failure is logged with the path.
///
/// WriteTextAtomic never leaves a half-written file: the text goes to a
/// temporary file beside the target, is flushed to disk and then renamed over
/// the target, so after a crash or a full disk the target holds either its old
/// content or the new one, whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dr {

/// Where a write can be made to fail in tests (see FileSystem::SetWriteFault).
struct WriteFault {
  enum class Step { kNone, kOpen, kWrite, kSync, kRename };
  Step step = Step::kNone;
  /// With kWrite: bytes that reach the temporary file before the failure.
  std::size_t bytesBeforeFailure = 0;
  /// Instead of failing, end the process at once (_exit) at that step, as a
  /// crash or a power cut would; for tests that fork.
  bool crash = false;
};

class FileSystem {
 public:
  /// Largest file ReadText accepts unless told otherwise (64 MiB).
  static constexpr std::size_t kDefaultMaxRead = std::size_t{64} << 20;

  /// Sets the private data folder (SDL's per-user pref path, or --data-dir).
  /// Call once at start-up, before any worker runs.
  static void SetDataFolder(std::string folder);
  /// The private data folder, without a trailing slash. If never set:
  /// "$XDG_DATA_HOME/deeprig", else "$HOME/.local/share/deeprig", else
  /// "deeprig-data" in the working folder. It is not created here.
  static std::string DataFolder();

  static bool Exists(const std::string& path);
  static bool IsFile(const std::string& path);
  /// Anything at all at `path`: a file, a folder, a FIFO, a link even when
  /// it leads nowhere.
  static bool Occupied(const std::string& path);
  static bool IsDirectory(const std::string& path);
  /// A directory that holds nothing at all.
  static bool IsEmptyDirectory(const std::string& path);
  /// Creates the folder and its missing parents; true if it exists afterwards.
  static bool CreateDirectories(const std::string& path);
  /// Deletes the folder and everything in it; true if it is gone afterwards
  /// (also when it never existed).
  static bool DeleteDirectory(const std::string& path);
  /// Deletes one file; true if it is gone afterwards (also when it never existed).
  static bool DeleteFile(const std::string& path);
  /// Renames a file or folder, replacing a file at `to`.
  static bool Rename(const std::string& from, const std::string& to);

  /// The whole content of a file, or nullopt (logged) if it is missing, cannot
  /// be read, or is larger than `maxBytes`.
  static std::optional<std::string> ReadText(const std::string& path,
                                             std::size_t maxBytes = kDefaultMaxRead);
  /// Replaces the file's content with `text` atomically (see above). The
  /// folder must exist. A replaced file keeps its permission bits. On failure
  /// the old file is untouched, the temporary file removed, and false returned.
  static bool WriteTextAtomic(const std::string& path, std::string_view text);
  /// Removes temporary files that an interrupted WriteTextAtomic left in
  /// `folder` (only our own ".NAME.tmp.*" files). A temporary file that a
  /// write may still own (younger than kStaleTemporaryAge seconds, or locked
  /// by its writer, in this run or another) is left alone. Returns how many
  /// it removed.
  static int RemoveStaleTemporaries(const std::string& folder);
  static constexpr long kStaleTemporaryAge = 2;

  /// Adds the log file "deeprig.log" in the data folder (creating the folder).
  static bool OpenLogFile();

  /// Tests only: makes the next atomic writes fail (or crash) at `fault.step`
  /// until cleared with a default WriteFault.
  static void SetWriteFault(const WriteFault& fault);
};

}  // namespace dr
