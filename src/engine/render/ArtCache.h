#pragma once
/// Pictures painted in code, kept between starts in one cache file of the data
/// folder (see CacheFile), so a start only paints what the file lacks. The
/// file belongs to one build of the program and one version of the content:
/// its stamp (Stamp) hashes the program's build id and the content files, so a
/// rebuild or an edited content file makes it stale. A missing, stale,
/// truncated or corrupted file is ignored: every picture is painted afresh
/// and Save() rewrites it.
///
/// Get() hands back a picture of the size asked for or paints it; a cached
/// picture of another size counts as missing. Within one run the n-th Get()
/// of a name is the n-th picture of that name, so a sprite painted twice
/// (replaced) keeps both versions apart. A stamp of 0 (the program
/// cannot be identified) turns the cache off: everything is painted, nothing
/// is read or written.
///
/// While an ArtCache::Use is alive its cache is Active(): SpriteAtlas::Paint
/// and the game's costly painters take their pictures through it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/io/CacheFile.h"
#include "engine/render/Image.h"

namespace dr {

class ArtCache {
 public:
  ArtCache(std::string path, uint64_t stamp);

  /// The picture `name` of `w` x `h`: from the file, or painted by `paint`
  /// (and kept for Save).
  Image Get(const std::string& name, int w, int h, const std::function<Image()>& paint);
  /// Writes the file again (atomically) with every picture asked for in this
  /// run, if any had to be painted. False if that write failed.
  bool Save();

  /// How many pictures the file held when it was opened (0 if it was ignored).
  int Loaded() const { return file_.Loaded(); }
  /// How many Get() calls had to paint.
  int Painted() const { return painted_; }

  /// The identity of the running program's code (CacheFile::ProgramStamp).
  static uint64_t ProgramStamp();
  /// The stamp for art painted by this program from the content in
  /// `contentFolder`; 0 when the program cannot be identified.
  static uint64_t Stamp(const std::string& contentFolder);

  /// The cache painters should use now, or nullptr.
  static ArtCache* Active();
  /// Makes `cache` the active one for its lifetime (the one before comes back).
  class Use {
   public:
    explicit Use(ArtCache& cache);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    ArtCache* before_;
  };

 private:
  CacheFile file_;
  std::map<std::string, int> asks_;  ///< Get() calls per name in this run
  int painted_ = 0;
};

}  // namespace dr
