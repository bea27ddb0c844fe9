// The cache file under the art and sound caches: what a run keeps, and what
// the stamps of program and content notice.
#include "engine/io/CacheFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"

namespace dr {
namespace {

TEST(CacheFile, KeepsWhatTheRunUsedAndMadeAndDropsTheRest) {
  test::TempFolder folder;
  const std::string path = folder / "c.cache";
  {
    CacheFile cache(path, 5);
    EXPECT_FALSE(cache.Find("a"));
    cache.Put("a", "alpha");
    cache.Put("b", std::string("b\0eta", 5));  // blobs are bytes, not text
    ASSERT_TRUE(cache.Save());
  }
  {
    CacheFile cache(path, 5);
    EXPECT_EQ(cache.Loaded(), 2);
    EXPECT_EQ(cache.Find("b").value(), std::string_view("b\0eta", 5));
    cache.Put("c", "gamma");  // "a" is not asked for in this run
    ASSERT_TRUE(cache.Save());
  }
  CacheFile cache(path, 5);
  EXPECT_EQ(cache.Loaded(), 2);
  EXPECT_FALSE(cache.Find("a"));
  EXPECT_EQ(cache.Find("c").value(), "gamma");
  EXPECT_EQ(CacheFile(path, 6).Loaded(), 0) << "another stamp's file is stale";
}

// A file written whole by a machine of the other byte order: its checksum
// holds (the writer's own), but its numbers and blobs are not ours to read.
TEST(CacheFile, AFileOfTheOtherByteOrderIsIgnored) {
  test::TempFolder folder;
  const std::string path = folder / "c.cache";
  {
    CacheFile cache(path, 5);
    cache.Put("a", "alpha");
    ASSERT_TRUE(cache.Save());
  }
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t order = std::string_view("DRCACHE\n").size();
  ASSERT_GT(bytes.size(), order + 4 + sizeof(uint64_t));
  std::string body = bytes.substr(0, bytes.size() - sizeof(uint64_t));
  for (bool swap : {false, true}) {
    std::string written = body;
    if (swap) std::reverse(written.begin() + order, written.begin() + order + 4);
    const uint64_t sum = CacheFile::Hash(written);
    written.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << written;
    EXPECT_EQ(CacheFile(path, 5).Loaded(), swap ? 0 : 1) << (swap ? "swapped" : "as written");
  }
}

TEST(CacheFile, TheContentStampFollowsEveryFileOfTheFolder) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "sub");
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::trunc) << text;
  };
  write("a.json", "{}");
  write("sub/b.txt", "pixels");
  const uint64_t before = CacheFile::FolderStamp(folder.Path(), 1);
  EXPECT_EQ(CacheFile::FolderStamp(folder.Path(), 1), before);
  EXPECT_NE(CacheFile::FolderStamp(folder.Path(), 2), before) << "the program is part of it";
  write("sub/b.txt", "pixelz");
  const uint64_t edited = CacheFile::FolderStamp(folder.Path(), 1);
  EXPECT_NE(edited, before);
  write("sub/c.txt", "");
  const uint64_t added = CacheFile::FolderStamp(folder.Path(), 1);
  EXPECT_NE(added, edited) << "an added file counts";
  std::filesystem::rename(folder / "sub/c.txt", folder / "sub/d.txt");
  EXPECT_NE(CacheFile::FolderStamp(folder.Path(), 1), added) << "so do the names";
}

}  // namespace
}  // namespace dr
