#include "monsters/MonsterArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/ColorMix.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using dr::Image;
using dr::Rgba8;
using dr::Shade;

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kEye{255, 60, 40, 255};
constexpr Rgba8 kEyeGlow{255, 220, 120, 255};

// Clips to the image, so shapes built on it may run past an edge.
void Put(Image& img, int x, int y, Rgba8 c) {
  if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.At(x, y) = c;
}
void Fill(Image& img, int x0, int y0, int w, int h, Rgba8 c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) Put(img, x, y, c);
}
/// A filled ellipse, lit from the top left.
void Blob(Image& img, float cx, float cy, float rx, float ry, Rgba8 c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Offsets are measured from the pixel's centre and scaled by the radii, so d is 1 exactly on
      // the rim.
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = dx * dx + dy * dy;
      if (d > 1) continue;
      // The factor is 0.975 at the centre, about 1.22 on the upper left rim and about 0.73 on the
      // lower right.
      const float light = 1.15f - 0.35f * (dx + dy + 1) / 2;
      img.At(x, y) = Shade(c, light);
    }
}
// Darkens every opaque pixel that touches a transparent one (or the border).
void Outline(Image& img) {
  // Neighbours and colours are read from an untouched copy, so pixels already darkened cannot
  // influence later ones.
  Image copy = img;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      if (copy.At(x, y).a == 0) continue;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& o : d) {
        const int nx = x + o[0], ny = y + o[1];
        if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height || copy.At(nx, ny).a == 0) {
          img.At(x, y) = Shade(copy.At(x, y), 0.4f);
          break;
        }
      }
    }
}

void Add(const std::string& name, Image img, dr::Vector2 pivot = {0.5f, 0.5f}) {
  Outline(img);
  dr::SpriteAtlas::Add(name, std::move(img), pivot);
}

// Leg lift per walking frame: two sets of legs in turn.
int Lift(int frame, int set) { return ((frame + set * 2) % 4 == 0) ? 1 : 0; }

// --- the crawler: a green shelled beetle on six legs ---
Image Crawler(int frame, bool walking) {
  Image img(14, 10, kClear);
  const Rgba8 shell{70, 150, 70, 255}, leg{40, 60, 36, 255};
  for (int i = 0; i < 3; ++i) {
    // Legs 0 and 2 lift on frame 0 and the middle leg on frame 2; on frames 1 and 3 all stand.
    const int up = walking ? Lift(frame, i % 2) : 0;
    // The height works out to 2 either way: a lifted leg covers rows 7 and 8, a standing one rows
    // 8 and 9.
    Fill(img, 3 + i * 3, 8 - up, 1, 2 - (up ? 1 : 0) + up, leg);
  }
  Blob(img, 6.5f, 5, 6, 3.6f, shell);
  Fill(img, 4, 3, 1, 1, Shade(shell, 0.6f));
  Fill(img, 7, 2, 1, 1, Shade(shell, 0.6f));
  Fill(img, 6, 5, 1, 1, Shade(shell, 0.6f));
  Blob(img, 11.5f, 5.5f, 2.4f, 2.2f, Shade(shell, 0.75f));  // head, facing right
  Put(img, 12, 5, kEye);
  Put(img, 13, 4, walking && frame % 2 ? kEyeGlow : kEye);
  return img;
}

