#pragma once
/// A file of named byte blobs kept between starts in the data folder, so a
/// start can skip work an earlier one did (painting art, synthesising sounds).
/// It is only ever a cache: the file is read only when it is whole (a checksum
/// over all of it) and carries the stamp asked for; a missing, stale,
/// truncated or corrupted file is ignored, as if empty. Save() writes the
/// blobs this run used, atomically, and only when some had to be made afresh,
/// so a start that found everything leaves the file alone. The file says the
/// byte order it was written in; one of the other order is ignored too.
///
/// A stamp says what the blobs were made from (see Stamps below); 0 turns the
/// cache off: nothing is read or written and every blob is made.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

class CacheFile {
 public:
  /// Bumped whenever the layout of the file changes.
  static constexpr uint32_t kFormat = 3;

  CacheFile(std::string path, uint64_t stamp);
  ~CacheFile();
  CacheFile(const CacheFile&) = delete;
  CacheFile& operator=(const CacheFile&) = delete;

  /// The blob `name` as the file held it (and marked as used for Save), or
  /// nullopt. The view lives as long as this object.
  std::optional<std::string_view> Find(const std::string& name);
  /// Keeps a blob made in this run (replacing what the file held) for Save.
  void Put(const std::string& name, std::string bytes);

  /// Writes the used and new blobs if any was new. False if the write failed.
  bool Save();

  bool On() const { return stamp_ != 0; }
  /// How many blobs the file held when it was opened (0 if it was ignored),
  /// and their names.
  int Loaded() const { return static_cast<int>(stored_.size()); }
  std::vector<std::string> Names() const;
  const std::string& Path() const { return path_; }

  /// A fast 64-bit hash of `bytes` (not for security: a checksum and a stamp).
  static uint64_t Hash(std::string_view bytes, uint64_t seed = 0);

  /// The identity of the running program's code: its linker build id, else
  /// the executable's path, size and modification time; 0 if neither can be
  /// found (the caches are then off).
  static uint64_t ProgramStamp();
  /// The names and bytes of every file under `folder` (sorted), hashed into
  /// `seed`; what content a cache was made from.
  static uint64_t FolderStamp(const std::string& folder, uint64_t seed);

 private:
  void Load();

  std::string path_;
  uint64_t stamp_;
  /// The file, mapped read-only (it is only ever replaced by a rename, so
  /// the mapping stays whole), or read into `read_` where it cannot be.
  const char* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  std::string read_;
  std::map<std::string, std::string_view> stored_;  ///< blobs in the file's bytes
  std::set<std::string> used_;                      ///< stored blobs asked for
  std::map<std::string, std::string> fresh_;        ///< blobs made in this run
};

}  // namespace dr
