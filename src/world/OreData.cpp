/*
 * Checks an ore catalogue on loading and recycles pickup objects between two lists, one of parked
 * pickups and one of those out in the world. GetSpriteById moves a pickup from the pool to the
 * loose list, and Remove moves it back. Both lists hold references that can outlive their object,
 * so each use tests them first. LoadCatalogue is static and leaves `ores` untouched; lookups work
 * only once that list is filled.
 */
#include "world/OreData.h"

#include <algorithm>

#include "common/SceneContext.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileSystem.h"
#include "engine/io/JsonRecord.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/OreController.h"
#include "world/OreMarks.h"

namespace {
struct Catalogue {
  std::vector<GoodsItemAssets> ores;
  static constexpr auto Fields() { return dr::FieldList(dr::Field("ores", &Catalogue::ores)); }
};
}  // namespace

std::vector<GoodsItemAssets> OreData::LoadCatalogue(const std::string& path) {
  std::optional<std::string> text = dr::FileSystem::ReadText(path);
  if (!text) throw dr::ContentError(path, "", "", "cannot be read");
  Catalogue catalogue;
  dr::JsonError error;
  if (!dr::FromJson(*text, catalogue, &error))
    throw dr::ContentError(path, "", error.key, error.message);
  for (size_t k = 0; k < catalogue.ores.size(); ++k) {
    const GoodsItemAssets& ore = catalogue.ores[k];
    const std::string entry = "ores[" + std::to_string(k) + "]";
    // GetAssetsById indexes by id - 1 without searching, so a gap or swap would return the wrong
    // ore. Ids 1, 3 fail at ores[1], which must be 2.
    if (ore.id != static_cast<int>(k) + 1)
      throw dr::ContentError(path, entry, "id",
                             "must be " + std::to_string(k + 1) + " (ids count from 1 in order)");
    if (ore.title.empty()) throw dr::ContentError(path, entry, "title", "is empty");
    if (ore.life <= 0) throw dr::ContentError(path, entry, "life", "must be positive");
    if (ore.coin < 0) throw dr::ContentError(path, entry, "coin", "must not be negative");
  }
  return catalogue.ores;
}

void OreData::Awake() { SceneContext::Of(*this).ores = this; }

void OreData::OnDestroy() {}

const GoodsItemAssets* OreData::GetAssetsById(int Id) const {
  if (Id - 1 < 0 || Id - 1 >= static_cast<int>(ores.size())) return nullptr;
  // Points into `ores`, and pickups keep it as their item, so resizing or replacing that vector
  // would leave them dangling.
  return &ores[static_cast<size_t>(Id - 1)];
}

dr::GameObject* OreData::GetSpriteById(int Id) {
  const GoodsItemAssets* ore = GetAssetsById(Id);
  if (!ore) return nullptr;
  dr::GameObject* pickup = nullptr;
  while (!pickup && !orePool_.empty()) {
    pickup = orePool_.front().Get();  // a parked pickup destroyed meanwhile is skipped
    orePool_.pop_front();
  }
  if (!pickup) pickup = dr::Instantiate(OreTemplate);
  if (!pickup) return nullptr;
  pickup->transform()->SetPosition({0, 0, 0});
  // A parked pickup was made kinematic; a handed-out one falls like a new one.
  if (auto* body = pickup->GetComponent<dr::Rigidbody2D>()) {
    body->SetBodyType(dr::RigidbodyType2D::Dynamic);
    body->SetVelocity({0, 0});
  }
  if (auto* controller = pickup->GetComponent<OreController>()) {
    // A reused pickup still carries the ore, sprite and life of its last use, so all three are set
    // again.
    controller->item = ore;
    controller->SetSprite(OreMarks::Piece(*ore));
    controller->Life = ore->life;
  }
  loose_.emplace_back(pickup);
  return pickup;
}

void OreData::ShowMarks() {
  // Parked pickups are left out because GetSpriteById picks their sprite afresh when it hands them
  // out.
  for (const dr::Ref<dr::GameObject>& p : loose_)
    if (dr::GameObject* pickup = p.Get())
      if (auto* controller = pickup->GetComponent<OreController>(); controller && controller->item)
        controller->SetSprite(OreMarks::Piece(*controller->item));
}

size_t OreData::LooseCount() {
  std::erase_if(loose_, [](const dr::Ref<dr::GameObject>& p) { return !p; });
  return loose_.size();
}

void OreData::ReturnLoose(const std::function<bool(dr::Vector3)>& keep) {
  // Collected first because Remove erases from `loose_`, which would invalidate the iterators of
  // the loop above it.
  std::vector<dr::GameObject*> back;
  for (const dr::Ref<dr::GameObject>& ref : loose_)
    if (dr::GameObject* p = ref.Get(); p && !keep(p->transform()->position())) back.push_back(p);
  for (dr::GameObject* p : back) Remove(p);
  // Called for its side effect: it drops references to pickups that were destroyed rather than
  // returned.
  LooseCount();
}

void OreData::Remove(dr::GameObject* pickup) {
  if (!pickup) return;
  pickup->transform()->SetPosition({99, 99, 0});
  if (auto* body = pickup->GetComponent<dr::Rigidbody2D>())
    body->SetBodyType(dr::RigidbodyType2D::Kinematic);
  std::lock_guard lock(poolLock_);
  dr::Ref<dr::GameObject> ref(pickup);
  std::erase(loose_, ref);
  // A second Remove of the same pickup stops here; queued twice, one object could be handed out as
  // two pickups.
  if (std::find(orePool_.begin(), orePool_.end(), ref) != orePool_.end()) return;
  orePool_.push_back(ref);
}
