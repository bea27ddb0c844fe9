// The art cache between starts: a picture read back is the one that was
// painted, and a file that is missing, damaged or written by another build
// is ignored (everything painted afresh) and rewritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/render/ArtCache.h"
#include "engine/render/PanelPainter.h"
#include "engine/render/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;
using dr::ArtCache;
using dr::Image;
using dr::Rgba8;

// The casts wrap each channel at 256, and the seed shifts red and fills blue, so pictures with
// different seeds differ. At (4, 2) with seed 1 the pixel is 29, 26, 1, 186.
Image Pattern(int w, int h, int seed) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.At(x, y) = Rgba8{static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 13),
                           static_cast<uint8_t>(seed), static_cast<uint8_t>((x + y) * 31)};
  return img;
}

class ArtCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("deeprig-artcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was cut short may have left its folder behind, and a test must start
    // without a cache file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "art.cache").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Asks `cache` for the two test pictures; true if both equal their patterns.
  static bool AskBoth(ArtCache& cache) {
    // The painters make the very patterns compared below, so the result is true whether a picture
    // was read or painted. Callers tell the two apart by Loaded() and Painted().
    Image a = cache.Get("a", 5, 3, [] { return Pattern(5, 3, 1); });
    Image b = cache.Get("b", 2, 9, [] { return Pattern(2, 9, 2); });
    return a.pixels == Pattern(5, 3, 1).pixels && b.pixels == Pattern(2, 9, 2).pixels;
  }
  // Leaves a good file with both pictures under `stamp`. A failing ASSERT here ends only this
  // helper, not the test that called it.
  void Fill(uint64_t stamp) {
    ArtCache cache(path, stamp);
    ASSERT_TRUE(AskBoth(cache));
    ASSERT_TRUE(cache.Save());
  }
  std::string Bytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next cache opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path dir;
  std::string path;
};

TEST_F(ArtCacheTest, PicturesReadBackAreThePaintedOnesAndNothingIsRepainted) {
  Fill(42);
  const std::string written = Bytes();
  ArtCache cache(path, 42);
  EXPECT_EQ(cache.Loaded(), 2);
  int painted = 0;
  // The painters count their calls and return blank pictures, so a repaint would show both in the
  // count and in the pixels.
  Image a = cache.Get("a", 5, 3, [&] { return ++painted, Image(5, 3); });
  Image b = cache.Get("b", 2, 9, [&] { return ++painted, Image(2, 9); });
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(a.pixels, Pattern(5, 3, 1).pixels);
  EXPECT_EQ(b.pixels, Pattern(2, 9, 2).pixels);
  EXPECT_TRUE(cache.Save());
  EXPECT_EQ(Bytes(), written);  // nothing painted: the file is left as it was
}

TEST_F(ArtCacheTest, BadOrStaleFilesAreIgnoredAndRewritten) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"garbage", [](const std::string&) { return std::string("not an art cache at all"); }},
      {"truncated", [](const std::string& s) { return s.substr(0, s.size() - 9); }},
      {"cut after the header", [](const std::string& s) { return s.substr(0, 20); }},
      {"one pixel byte flipped",
       [](const std::string& s) {
         std::string t = s;
         // One bit changes and the length stays the same, so comparing sizes alone would not
         // notice this damage.
         t[t.size() / 2] ^= 0x10;
         return t;
       }},
      {"bytes appended", [](const std::string& s) { return s + "xx"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fill(7);
    Write(c.spoil(Bytes()));
    {
      ArtCache cache(path, 7);
      // One bad spot rejects the whole file: neither picture is kept, even if its own bytes are
      // intact.
      EXPECT_EQ(cache.Loaded(), 0);
      EXPECT_TRUE(AskBoth(cache));
      EXPECT_EQ(cache.Painted(), 2);
      EXPECT_TRUE(cache.Save());
    }
    ArtCache again(path, 7);
    EXPECT_EQ(again.Loaded(), 2);
    EXPECT_TRUE(AskBoth(again));
    EXPECT_EQ(again.Painted(), 0);
  }
}

TEST_F(ArtCacheTest, AnotherBuildsFileIsStale) {
  Fill(7);
  ArtCache cache(path, 8);
  EXPECT_EQ(cache.Loaded(), 0);
  EXPECT_TRUE(AskBoth(cache));
  EXPECT_EQ(cache.Painted(), 2);
  ASSERT_TRUE(cache.Save());
  // One path holds one stamp's pictures: saving under 8 replaced those saved under 7.
  EXPECT_EQ(ArtCache(path, 8).Loaded(), 2);
  EXPECT_EQ(ArtCache(path, 7).Loaded(), 0);
}

