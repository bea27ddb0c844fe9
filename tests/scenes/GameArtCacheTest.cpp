// The game's painted art from the cache file looks exactly like freshly
// painted art, on the first start (file written), the next (file read, nothing
// painted) and after the file was damaged (ignored and rewritten).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "scenes/GameScenes.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

/// The atlas pages the game's art packs into, painted by `paint`.
std::vector<dr::Image> Pages(const std::function<void()>& paint) {
  dr::SpriteAtlas::Reset();
  paint();
  dr::SoftwareRenderDevice device(16, 16, 1);
  dr::SpriteAtlas::Build(device);
  std::vector<dr::Image> pages = dr::SpriteAtlas::Pages();
  dr::SpriteAtlas::Reset();
  return pages;
}

void ExpectSame(const std::vector<dr::Image>& got, const std::vector<dr::Image>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].width, want[i].width);
    EXPECT_TRUE(got[i].pixels == want[i].pixels) << "page " << i << " differs";
  }
}

TEST(GameArtCacheTest, CachedArtIsTheFreshlyPaintedArt) {
  const fs::path dir =
      fs::temp_directory_path() / ("deeprig-gameartcache-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  dr::Content::SetRoot(dr::test::SourceContent());
  const std::string path = (dir / "art.cache").string();
  const uint64_t stamp = dr::ArtCache::Stamp(dr::Content::Root());
  const auto fresh = Pages(PrepareGameContent);
  int painted = -1;
  const auto cached = [&] {
    return Pages([&] {
      dr::ArtCache art(path, stamp);
      {
        dr::ArtCache::Use use(art);
        PrepareGameContent();
      }
      painted = art.Painted();
      art.Save();
    });
  };

  ExpectSame(cached(), fresh);  // no file yet: painted and written
  ASSERT_TRUE(fs::exists(path));
  EXPECT_GT(painted, 0);
  const auto written = fs::last_write_time(path);
  ExpectSame(cached(), fresh);  // read back
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(fs::last_write_time(path), written);  // and not written again

  {
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  ExpectSame(cached(), fresh);  // damaged: ignored, painted again
  EXPECT_GT(painted, 0);
  EXPECT_GT(dr::ArtCache(path, stamp).Loaded(), 0);  // and rewritten
  fs::remove_all(dir);
}

}  // namespace
