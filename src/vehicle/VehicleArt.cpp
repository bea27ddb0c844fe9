/*
 * Draws small pixel images in code and stores them in the sprite atlas under names the vehicle's
 * builder asks for later. Paint walks the catalogue, ranks each component within its slot and has
 * SlotImage pick the drawing function, once per animation frame; an icon is then made from frame
 * 0. The drawing functions share the clipped Put and Fill helpers and the Tier colour lookup.
 * Later strokes cover earlier ones, so the order of calls within a function is part of the
 * picture. PaintEffects adds the sprites that do not depend on the catalogue.
 */
#include "vehicle/VehicleArt.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/ColorMix.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Image;
using dr::Rgba8;
using dr::Shade;
using Days = CarCompAssets::Days;

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kGlass{150, 220, 255, 255};

// Tier colours, cheapest first; each slot picks its own family.
constexpr Rgba8 kBodyTier[] = {{232, 184, 40, 255},
                               {222, 120, 44, 255},
                               {196, 60, 52, 255},
                               {96, 110, 128, 255},
                               {236, 214, 120, 255}};
constexpr Rgba8 kMetalTier[] = {{168, 170, 178, 255},
                                {200, 128, 62, 255},
                                {92, 150, 232, 255},
                                {120, 230, 236, 255},
                                {190, 100, 240, 255}};
// Tier accepts an array of exactly this length, so a palette that gains or loses a colour fails to
// compile until this count and the other palette agree.
constexpr int kTiers = 5;

// Ranks beyond the palette reuse its last colour: the seventh component of a slot has tier 6 and
// is coloured like tier 4.
Rgba8 Tier(const Rgba8 (&palette)[kTiers], int tier) {
  return palette[std::clamp(tier, 0, kTiers - 1)];
}

// Drops pixels outside the image, so shapes may overhang: at high tiers BodyImage's plates run
// past the right edge and are simply cut.
void Put(Image& img, int x, int y, Rgba8 c) {
  if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = c;
}
void Fill(Image& img, int x0, int y0, int w, int h, Rgba8 c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Put(img, x, y, c);
}
// Darkens every opaque pixel that touches a transparent one (or the border).
void Outline(Image& img) {
  // Neighbours and colours come from an untouched copy, so pixels already darkened cannot affect
  // later ones.
  Image copy = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (copy.At(x, y).a == 0) continue;
      bool edge = false;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& o : d) {
        int nx = x + o[0], ny = y + o[1];
        // The bounds tests come first so that At is not asked for a pixel outside the image.
        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height || copy.At(nx, ny).a == 0)
          edge = true;
      }
      if (edge) img.At(x, y) = Shade(copy.At(x, y), 0.45f);
    }
}

// --- one picture per slot; `frame` animates it ---

Image BodyImage(int tier) {
  Image img(14, 9, kClear);
  const Rgba8 paint = Tier(kBodyTier, tier);
  Fill(img, 1, 1, 12, 8, paint);
  // Wider but shorter than the first block, which leaves the corners stepped.
  Fill(img, 0, 3, 14, 5, paint);
  Fill(img, 1, 7, 12, 1, Shade(paint, 0.7f));  // lower skirt
  Fill(img, 8, 1, 4, 3, kGlass);               // cabin window, at the front
  Put(img, 8, 1, Shade(kGlass, 1.2f));
  // Armour plates: one more per tier.
  for (int i = 0; i < tier; ++i) Fill(img, 2 + 2 * i, 4, 1, 3, Shade(paint, 0.6f));
  Put(img, 1, 4, Shade(paint, 1.25f));
  Outline(img);
  return img;
}

Image HeadImage(int tier, int frame) {
  Image img(10, 8, kClear);
  const Rgba8 metal = Tier(kMetalTier, tier);
  for (int x = 0; x < 10; ++x) {
    // The cone's half height falls from 4 at the collar to 1 at the tip: column 5 gives 4 - 20 /
    // 10 = 2, so rows 2 to 5 are painted.
    const int half = std::max(1, 4 - (x * 4) / 10);
    for (int y = 4 - half; y < 4 + half; ++y) {
      // Spiral flutes that move along the cone while it turns.
      const bool flute = (x + y + frame) % 3 == 0;
      // The pattern repeats after three frames, which is this slot's FrameCount, and each frame
      // moves it one column towards the collar, so the loop has no jump.
      Put(img, x, y, flute ? Shade(metal, 0.65f) : metal);
    }
  }
  Fill(img, 0, 1, 2, 6, Shade(metal, 0.8f));  // the collar
  Put(img, 9, 3, Shade(metal, 1.4f));
  Put(img, 9, 4, Shade(metal, 1.4f));
  Outline(img);
  return img;
}

