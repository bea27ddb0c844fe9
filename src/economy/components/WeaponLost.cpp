#include "economy/components/WeaponLost.h"

#include <algorithm>

#include "common/SaveService.h"
#include "common/SceneContext.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponItem.h"
#include "economy/components/WeaponList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {
WeaponItem* Selected() {
  WeapanManager* screen = SceneContext::Active().equipment.Get();
  WeaponList* list = screen ? screen->WeaponList.Get() : nullptr;
  return list ? list->checkedWeapon.Get() : nullptr;
}
}  // namespace

void WeaponLost::Show() {
  WeaponItem* row = Selected();
  if (!row || !row->ore()) return;
  if (dr::ui::Image* i = iconImage.Get()) i->sprite = row->icon;
  if (dr::ui::Text* t = titleText.Get()) t->SetText(row->title);
  if (dr::ui::Text* t = numberText.Get()) t->SetText("数量:" + std::to_string(row->count()));
  // The dialog is part of the equipment screen, so a selected row means the screen is there.
  WeapanManager& screen = SceneContext::Need(SceneContext::Of(*this).equipment, "equipment screen");
  if (dr::ui::InputField* field = screen.LostInputField.Get()) field->SetText("1");
  gameObject()->SetActive(true);
}

void WeaponLost::OnLost() {
  WeaponItem* row = Selected();
  PlayerOreData* entry = row ? row->ore() : nullptr;
  WeapanManager& screen = SceneContext::Need(SceneContext::Of(*this).equipment, "equipment screen");
  dr::ui::InputField* field = screen.LostInputField.Get();
  if (!entry || !field) {
    gameObject()->SetActive(false);
    return;
  }
  // The field's check keeps the amount in range; an amount that slipped past
  // it (a held count that shrank meanwhile) is held to the range here too.
  const int a = std::clamp(WeapanManager::ParseAmount(field->text()), 1, entry->num);
  const int before = entry->num;
  entry->num -= a;
  if (a == before)
    if (PlayerData* data = ShopContext::Data())
      std::erase_if(data->ores, [&](const PlayerOreData& e) { return &e == entry; });
  row->Save();
  SaveService::Save(SaveReason::ThrowAway);
  if (WeaponList* list = screen.WeaponList.Get()) list->SetChecked(row);
  gameObject()->SetActive(false);
}