// --- the hound: a lean violet runner with a spiked back ---
Image Hound(int frame, bool walking) {
  Image img(15, 10, kClear);
  const Rgba8 hide{130, 80, 170, 255}, spike{230, 210, 240, 255};
  // Neighbouring legs move in opposite directions: the first pair stands at x 3 and 4 on even
  // frames, at 1 and 6 on odd ones.
  const int stride = walking ? (frame % 2 == 0 ? 1 : -1) : 0;
  Fill(img, 2 + stride, 7, 1, 3, Shade(hide, 0.6f));
  Fill(img, 5 - stride, 7, 1, 3, Shade(hide, 0.6f));
  Fill(img, 9 + stride, 7, 1, 3, Shade(hide, 0.6f));
  Fill(img, 12 - stride, 7, 1, 3, Shade(hide, 0.6f));
  Blob(img, 7, 5.5f, 6, 2.4f, hide);
  // Spikes alternate between rows 2 and 3 and swap each frame, even while standing, since the
  // walking flag is not consulted here.
  for (int x = 3; x <= 9; x += 2) Put(img, x, 2 + (x / 2 + frame) % 2, spike);
  Blob(img, 12.5f, 4.5f, 2.4f, 2, Shade(hide, 1.1f));
  Put(img, 13, 4, kEye);
  Fill(img, 14, 5, 1, 1, spike);  // a fang
  return img;
}

// --- the thrower: a squat brown rock-golem; its arm is a sprite of its own ---
Image Thrower(int frame, bool walking) {
  Image img(13, 13, kClear);
  const Rgba8 stone{150, 110, 80, 255};
  // On odd walking frames the body sinks, the left leg leaves the ground and the right one
  // shortens from the top, keeping its foot on row 12.
  const int bob = walking && frame % 2 ? 1 : 0;
  Fill(img, 3, 10, 2, 3 - bob, Shade(stone, 0.6f));
  Fill(img, 8, 10 + bob, 2, 3 - bob, Shade(stone, 0.6f));
  Blob(img, 6.5f, 7 + bob * 0.5f, 5.4f, 4, stone);
  Blob(img, 7, 3 + bob * 0.5f, 3.2f, 2.8f, Shade(stone, 1.1f));
  Put(img, 8, 3 + bob, kEyeGlow);
  Put(img, 6, 3 + bob, kEyeGlow);
  Fill(img, 4, 7, 5, 1, Shade(stone, 0.75f));  // a crack across the chest
  return img;
}

Image ThrowerArm(int frame) {
  // Raised back, swinging over, thrown forward (and resting there).
  Image img(12, 12, kClear);
  const Rgba8 stone{170, 128, 92, 255};
  const float angle[] = {2.4f, 1.6f, 0.5f};
  // The clamp keeps the index inside the three-entry table and holds the last pose for later
  // frames.
  const float a = angle[std::clamp(frame, 0, 2)];
  for (int i = 0; i < 6; ++i) {
    const int x = 6 + static_cast<int>(std::round(std::cos(a) * i));
    // Sine is subtracted because rows grow downward. For angle 2.4 the last block, i = 5, lands at
    // (2, 3), up and behind; for 0.5 it lands at (10, 4), in front.
    const int y = 6 - static_cast<int>(std::round(std::sin(a) * i));
    Fill(img, x, y, 2, 2, stone);
  }
  // The rock is in the hand only until the throw, so the last frame shows an empty arm.
  if (frame < 2)
    Blob(img, 6.5f + std::cos(a) * 6, 6.5f - std::sin(a) * 6, 1.6f, 1.6f, Rgba8{110, 100, 96, 255});
  return img;
}

// --- the treasure box: a banded chest, its lock glinting ---
Image Chest(int frame) {
  Image img(13, 10, kClear);
  const Rgba8 wood{150, 92, 48, 255}, band{236, 196, 64, 255};
  Fill(img, 0, 3, 13, 7, wood);
  Fill(img, 1, 1, 11, 2, Shade(wood, 1.15f));
  Fill(img, 0, 4, 13, 1, band);
  Fill(img, 3, 1, 1, 9, band);
  Fill(img, 9, 1, 1, 9, band);
  Fill(img, 5, 4, 3, 3, Shade(band, 0.8f));
  Put(img, 6, 5, frame ? Rgba8{255, 255, 230, 255} : Shade(band, 0.5f));
  return img;
}