Image TailImage(int tier, int frame) {
  Image img(8, 9, kClear);
  const Rgba8 metal = Tier(kMetalTier, tier);
  Fill(img, 2, 1, 6, 7, metal);
  Fill(img, 3, 0, 4, 1, Shade(metal, 0.8f));  // filler cap
  // Bands sit on rows 2, 4 and 6: tier 0 gets one, tier 1 two and higher tiers three, which is as
  // many as the tank's height holds.
  for (int i = 0; i <= tier && i < 3; ++i) Fill(img, 3, 2 + 2 * i, 4, 1, Shade(metal, 0.7f));
  // Outlined before the smoke is drawn: the puffs have a non-zero alpha, so a later Outline would
  // darken them as if they were solid.
  Outline(img);
  // Exhaust puffs behind the tank while the vehicle drives.
  const Rgba8 smoke{200, 200, 200, 170};
  if (frame == 1) {
    Put(img, 1, 6, smoke);
    Put(img, 0, 5, Shade(smoke, 0.9f));
  } else if (frame == 2) {
    Put(img, 1, 5, smoke);
    Put(img, 0, 7, Shade(smoke, 0.9f));
    Put(img, 0, 6, smoke);
  }
  return img;
}

Image FootImage(int tier, int frame) {
  Image img(14, 5, kClear);
  const Rgba8 rubber{46, 42, 48, 255};
  const Rgba8 hub = Tier(kMetalTier, tier);
  if (tier >= 2) {
    // Tracks: a band around the wheels whose links move.
    Fill(img, 1, 0, 12, 5, rubber);
    Fill(img, 0, 1, 14, 3, rubber);
    for (int x = 0; x < 14; ++x)
      if ((x + frame) % 3 == 0) {
        Put(img, x, 0, Shade(rubber, 1.8f));
        Put(img, x, 4, Shade(rubber, 1.8f));
      }
  }
  for (int cx : {3, 10}) {
    for (int y = 0; y < 5; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x) {
        const int dx = x - cx, dy = y - 2;
        // Within the 5 x 5 square only the corners fail, with 4 + 4 = 8, while an offset of (2, 1)
        // gives 5 and stays.
        if (dx * dx + dy * dy <= 5) Put(img, x, y, rubber);
      }
    Put(img, cx, 2, hub);
    // Spokes alternate so the wheel turns.
    if (frame % 2 == 0) {
      Put(img, cx - 1, 2, Shade(hub, 0.8f));
      Put(img, cx + 1, 2, Shade(hub, 0.8f));
    } else {
      Put(img, cx, 1, Shade(hub, 0.8f));
      Put(img, cx, 3, Shade(hub, 0.8f));
    }
  }
  if (tier >= 3) Fill(img, 5, 2, 4, 1, hub);  // a glowing maglev rail
  return img;
}

Image FlyImage(int tier, int frame) {
  Image img(16, 5, kClear);
  const Rgba8 metal = Tier(kMetalTier, tier);
  Fill(img, 7, 2, 2, 3, Shade(metal, 0.7f));  // mast
  if (tier >= 2) {
    // Jets: two nozzles with a flickering flame.
    Fill(img, 3, 1, 3, 3, metal);
    Fill(img, 10, 1, 3, 3, metal);
    const Rgba8 flame = frame % 2 ? Rgba8{255, 200, 60, 255} : Rgba8{255, 120, 40, 255};
    Put(img, 4, 4, flame);
    Put(img, 11, 4, flame);
    if (tier >= 3) {
      Fill(img, 0, 2, 3, 1, Shade(metal, 1.2f));  // wings
      Fill(img, 13, 2, 3, 1, Shade(metal, 1.2f));
    }
  } else {
    // Rotor blades: full width, then foreshortened while they turn.
    const int reach = frame % 2 ? 4 : 8;
    // A reach of 8 covers columns 0 to 15, a reach of 4 columns 4 to 11; both are centred on the
    // mast at columns 7 and 8.
    Fill(img, 8 - reach, 0, 2 * reach, 1, metal);
    if (tier == 1) Fill(img, 8 - reach / 2, 1, reach, 1, Shade(metal, 0.8f));  // second rotor
  }
  return img;
}

Image SlotImage(Days slot, int tier, int frame) {
  switch (slot) {
    case Days::Fly:
      return FlyImage(tier, frame);
    case Days::Tail:
      return TailImage(tier, frame);
    case Days::Body:
      return BodyImage(tier);
    case Days::Head:
      return HeadImage(tier, frame);
    case Days::Foot:
      return FootImage(tier, frame);
    default:
      // A slot without a picture still yields a valid image, one transparent pixel, so callers
      // need no special case.
      return Image(1, 1, kClear);
  }
}

