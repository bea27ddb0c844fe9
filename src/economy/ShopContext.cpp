/*
 * Gives the shop code one way to the player record, the ore catalogue and the UI's tips and
 * dialogs. A record set with UseRecord takes precedence over the scene vehicle's data, in Data and
 * Reapply alike.
 */
#include "economy/ShopContext.h"

#include "common/SceneContext.h"
#include "engine/core/GameObject.h"
#include "hud/UIManager.h"
#include "hud/UIModel.h"
#include "vehicle/PlayerController.h"
#include "world/OreData.h"

namespace {
PlayerData* gRecord = nullptr;
}  // namespace

// Keeps the bare pointer without owning it: the record must outlive its use here, and nullptr
// switches back to the vehicle's data.
void ShopContext::UseRecord(PlayerData* record) { gRecord = record; }

PlayerData* ShopContext::Data() {
  if (gRecord) return gRecord;
  PlayerController* vehicle = SceneContext::Active().vehicle.Get();
  return vehicle ? &vehicle->data : nullptr;
}

void ShopContext::Reapply() {
  if (gRecord) {
    gRecord->Init();
    return;
  }
  if (PlayerController* vehicle = SceneContext::Active().vehicle.Get()) vehicle->Init(false);
}

const std::vector<GoodsItemAssets>& ShopContext::Ores() {
  // Static, so the returned reference stays valid when there is no catalogue.
  static const std::vector<GoodsItemAssets> none;
  const OreData* catalogue = SceneContext::Active().ores.Get();
  return catalogue ? catalogue->ores : none;
}

void ShopContext::Tip(const std::string& text) {
  if (!text.empty()) UIManager::Active().Tips({text, 2});
}

dr::Ref<UIModel> ShopContext::Ask(const std::string& text, const std::string& no,
                                  const std::string& yes, std::function<void()> onYes) {
  return UIManager::Active().Model({text, no, yes, {}, std::move(onYes)});
}

void ShopContext::Close(const dr::Ref<UIModel>& dialog) {
  if (UIModel* d = dialog.Get(); d && !d->IsClosed()) d->Close();
}

void ShopContext::RemoveChildren(dr::Transform* parent) {
  if (!parent) return;
  // Counting down keeps the remaining indices valid even if a child leaves the list during the
  // loop.
  for (int i = parent->childCount(); i-- > 0;) {
    dr::GameObject* child = parent->GetChild(i)->gameObject();
    child->SetActive(false);
    dr::Object::Destroy(child);
  }
}
