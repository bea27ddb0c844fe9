/*
 * Runs the equip, unlock and upgrade actions on the selected shop row. Equip, unlock and the
 * confirmed upgrade each look up the row and the player record, let CompRules change the record,
 * then save and refresh what is on screen. Upgrading is split in two: UpEquip only asks, and the
 * dialog's yes button runs SUpEquip, with model_ holding the dialog in between.
 */
#include "economy/components/CompShopPanel.h"

#include "common/SaveService.h"

#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/CompRules.h"
#include "economy/components/CompShopList.h"
#include "economy/components/EquipItem.h"
#include "economy/components/WeapanManager.h"
#include "engine/core/GameObject.h"

void CompShopPanel::Init() {
  for (const dr::Ref<CompShopList>& list : lists)
    if (CompShopList* l = list.Get()) l->UpdateList();
}

void CompShopPanel::Clear() {
  for (const dr::Ref<CompShopList>& list : lists)
    if (CompShopList* l = list.Get()) l->Clear();
}

CompShopList* CompShopPanel::CheckedList() {
  // A hidden list may keep a selection of its own, so only a list active in the hierarchy counts.
  for (const dr::Ref<CompShopList>& list : lists)
    if (CompShopList* l = list.Get(); l && l->gameObject()->activeInHierarchy() && l->checkedEquip)
      return l;
  return nullptr;
}

EquipItem* CompShopPanel::GetCheckedEquip() {
  CompShopList* list = CheckedList();
  return list ? list->checkedEquip.Get() : nullptr;
}

void CompShopPanel::Refresh(EquipItem& row, bool equipped) {
  row.Init();
  // Acts as a click on the row that is already selected: the mark stays, and
  // EquipPanel::SetChecked fills the detail again with the new level, price and buttons.
  row.OnClick();
  WeapanManager* screen = equipped ? SceneContext::Of(*this).equipment.Get() : nullptr;
  if (screen)
    if (EquipPanel* worn = screen->EquipPanel.Get()) worn->UpdateList();
}

void CompShopPanel::UseEquip() {
  EquipItem* row = GetCheckedEquip();
  PlayerData* data = ShopContext::Data();
  if (!row || !row->compAssets || !data) return;
  CompRules::Equip(*data, *row->compAssets);
  ShopContext::Reapply();
  SaveService::Save(SaveReason::Equip);
  Refresh(*row, true);
}

void CompShopPanel::UnLockEquip() {
  EquipItem* row = GetCheckedEquip();
  PlayerData* data = ShopContext::Data();
  if (!row || !row->compAssets || !data) return;
  CompRules::Result r = CompRules::UnLock(*data, *row->compAssets);
  ShopContext::Tip(r.tip);
  if (!r.ok) return;
  SaveService::Save(SaveReason::Unlock);
  // Unlocking does not change what is equipped, so the screen's equipped list is left alone.
  Refresh(*row, false);
}

void CompShopPanel::UpEquip() {
  EquipItem* row = GetCheckedEquip();
  const PlayerData* data = ShopContext::Data();
  if (!row || !row->compAssets || !data) return;
  std::string tip;
  const int level = CompRules::OwnedLevel(*data, *row->compAssets);
  std::optional<std::string> question = CompRules::UpgradeQuestion(level, *row->compAssets, tip);
  if (!question) {
    ShopContext::Tip(tip);
    return;
  }
  // A Ref, because the dialog can outlive this panel; a yes after that does nothing.
  dr::Ref<CompShopPanel> self(this);
  model_ = ShopContext::Ask(*question, CompRules::kCancel, CompRules::kUpgrade, [self] {
    if (CompShopPanel* p = self.Get()) p->SUpEquip();
  });
}

void CompShopPanel::SUpEquip() {
  // The dialog stays open until it is closed here. Doing it first keeps it from staying up when
  // one of the checks below returns early.
  ShopContext::Close(model_);
  EquipItem* row = GetCheckedEquip();
  PlayerData* data = ShopContext::Data();
  if (!row || !row->compAssets || !data) return;
  // The level and the price are read again: the record may have moved on
  // while the dialog was open.
  const int level = CompRules::OwnedLevel(*data, *row->compAssets);
  CompRules::Result r = CompRules::ConfirmUpgrade(*data, *row->compAssets, level);
  ShopContext::Tip(r.tip);
  if (!r.ok) return;
  SaveService::Save(SaveReason::Upgrade);
  Refresh(*row, true);
}