Image Plain(int frame) {
  Image img(12, 10, kClear);
  // Odd frames raise the body by half a pixel.
  Blob(img, 6, 5.5f - frame % 2 * 0.5f, 5.5f, 4, Rgba8{160, 160, 170, 255});
  Put(img, 9, 4, kEye);
  return img;
}

Image Bolt(Rgba8 core, Rgba8 glow, int w, int h) {
  Image img(w, h, kClear);
  Blob(img, w / 2.f, h / 2.f, w / 2.f, h / 2.f, glow);
  // The core goes on after the glow, half a pixel right of centre. A 6 by 4 bolt gets glow radii 3
  // and 2, core radii 2 and 1.5.
  Blob(img, w / 2.f + 0.5f, h / 2.f, w / 4.f + 0.5f, h / 4.f + 0.5f, core);
  return img;
}

// The death flash, painted white for the monster's colour to tint, with a
// grey rim that the tint darkens, so it reads on sky, grass and rock alike: a
// hot disc that bursts into a ring with eight rays, which widens, thins and
// fades over the frames.
Image Puff(int frame) {
  constexpr int kSize = 32;
  Image img(kSize, kSize, kClear);
  const float c = kSize / 2.f;
  const float t = static_cast<float>(frame) / (MonsterArt::kDieFrames - 1);  // 0 … 1
  const float outer = 5.f + t * 10.f;
  const float width = 4.f - t * 2.f;
  const float fade = 1.f - 0.55f * t;
  auto cover = [&](float dx, float dy) {
    const float d = std::sqrt(dx * dx + dy * dy);
    float a = 0;
    if (frame == 0 && d <= outer) a = 1;                          // the flash itself
    if (frame == 1 && d <= outer - width) a = 0.5f;               // its afterglow
    if (d <= outer && d >= outer - width) a = std::max(a, fade);  // the ring
    // Eight rays, out past the ring in the first frames.
    const float ax = std::abs(dx), ay = std::abs(dy);
    const bool ray = ax < 1.f || ay < 1.f || std::abs(ax - ay) < 1.3f;
    if (frame <= 2 && ray && d > outer && d < outer + 4.f - frame) a = std::max(a, 0.9f * fade);
    return a;
  };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float a = cover(dx, dy);
      uint8_t v = 255;
      if (a <= 0) {
        // The rim: a pixel beside the shape, in the shape's colour darkened.
        for (const auto& o : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
          a = std::max(a, cover(dx + o.first, dy + o.second));
        if (a <= 0) continue;
        v = 96;
      }
      img.At(x, y) = Rgba8{v, v, v, static_cast<uint8_t>(255 * std::min(a, 1.f))};
    }
  return img;
}

// A shard of the death burst: white in a grey rim, for the tint.
Image Shard() {
  Image img(4, 4, Rgba8{96, 96, 96, 255});
  Fill(img, 1, 1, 2, 2, Rgba8{255, 255, 255, 255});
  return img;
}

Image Core(int frame) {
  // A tall energy crystal in an iron cradle; it pulses.
  Image img(16, 24, kClear);
  const Rgba8 iron{90, 96, 110, 255}, crystal{80, 220, 255, 255};
  Fill(img, 2, 19, 12, 5, iron);
  Fill(img, 1, 22, 14, 2, Shade(iron, 0.8f));
  Blob(img, 8, 11, 4.2f, 9, frame ? Shade(crystal, 1.2f) : crystal);
  Fill(img, 7, 5, 1, 10, Rgba8{230, 255, 255, 255});
  // The posts are drawn after the crystal so that they overlap its foot.
  Fill(img, 3, 17, 2, 3, iron);
  Fill(img, 11, 17, 2, 3, iron);
  return img;
}

Image Mound() {
  // A burrow in a heap of dug-out earth.
  Image img(24, 12, kClear);
  // Centred on the bottom edge, so only the upper half of the ellipse shows as a heap.
  Blob(img, 12, 12, 12, 10, Rgba8{120, 84, 56, 255});
  Blob(img, 12, 11, 5, 4, Rgba8{24, 16, 14, 255});
  for (int x = 3; x < 22; x += 4) Put(img, x, 6 + x % 3, Rgba8{90, 62, 40, 255});
  return img;
}

