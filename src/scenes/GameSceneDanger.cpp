/*
 * Paints the pixel art of the hazards and builds the objects that wear it: spikes, loose blocks,
 * two kinds of bomb and an explosion. The painters store sprites under names which the template
 * builders look up when an object is made, so PaintArt has to run before the first one is built.
 * RegisterTemplates ties template names to builders and offers some of them to scripts, and
 * Connect gives the map the ones it places itself. BuildSpikes serves both the templates and the
 * prebuilt structures. The dump providers read the lists of live bombs and hazards when a dump is
 * taken.
 */
#include "scenes/GameSceneDanger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ColorMix.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/Spawnables.h"
#include "engine/script/StateDump.h"
#include "monsters/BoomR.h"
#include "monsters/Ryan.h"
#include "monsters/RyanBuild.h"
#include "monsters/Skuai.h"
#include "monsters/Zhadan.h"
#include "world/MapManger.h"

namespace {
using dr::Rgba8;

// Painter and template both loop over this count, so each frame looked up has been painted.
constexpr int kSpikeFrames = 4;
// Also sets how long the explosion lasts, in BoomTemplate.
constexpr int kBoomFrames = 6;
// Spikes take far less than the bare default: a new rig has about 120 life.
constexpr float kSpikeDamage = 60;
// Against about 120 life this takes three full hits, where kSpikeDamage takes two.
constexpr float kBuildSpikeDamage = 40;

// Fixed noise, so the art is the same in every run. The last argument picks an unrelated pattern
// for each use, such as 11 for the block's outline and 14 for its grain.
uint32_t Hash(int x, int y, int s) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(s) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

std::string Frame(const char* prefix, int f) { return std::string(prefix) + std::to_string(f); }

void PaintSpikes() {
  // A row of steel spikes standing up from a plate, their tips glinting red
  // in turn: sharp, and plainly not ground.
  for (int f = 0; f < kSpikeFrames; ++f) {
    const float glow = 0.55f + 0.45f * std::sin(f * 3.14159f / 2);
    dr::SpriteAtlas::Paint(Frame("hazard_spike_", f), 16, 16, [glow](int x, int y) {
      if (y >= 13) return y == 13 ? Rgba8{150, 146, 150, 255} : Rgba8{70, 64, 70, 255};  // plate
      // Three spikes, 6 px wide at the foot (the middle one 4), rising 9 to 12 px.
      const int spike = x < 5 ? 0 : x < 11 ? 1 : 2;
      // Centres of the three feet: they stand in columns 0 to 4, 5 to 10 and 11 to 15.
      const float foot = spike == 1 ? 8.f : spike == 0 ? 2.5f : 13.5f;
      const int height = spike == 1 ? 12 : 9 + static_cast<int>(Hash(spike, 0, 5) % 2);
      const int tipY = 13 - height;
      // Widens evenly from 0 at the tip to 3 at the plate. For the middle spike, 12 high with its
      // tip at row 1, row 7 gives 3 * 6 / 12 = 1.5.
      const float halfWidth = 3.f * (y - tipY) / height;
      const float dx = x + 0.5f - foot;
      // Above the tip the half width is negative and means nothing, so those rows are dropped
      // first.
      if (y < tipY || std::fabs(dx) > halfWidth + 0.35f) return Rgba8{0, 0, 0, 0};
      if (std::fabs(dx) > halfWidth - 0.5f) return Rgba8{34, 30, 36, 255};  // outline
      if (y <= tipY + 1)
        return Rgba8{255, static_cast<uint8_t>(60 + 120 * glow),
                     static_cast<uint8_t>(40 + 60 * glow), 255};
      return dx < 0 ? Rgba8{214, 214, 224, 255} : Rgba8{128, 126, 138, 255};  // lit left
    });
  }
}

void PaintBlock() {
  dr::SpriteAtlas::Paint("hazard_block", 16, 16, [](int x, int y) {
    // A loose block of rock: a rough lump nearly the size of its cell, lit
    // from above, with cracks through it and dark gaps round it where it has
    // come away from the rock, and grit trickling from its underside.
    const float dx = std::fabs(x - 7.5f), dy = y - 7.5f;
    // The noise is taken per 4 by 4 square, so the edge steps between 7.6 and 6.9 in chunks and
    // does not fray pixel by pixel.
    const float edge = 7.6f - 0.7f * (Hash(x / 4, y / 4, 11) % 2);
    // The sum of both distances cuts the corners: at (1, 1) it is 6.5 + 6.5 = 13, which is already
    // outside.
    const bool inside = dx < edge && std::fabs(dy) < edge - 0.3f &&
                        dx + std::fabs(dy) < 13.f - (Hash(x, y, 12) % 2);
    if (!inside) {
      // Row 15 lies 7.5 from the centre, beyond the block's furthest reach of 7.3, so it is free
      // for grit, in about a quarter of its columns.
      if (y == 15 && Hash(x, 0, 13) % 4 == 0) return Rgba8{120, 108, 96, 200};  // grit
      return Rgba8{0, 0, 0, 0};
    }
    // A pixel is rim when one of its four neighbours would fall past the edge. The corner cut is
    // not tested again, so the slanted corners get no dark line of their own.
    const bool rim = !(std::fabs(x + 1 - 7.5f) < edge && std::fabs(x - 1 - 7.5f) < edge &&
                       std::fabs(dy + 1) < edge - 0.3f && std::fabs(dy - 1) < edge - 0.3f);
    if (rim) return Rgba8{28, 24, 26, 255};
    // The first crack leans as it goes down: x is 5 at row 3, 6 in rows 4 to 7, and 7 in rows 8
    // and 9.
    if ((x == 5 + y / 4 && y > 2 && y < 10) || (y == 9 && x > 8 && x < 13))
      return Rgba8{46, 42, 44, 255};  // cracks
    // Three bands of light: rows up to 4 are brighter, rows from 11 down are darker, and the grain
    // then varies each by about a tenth.
    const float light = dy < -3 ? 1.2f : dy > 3 ? 0.72f : 1.f;
    const Rgba8 stone{122, 112, 104, 255};
    const float grain = 0.9f + 0.2f * (Hash(x, y, 14) % 100) / 100.f;
    return dr::Shade(stone, light * grain);
  });
}

void PaintBombs() {
  auto bomb = [](const char* name, Rgba8 shell, Rgba8 band) {
    dr::SpriteAtlas::Paint(name, 12, 12, [shell, band](int x, int y) {
      const float dx = x - 5.5f, dy = y - 6.5f;
      // The fuse is tested before the round body, since part of it lies outside the circle and
      // would be cut away.
      if (y <= 2 && x >= 6 && x <= 7)
        return y == 0 ? Rgba8{255, 220, 80, 255} : Rgba8{90, 70, 50, 255};
      if (dx * dx + dy * dy > 26) return Rgba8{0, 0, 0, 0};
      if (y == 6 || y == 7) return band;
      // The highlight adds 40 with no cap, so a shell's channels must stay at 215 or below or they
      // wrap round to dark; 52 gives 92.
      return dx + dy < -2
                 ? Rgba8{static_cast<uint8_t>(shell.r + 40), static_cast<uint8_t>(shell.g + 40),
                         static_cast<uint8_t>(shell.b + 40), 255}
                 : shell;
    });
  };
  bomb("bomb_plain", {44, 44, 52, 255}, {200, 60, 40, 255});
  // The C4 charge: a red brick with a timer face.
  dr::SpriteAtlas::Paint("bomb_c4", 12, 12, [](int x, int y) {
    if (y < 3 || y > 10) return Rgba8{0, 0, 0, 0};
    if (x >= 3 && x <= 8 && y >= 5 && y <= 7) return Rgba8{30, 40, 30, 255};
    if (x >= 4 && x <= 7 && y == 6) return Rgba8{120, 255, 120, 255};
    return (x % 4 == 0) ? Rgba8{110, 24, 20, 255} : Rgba8{170, 36, 30, 255};
  });
}

void PaintBoom() {
  // A ball of fire that swells, turns to smoke and fades.
  for (int f = 0; f < kBoomFrames; ++f) {
    // Runs from 0 to 1 over the frames: 0, 0.2, 0.4 and so on.
    const float t = f / static_cast<float>(kBoomFrames - 1);
    dr::SpriteAtlas::Paint(Frame("boom_fx_", f), 16, 16, [t, f](int x, int y) {
      const float dx = x - 7.5f, dy = y - 7.5f;
      // Up to 2 pixels of noise are added to the distance, which makes the edge ragged; the frame
      // number is the seed, so the edge flickers.
      const float d = std::sqrt(dx * dx + dy * dy) + (Hash(x, y, f) % 3);
      // Full size is reached halfway through: the radius is 3, 5.4 and 7.8 in the first three
      // frames, then 9.
      const float r = 3 + 6 * std::min(1.f, t * 2);
      if (d > r) return Rgba8{0, 0, 0, 0};
      const float k = d / r;
      // Fades from 255 in the first frame to about a fifth of that in the last, so it never quite
      // vanishes by itself.
      const auto a = static_cast<uint8_t>(255 * (1 - t * 0.8f));
      // Smoke takes over in the last two frames, where t is 0.8 and 1; before that the colour goes
      // by k, from a pale core to a red edge.
      if (t > 0.6f) return Rgba8{90, 84, 80, a};
      if (k < 0.4f) return Rgba8{255, 250, 200, a};
      if (k < 0.75f) return Rgba8{255, 170, 40, a};
      return Rgba8{210, 60, 20, a};
    });
  }
}

dr::SpriteRenderer* Sprite(dr::GameObject& root, const std::string& name, const char* layer,
                           int order) {
  auto* r = root.AddComponent<dr::SpriteRenderer>();
  // With no such sprite in the atlas the object is still built, only without a picture.
  if (dr::SpriteAtlas::Has(name)) r->SetSprite(name);
  r->SetSortingLayerName(layer);
  r->sortingOrder = order;
  return r;
}

// Solid to the rig and its probes, but the drill ray ignores the tag.
void Solid(dr::GameObject& root, dr::Vector2 size) {
  root.tag = "Hazard";
  root.layer = dr::PhysicsLayers::NameToLayer("Ground");
  root.AddComponent<dr::BoxCollider2D>()->SetSize(size);
}

// Two boxes on one object: a solid one that stops bodies and a larger trigger that notices the
// touch. The component that deals the damage is added by BuildSpikes beforehand.
void SpikesTemplate(dr::GameObject& root) {
  Sprite(root, Frame("hazard_spike_", 0), "Ground", 4);
  auto* anim = root.AddComponent<dr::SpriteAnimation>();
  for (int f = 0; f < kSpikeFrames; ++f)
    anim->frames.push_back(dr::SpriteAtlas::Find(Frame("hazard_spike_", f)));
  anim->fps = 6;
  Solid(root, {0.96f, 0.96f});
  // A touch counts a little before the rig presses on the crystals.
  auto* touch = root.AddComponent<dr::BoxCollider2D>();
  touch->SetSize({Ryan::kTouchSize, Ryan::kTouchSize});
  touch->SetIsTrigger(true);
}

void BlockTemplate(dr::GameObject& root) {
  Sprite(root, "hazard_block", "Ground", 4);
  // Leaves 0.03 free on each side of its cell, so a falling block does not catch on the walls of a
  // shaft one cell wide.
  Solid(root, {0.94f, 0.94f});
  auto* body = root.AddComponent<dr::Rigidbody2D>();
  body->SetMass(8);
  body->SetGravityScale(1.5f);
  // Without this the block could tip over and jam, or come to rest askew to the cells.
  body->SetFreezeRotation(true);
  root.AddComponent<Skuai>();
}

// Both bombs share this body and differ only in picture and type.
void BombTemplate(dr::GameObject& root, const char* sprite, Zhadan::BoomType type) {
  Sprite(root, sprite, "Effects", 1);
  root.layer = dr::PhysicsLayers::NameToLayer("Bomb");
  auto* body = root.AddComponent<dr::Rigidbody2D>();
  body->SetFreezeRotation(true);
  body->SetGravityScale(1.5f);
  root.AddComponent<dr::CircleCollider2D>()->SetRadius(0.3f);
  root.AddComponent<Zhadan>()->boomType = type;
}

void BoomTemplate(dr::GameObject& root) {
  Sprite(root, Frame("boom_fx_", 0), "Effects", 5)->transform()->localScale = {1.4f, 1.4f, 1};
  auto* anim = root.AddComponent<dr::SpriteAnimation>();
  for (int f = 0; f < kBoomFrames; ++f)
    anim->frames.push_back(dr::SpriteAtlas::Find(Frame("boom_fx_", f)));
  anim->fps = 12;
  anim->loop = false;
  auto* area = root.AddComponent<dr::BoxCollider2D>();
  area->SetSize({1, 1});
  // A trigger reports what it overlaps without pushing it.
  area->SetIsTrigger(true);
  // Six frames at 12 a second make 0.5 s, exactly the length of the animation. The 12 repeats fps
  // above: change both together.
  root.AddComponent<BoomR>()->duration = kBoomFrames / 12.f;
}

// The ordered type keeps keys as they were added, so a caller's own keys, such as fuse, come after
// name, x and y.
nlohmann::ordered_json Position(const dr::GameObject& object) {
  nlohmann::ordered_json j;
  j["name"] = object.name;
  const dr::Vector3 p = object.transform()->position();
  j["x"] = p.x;
  j["y"] = p.y;
  return j;
}

}  // namespace

