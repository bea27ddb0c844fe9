// Opaque sprites take the software renderer's copy path; what it draws must
// match the blended path pixel for pixel, and see-through sprites must blend.
#include "RenderFixture.h"

#include "engine/render/SpriteBatch.h"

namespace dr {
namespace {

class OpaqueCopyTest : public RenderFixture {};

TEST_F(OpaqueCopyTest, AtlasMarksOnlySpritesWithoutTransparentPixels) {
  AddSolid("solid", 4, 4, {200, 10, 10, 255});
  Image holed(4, 4, Rgba8{10, 200, 10, 255});
  // One clear texel out of sixteen is enough to make the whole sprite count as not opaque.
  holed.At(1, 2).a = 0;
  SpriteAtlas::Add("holed", holed);
  SpriteAtlas::Build(*device);
  EXPECT_TRUE(SpriteAtlas::Get("solid")->opaque);
  EXPECT_FALSE(SpriteAtlas::Get("holed")->opaque);

  SpriteBatch batch;
  const Sprite& solid = *SpriteAtlas::Get("solid");
  batch.Add(solid, {0, 0, 8, 8}, Color::White(), 0, false, false);
  // The sprite is the same opaque one; only the tint's alpha differs, so a quad's flag must depend
  // on both sprite and colour.
  batch.Add(solid, {0, 0, 8, 8}, Color{1, 1, 1, 0.5f}, 0, false, false);
  ASSERT_EQ(batch.PendingQuads(), 2u);
  EXPECT_TRUE(batch.PendingQuad(0).opaque);
  EXPECT_FALSE(batch.PendingQuad(1).opaque) << "a faded sprite must blend";
  batch.Clear();
}

TEST_F(OpaqueCopyTest, CopiedAndBlendedDrawsAgreeAndHalfAlphaStillBlends) {
  AddSolid("solid", 4, 4, {200, 100, 50, 255});
  SpriteAtlas::Build(*device);
  // These are value copies, so clearing the flag on one forces the blended path without touching
  // the atlas entry.
  Sprite copy = *SpriteAtlas::Get("solid");
  Sprite blended = copy;
  blended.opaque = false;
  SpriteBatch batch;
  device->Clear(Color::Rgba8(0, 0, 255));
  batch.Add(copy, {10, 10, 12, 12}, Color::White(), 0, false, false);
  batch.Add(blended, {30, 10, 12, 12}, Color::White(), 0, false, false);
  batch.Add(blended, {50, 10, 12, 12}, Color{1, 1, 1, 0.5f}, 0, false, false);
  batch.Flush(*device);
  Image img = device->ReadPixels();
  // The quads start at x 10, 30 and 50, so x 15, 35 and 55 sample the same spot of each.
  EXPECT_EQ(img.At(15, 15), img.At(35, 15));
  EXPECT_EQ(img.At(15, 15), (Rgba8{200, 100, 50, 255}));
  Rgba8 half = img.At(55, 15);
  // Half of blue 50 plus half of 255 is about 152, and half of red 200 is 100; unblended they
  // would be 50 and 200.
  EXPECT_GT(half.b, 100) << "the blue background shows through a half-faded sprite";
  EXPECT_LT(half.r, 150);
}

}  // namespace
}  // namespace dr
