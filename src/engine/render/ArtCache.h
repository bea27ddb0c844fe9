#pragma once
/// Pictures painted in code, kept between starts in one file of the data
/// folder, so a start only paints what the file lacks. The file belongs to one
/// build of the program: it is read only when its stamp (the running
/// executable's size and modification time, see ProgramStamp) matches, and a
/// missing, stale, truncated or corrupted file (checked by a checksum over all
/// of it) is ignored: every picture is painted afresh and Save() rewrites it.
///
/// Get() hands back a picture of the size asked for or paints it; a cached
/// picture of another size counts as missing. A stamp of 0 (the executable
/// cannot be identified) turns the cache off: everything is painted, nothing
/// is read or written.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/render/Image.h"

namespace dr {

class ArtCache {
 public:
  /// Bumped whenever the file layout changes.
  static constexpr uint32_t kFormat = 1;

  ArtCache(std::string path, uint64_t stamp);

  /// The picture `name` of `w` x `h`: from the file, or painted by `paint`
  /// (and kept for Save).
  Image Get(const std::string& name, int w, int h, const std::function<Image()>& paint);
  /// Writes the file again (atomically) with every picture asked for in this
  /// run, if any had to be painted. False if that write failed.
  bool Save();

  /// How many pictures the file held when it was opened (0 if it was ignored).
  int Loaded() const { return static_cast<int>(stored_.size()); }
  /// How many Get() calls had to paint.
  int Painted() const { return painted_; }

  /// The identity of the running executable (its size and modification
  /// time, hashed), or 0 where it cannot be found.
  static uint64_t ProgramStamp();

 private:
  void Load();

  std::string path_;
  uint64_t stamp_;
  std::map<std::string, Image> stored_;  ///< what the file held
  std::map<std::string, Image> used_;    ///< what this run asked for
  int painted_ = 0;
};

}  // namespace dr