void GameSceneDanger::PaintArt() {
  PaintSpikes();
  PaintBlock();
  PaintBombs();
  PaintBoom();
}

// Spikes in a structure get a component of their own and a lower damage; pictures and colliders
// are the same for both.
void GameSceneDanger::BuildSpikes(dr::GameObject& root, bool inStructure) {
  if (inStructure) {
    root.AddComponent<RyanBuild>()->shanghai = kBuildSpikeDamage;
  } else {
    root.AddComponent<Ryan>()->shanghai = kSpikeDamage;
  }
  SpikesTemplate(root);
}

void GameSceneDanger::RegisterTemplates() {
  dr::Template::Register(kSpikes, [](dr::GameObject& root) { BuildSpikes(root, false); });
  dr::Template::Register(kBuildSpikes, [](dr::GameObject& root) { BuildSpikes(root, true); });
  dr::Template::Register(kBlock, BlockTemplate);
  dr::Template::Register(kBomb, [](dr::GameObject& root) {
    BombTemplate(root, "bomb_plain", Zhadan::BoomType::ZhaDan);
  });
  dr::Template::Register(
      kC4, [](dr::GameObject& root) { BombTemplate(root, "bomb_c4", Zhadan::BoomType::C4); });
  dr::Template::Register(kBoom, BoomTemplate);
  // A hazard spawned by a script stands in its cell as if the cell had been
  // drawn as one: the ground there goes (else a block would sit inside solid
  // earth, whose collider has no inside, and drop through it).
  auto openCell = [](dr::GameObject& hazard) {
    // Looked up at each spawn, not at registration, when there may be no world yet. Without one
    // the hazard simply stays where it is.
    MapManger* map = SceneContext::Active().world.Get();
    if (!map) return;
    const dr::Vector3Int cell = map->WorldToCell(hazard.transform()->position());
    map->SetTile(cell, nullptr, true);
  };
  dr::Spawnables::Add(kSpikes, openCell);
  dr::Spawnables::Add(kBlock, openCell);
  // Bombs are loose bodies that do not fill a cell, so the ground where they appear is left alone.
  dr::Spawnables::Add(kBomb);
  dr::Spawnables::Add(kC4);
}

// The map gets templates, not objects, so they must be registered under these names before it
// makes one.
void GameSceneDanger::Connect(MapManger& map) {
  map.ryan = dr::Template(kSpikes);
  map.skuai = dr::Template(kBlock);
  map.BoomAniPrb = dr::Template(kBoom);
}

void GameSceneDanger::RegisterDumpProviders() {
  dr::StateDump::AddProvider("bombs", [] {
    // Made an array at once, so that with no bombs the dump shows an empty list and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Zhadan* bomb : Zhadan::All()) {
      nlohmann::ordered_json j = Position(*bomb->gameObject());
      j["fuse"] = bomb->FuseLeft();
      list.push_back(std::move(j));
    }
    return list;
  });
  dr::StateDump::AddProvider("hazards", [] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const HazardCell* hazard : HazardCell::All())
      list.push_back(Position(*hazard->gameObject()));
    return list;
  });
}
