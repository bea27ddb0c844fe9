/*
 * Picks the plain or the marked sprite of an ore by a file-wide flag that changes only in Refresh,
 * so a new preference value has no effect on Face and Piece until Refresh runs.
 */
#include "world/OreMarks.h"

#include <string>

#include "common/AudioManager.h"
#include "engine/io/Preferences.h"
#include "engine/render/SpriteAtlas.h"
#include "world/GoodsItemAssets.h"
#include "world/WorldArt.h"

namespace {

bool shown = true;
dr::Preferences* store = nullptr;

const dr::Sprite* Twin(const std::string& name, const dr::Sprite* plain) {
  if (!shown || name.empty()) return plain;
  const dr::Sprite* marked = dr::SpriteAtlas::Find(WorldArt::MarkedName(name));
  return marked ? marked : plain;
}

}  // namespace

bool OreMarks::Shown() { return shown; }

bool OreMarks::Refresh() {
  dr::Preferences& prefs = store ? *store : AudioManager::GamePreferences();
  const bool now = prefs.GetInt(kPrefKey, 1) != 0;
  // Compared before `shown` is overwritten; going from 1 to 5 is no change, as both are nonzero.
  const bool changed = now != shown;
  shown = now;
  return changed;
}

void OreMarks::UseStore(dr::Preferences* s) { store = s; }

const dr::Sprite* OreMarks::Face(const GoodsItemAssets& ore) {
  return Twin(ore.spriteName, ore.sprite());
}

const dr::Sprite* OreMarks::Piece(const GoodsItemAssets& ore) {
  return Twin(ore.oreSpriteName, ore.oreSprite());
}