TEST_F(ArtCacheTest, APictureOfAnotherSizeIsPaintedAgain) {
  Fill(7);
  ArtCache cache(path, 7);
  Image a = cache.Get("a", 6, 3, [] { return Pattern(6, 3, 5); });
  EXPECT_EQ(cache.Painted(), 1);
  EXPECT_EQ(a.pixels, Pattern(6, 3, 5).pixels);
  ASSERT_TRUE(cache.Save());
  // The file now holds what this run asked for, and only that.
  ArtCache next(path, 7);
  // Two pictures were loaded, but neither "b" nor the 5x3 "a" was asked for, so only the new 6x3
  // "a" was saved.
  EXPECT_EQ(next.Loaded(), 1);
  EXPECT_EQ(next.Get("a", 6, 3, [] { return Image(6, 3); }).pixels, Pattern(6, 3, 5).pixels);
}

TEST_F(ArtCacheTest, WithoutAStampNothingIsReadOrWritten) {
  Fill(7);
  // With the file from Fill gone, a file found at the end could only come from the cache with
  // stamp 0.
  fs::remove(path);
  ArtCache cache(path, 0);
  EXPECT_TRUE(AskBoth(cache));
  // Having no stamp is not a failure, so Save() returns true although it writes nothing.
  EXPECT_TRUE(cache.Save());
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ArtCacheTest, AFailedWriteIsReportedAndPaintingStillWorks) {
  ArtCache cache((dir / "missing-folder" / "art.cache").string(), 7);
  EXPECT_TRUE(AskBoth(cache));
  EXPECT_FALSE(cache.Save());
}

TEST_F(ArtCacheTest, ANamePaintedTwiceInOneRunKeepsBothPictures) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "painted" : "from the file");
    // Requests with the same name and size are matched by their order: the first gets seed 1, the
    // second seed 2. In the second run the painters would give equal pixels, so only the count of
    // 0 proves that the file was used.
    ArtCache cache(path, 7);
    EXPECT_EQ(cache.Get("a", 4, 4, [] { return Pattern(4, 4, 1); }).pixels,
              Pattern(4, 4, 1).pixels);
    EXPECT_EQ(cache.Get("a", 4, 4, [] { return Pattern(4, 4, 2); }).pixels,
              Pattern(4, 4, 2).pixels);
    EXPECT_EQ(cache.Painted(), run == 0 ? 2 : 0);
    ASSERT_TRUE(cache.Save());
  }
}

TEST_F(ArtCacheTest, TheActiveCacheServesTheAtlasPainters) {
  // Empties the atlas and registers both sprites again. Only the dot's painter is counted, once
  // per pixel: 3 x 2 gives 6 calls.
  auto paintBoth = [] {
    dr::SpriteAtlas::Reset();
    int calls = 0;
    dr::SpriteAtlas::Paint("dot", 3, 2, [&](int x, int y) {
      ++calls;
      return Rgba8{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 90), 7, 255};
    });
    dr::PanelPainter::Add("panel", {.size = 12, .radius = 4, .rim = 1, .border = 5});
    return calls;
  };
  const int uncached = paintBoth();
  EXPECT_EQ(uncached, 6);
  EXPECT_EQ(ArtCache::Active(), nullptr);
  {
    ArtCache cache(path, 3);
    // `use` makes the cache active until the block ends. Declared after `cache`, it is destroyed
    // first, so the active pointer never outlives the cache.
    ArtCache::Use use(cache);
    EXPECT_EQ(ArtCache::Active(), &cache);
    EXPECT_EQ(paintBoth(), 6);
    EXPECT_EQ(cache.Painted(), 2);
    ASSERT_TRUE(cache.Save());
  }
  EXPECT_EQ(ArtCache::Active(), nullptr) << "the cache before comes back";
  ArtCache cache(path, 3);
  ArtCache::Use use(cache);
  EXPECT_EQ(paintBoth(), 0) << "the dot came from the file";
  EXPECT_EQ(cache.Painted(), 0);
  dr::SpriteAtlas::Reset();
}

TEST(ArtCacheStampTest, TheRunningProgramHasAStableStamp) {
  const uint64_t stamp = ArtCache::ProgramStamp();
  // Zero would switch the cache off, as the test without a stamp shows.
  EXPECT_NE(stamp, 0u);
  EXPECT_EQ(ArtCache::ProgramStamp(), stamp);
}

}  // namespace
