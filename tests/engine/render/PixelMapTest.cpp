/*
 * Feeds sprite text to the PixelMap parser and checks both outcomes: the images and settings it
 * returns, and the PixelMapError it throws with file, line and reason. Most input is inline text,
 * so expected lines can be counted from the strings; the last two tests go through ParseFile
 * instead, with a missing path and the shipped samples.
 */
#include "engine/render/PixelMap.h"

#include <gtest/gtest.h>
#include "support/SourcePaths.h"

namespace dr {
namespace {

constexpr const char* kTwoSprites = R"(# two gems sharing a palette
color . transparent
color k #102030
color g #0f0
sprite gem
pivot 0.5 0
ppu 8
rows
.k.
kgk
end
sprite panel
color g #ff000080
border 1 2 3 4
rows
gg
end
)";

TEST(PixelMap, ParsesSpritesWithSharedAndOwnColours) {
  std::vector<PixelMapSprite> s = PixelMap::Parse(kTwoSprites, "gems.txt");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].name, "gem");
  EXPECT_EQ(s[0].image.width, 3);
  EXPECT_EQ(s[0].image.height, 2);
  EXPECT_EQ(s[0].image.At(0, 0), (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(s[0].image.At(1, 0), (Rgba8{0x10, 0x20, 0x30, 255}));
  EXPECT_EQ(s[0].image.At(1, 1), (Rgba8{0, 255, 0, 255}));  // #RGB widens each digit
  EXPECT_EQ(s[0].pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(s[0].pixelsPerUnit, 8.f);
  // The second sprite's own "g" overrides the shared one, only for itself.
  EXPECT_EQ(s[1].image.At(0, 0), (Rgba8{255, 0, 0, 0x80}));
  // The four border numbers start with left and end with top: 1 and 4 here.
  EXPECT_EQ(s[1].border.left, 1.f);
  EXPECT_EQ(s[1].border.top, 4.f);
  // The panel has no ppu line, so it gets 16; the gem's 8 does not carry over.
  EXPECT_EQ(s[1].pixelsPerUnit, 16.f);
}

TEST(PixelMap, BadInputNamesFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* words;
  };
  // Lines count from 1 and columns too: in the first case ".x" is the fifth line and 'x' its
  // second column. Faults of an unfinished sprite are reported at its own 'sprite' line, not where
  // the text stops.
  const Case cases[] = {
      {"color . transparent\nsprite a\nrows\n..\n.x\nend\n", 5,
       "'x' at column 2 is not in the palette"},
      {"color . transparent\nsprite a\nrows\n..\n...\nend\n", 5,
       "row is 3 pixels wide, the first row is 2"},
      {"color . #12345\n", 1, "bad colour '#12345'"},
      {"color .. #123\n", 1, "single character"},
      {"color # #123\n", 1, "cannot be a palette character"},
      {"pivot 0 0\n", 1, "before any 'sprite'"},
      {"sprite a\npivot x 0\n", 2, "two numbers"},
      {"sprite a\nppu 0\n", 2, "above 0"},
      {"sprite a\nwobble\n", 2, "unknown statement 'wobble'"},
      {"color . transparent\nsprite a\nrows\n.\n", 2, "has rows but no 'end'"},
      {"sprite a\nsprite b\n", 1, "'a' has no rows"},
      {"color . transparent\nsprite a\nrows\n.\nend\nsprite a\n", 6, "already defined at line 2"},
      {"sprite a\nend\n", 2, "'end' without 'rows'"},
  };
  for (const Case& c : cases) {
    try {
      PixelMap::Parse(c.text, "bad.txt");
      // Reached only when Parse returns normally, which means the bad text was accepted.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PixelMapError& e) {
      EXPECT_EQ(e.file(), "bad.txt");
      EXPECT_EQ(e.line(), c.line) << e.what();
      std::string what = e.what();
      // Searching backwards from position 0 can match only at the very start, so this checks the
      // message's prefix.
      EXPECT_EQ(what.rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.words), std::string::npos) << what;
    }
  }
}

TEST(PixelMap, MissingFileIsAnError) {
  EXPECT_THROW(PixelMap::ParseFile("/nonexistent/sprites.txt"), PixelMapError);
}

TEST(PixelMap, ShippedSpritesParse) {
  // Every sample in content/sprites must load, or the game would stop at start-up.
  std::vector<PixelMapSprite> s = PixelMap::ParseFile(dr::test::ContentFile("sprites/samples.txt"));
  EXPECT_GE(s.size(), 3u);
}

}  // namespace
}  // namespace dr