Image Icon() {
  Image img(12, 12, kClear);
  Blob(img, 6, 6.5f, 3.5f, 5.5f, Rgba8{80, 220, 255, 255});
  Fill(img, 5, 3, 1, 6, Rgba8{230, 255, 255, 255});
  return img;
}

// The flag passed to paint tells walking from standing; a painter that ignores it gives both sets
// the same poses.
void PaintFrames(const std::string& look, const std::function<Image(int, bool)>& paint) {
  for (int f = 0; f < MonsterArt::kWalkFrames; ++f) Add(MonsterArt::Walk(look, f), paint(f, true));
  for (int f = 0; f < MonsterArt::kStandFrames; ++f)
    Add(MonsterArt::Stand(look, f), paint(f, false));
}

}  // namespace

// These builders are used for registering frames too, so changing a format here renames the stored
// sprites, such as "hound_walk_2".
std::string MonsterArt::Walk(const std::string& look, int frame) {
  return look + "_walk_" + std::to_string(frame);
}
std::string MonsterArt::Stand(const std::string& look, int frame) {
  return look + "_stand_" + std::to_string(frame);
}
std::string MonsterArt::Arm(int frame) { return "thrower_arm_" + std::to_string(frame); }
std::string MonsterArt::Die(int frame) { return "monster_die_" + std::to_string(frame); }

dr::Color MonsterArt::Tone(const std::string& look) {
  // The body colours the looks are painted in (the chest's is its gold bands).
  struct Entry {
    const char* look;
    Rgba8 tone;
  } constexpr kTones[] = {{"crawler", {70, 150, 70, 255}},
                          {"hound", {130, 80, 170, 255}},
                          {"thrower", {150, 110, 80, 255}},
                          {"chest", {236, 196, 64, 255}}};
  Rgba8 tone{160, 160, 170, 255};  // the plain blob of an unknown look
  for (const Entry& e : kTones)
    if (look == e.look) tone = e.tone;
  return dr::Color::Rgba8(tone.r, tone.g, tone.b);
}

// An unknown look gets the plain body, registered under its own name, so its frames can still be
// found.
void MonsterArt::PaintLook(const std::string& look) {
  if (look == "crawler")
    PaintFrames(look, Crawler);
  else if (look == "hound")
    PaintFrames(look, Hound);
  else if (look == "thrower")
    PaintFrames(look, Thrower);
  else if (look == "chest")
    PaintFrames(look, [](int f, bool) { return Chest(f % 2); });
  else
    PaintFrames(look, [](int f, bool) { return Plain(f); });
}

void MonsterArt::Paint() {
  for (int f = 0; f < kArmFrames; ++f) Add(Arm(f), ThrowerArm(f), {0.5f, 0.5f});
  for (int f = 0; f < kDieFrames; ++f) dr::SpriteAtlas::Add(Die(f), Puff(f));
  dr::SpriteAtlas::Add(kShard, Shard());
  Add("spit", Bolt({200, 255, 120, 255}, {90, 170, 60, 200}, 6, 4));
  Add("seeker", Bolt({255, 200, 255, 255}, {170, 80, 220, 200}, 6, 6));
  Add("rock", Bolt({150, 140, 130, 255}, {110, 100, 96, 255}, 6, 6));
  dr::SpriteAtlas::Add("master_bar_back", Image(16, 2, {30, 20, 20, 220}));
  dr::SpriteAtlas::Add("master_bar_fill", Image(16, 2, {90, 230, 90, 255}));
  Add("hart_core_0", Core(0), {0.5f, 0});
  Add("hart_core_1", Core(1), {0.5f, 0});
  Add("hart_icon", Icon());
  Add("nest_mound", Mound(), {0.5f, 0});
}
