#include "economy/components/WeaponLost.h"

#include <algorithm>

#include "common/SaveService.h"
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
  WeapanManager* screen = WeapanManager::Instance;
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
  if (dr::ui::InputField* field = WeapanManager::Instance->LostInputField.Get())
    field->SetText("1");
  gameObject()->SetActive(true);
}

void WeaponLost::OnLost() {
  WeaponItem* row = Selected();
  PlayerOreData* entry = row ? row->ore() : nullptr;
  dr::ui::InputField* field = WeapanManager::Instance->LostInputField.Get();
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
  if (WeaponList* list = WeapanManager::Instance->WeaponList.Get()) list->SetChecked(row);
  gameObject()->SetActive(false);
}