// The component centred twice its size on a dark card with a tier border.
Image IconImage(const Image& art, int tier) {
  Image img(32, 32, Rgba8{36, 34, 44, 255});
  const Rgba8 border = Tier(kMetalTier, tier);
  for (int i = 0; i < 32; ++i) {
    img.At(i, 0) = img.At(i, 31) = img.At(0, i) = img.At(31, i) = border;
  }
  // A 14 x 9 body doubles to 28 x 18 and starts at (2, 7). A 16-wide flight unit gives ox = 0,
  // fills the card's full width and so paints over the border.
  const int ox = (32 - art.width * 2) / 2, oy = (32 - art.height * 2) / 2;
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      const Rgba8 c = art.At(x, y);
      // Fill overwrites and does not blend, so copying clear pixels would punch holes in the card.
      if (c.a == 0) continue;
      Fill(img, ox + 2 * x, oy + 2 * y, 2, 2, c);
    }
  return img;
}

void PaintEffects() {
  dr::SpriteAtlas::Paint(VehicleArt::kDig, 8, 8, [](int x, int y) {
    // Doubled coordinates give whole-number distances from the centre at 3.5: columns 3 and 4 both
    // yield 1, so the arms of the cross are two pixels thick.
    const int dx = std::abs(2 * x - 7), dy = std::abs(2 * y - 7);
    if (dx <= 1 || dy <= 1)
      return (dx + dy < 6) ? Rgba8{255, 255, 230, 255} : Rgba8{255, 220, 90, 255};
    if (dx + dy <= 5) return Rgba8{255, 240, 160, 220};
    return kClear;
  });
  dr::SpriteAtlas::Paint(VehicleArt::kDust, 3, 3, [](int x, int y) {
    return (x == 1 || y == 1) ? Rgba8{170, 130, 90, 255} : Rgba8{150, 115, 80, 160};
  });
  // A heart, 11 x 10.
  static const char* kHeartRows[] = {" XX   XX  ", "XXXX XXXX ", "XXXXXXXXX ", "XXXXXXXXX ",
                                     " XXXXXXX  ", "  XXXXX   ", "   XXX    ", "    X     "};
  // The size passed here must match kHeartRows, which the painter indexes without a check.
  dr::SpriteAtlas::Paint(VehicleArt::kHeart, 10, 8, [](int x, int y) {
    if (kHeartRows[y][x] != 'X') return kClear;
    return (x == 1 && y == 1) ? Rgba8{255, 190, 190, 255} : Rgba8{226, 40, 56, 255};
  });
  // The explosion: a fireball that grows, then smoke that thins out.
  for (int f = 0; f < VehicleArt::kBoomFrames; ++f) {
    dr::SpriteAtlas::Paint(VehicleArt::kBoomPrefix + std::to_string(f), 24, 24, [f](int x, int y) {
      const float r = std::hypot(x - 11.5f, y - 11.5f);
      // Grows from 3 at frame 0 to 13 at frame 5, where the disc is wider than the 24-pixel image
      // and its sides are cut.
      const float radius = 3.f + 2.f * f;
      if (r > radius) return kClear;
      const float t = r / radius;
      if (f >= 4) {
        // Alpha runs from 200 at the centre to 120 at the rim in frame 4, and from 140 to 60 in
        // frame 5. A frame 7 would go below zero, which the cast to uint8_t cannot represent, so
        // retune this before raising kBoomFrames that far.
        const uint8_t a = static_cast<uint8_t>(200 - 60 * (f - 4) - 80 * t);
        return Rgba8{90, 86, 84, a};
      }
      if (t < 0.35f) return Rgba8{255, 250, 210, 255};
      if (t < 0.7f) return Rgba8{255, 190, 60, 255};
      return Rgba8{220, 80, 30, 230};
    });
  }
}

}  // namespace

// Paint and VehicleFactory's Frames both loop to this count, so the painted names and those an
// animation asks for stay in step. A drawing function that gains a frame needs its count raised
// here.
int VehicleArt::FrameCount(CarCompAssets::Days slot) {
  switch (slot) {
    case Days::Body:
      return 1;
    case Days::Fly:
    case Days::Foot:
      return 2;
    default:
      return 3;
  }
}

std::string VehicleArt::FrameName(const std::string& visual, int frame) {
  return frame == 0 ? visual : visual + "_" + std::to_string(frame);
}

void VehicleArt::Paint(const std::vector<CarCompAssets>& catalogue) {
  std::map<Days, int> tiers;
  for (const CarCompAssets& c : catalogue) {
    // An unseen slot starts at 0 and the post-increment hands out ranks in order, so the third
    // head gets tier 2. Inserting an entry mid-catalogue therefore changes the look of the later
    // ones in its slot.
    const int tier = tiers[c.type]++;
    for (int f = 0; f < FrameCount(c.type); ++f)
      dr::SpriteAtlas::Add(FrameName(c.visual, f), SlotImage(c.type, tier, f));
    if (!c.icon.empty()) dr::SpriteAtlas::Add(c.icon, IconImage(SlotImage(c.type, tier, 0), tier));
  }
  PaintEffects();
}
