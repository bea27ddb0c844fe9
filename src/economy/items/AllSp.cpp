/*
 * Loads and checks the special-item catalogue and answers lookups in it while the scene runs.
 * LoadCatalogue is static and only returns the parsed data; GetById searches carCompAssets, which
 * has to be filled separately. Awake publishes the component in the scene context, where the item
 * bag finds it.
 */
#include "economy/items/AllSp.h"

#include <algorithm>
#include <set>

#include "common/SceneContext.h"
#include "engine/core/ContentError.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAtlas.h"

// Looked up by name on every call; nothing is cached in the record.
const dr::Sprite* CenterShopItemAssets::Sprite() const { return dr::SpriteAtlas::Find(sprite); }

namespace {
// Checks what can be judged from one record alone; rules on ids need the whole list and stay in
// LoadCatalogue.
void CheckItem(const std::string& path, const std::string& entry, const CenterShopItemAssets& r) {
  if (r.title.empty()) throw dr::ContentError(path, entry, "title", "is empty");
  if (r.sprite.empty()) throw dr::ContentError(path, entry, "sprite", "is empty");
  if (r.goldCoin < 0) throw dr::ContentError(path, entry, "goldCoin", "must not be negative");
}
}  // namespace

SpecialCatalogue AllSp::LoadCatalogue(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  SpecialCatalogue catalogue;
  dr::JsonError error;
  if (!dr::FromJson(*text, catalogue, &error))
    throw dr::ContentError(path, "", error.key, error.message);
  // Collects every item id and serves three checks: repeats, missing effect ids and unknown ids on
  // sale.
  std::set<int> ids;
  for (size_t k = 0; k < catalogue.items.size(); ++k) {
    const CenterShopItemAssets& r = catalogue.items[k];
    const std::string entry = "items[" + std::to_string(k) + "]";
    CheckItem(path, entry, r);
    if (!ids.insert(r.id).second)
      throw dr::ContentError(path, entry, "id", std::to_string(r.id) + " is used twice");
  }
  // The item bag gives these ids their effects: a catalogue without one
  // would leave an effect that can never be bought.
  for (int id = kFirstEffectId; id <= kLastEffectId; ++id)
    if (!ids.count(id))
      throw dr::ContentError(path, "", "items", "id " + std::to_string(id) + " is missing");
  // Runs after the items loop because it needs the full id set. An id listed twice in onSale
  // passes.
  for (size_t k = 0; k < catalogue.onSale.size(); ++k)
    if (!ids.count(catalogue.onSale[k]))
      throw dr::ContentError(path, "onSale[" + std::to_string(k) + "]", "",
                             "id " + std::to_string(catalogue.onSale[k]) + " is not in items");
  return catalogue;
}

void AllSp::Awake() { SceneContext::Of(*this).items = this; }

void AllSp::OnDestroy() {}

// Linear search; the result points into carCompAssets, so changing that vector would leave callers
// with dangling pointers.
const CenterShopItemAssets* AllSp::GetById(int id) const {
  for (const CenterShopItemAssets& r : carCompAssets)
    if (r.id == id) return &r;
  return nullptr;
}
