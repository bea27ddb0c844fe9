/*
 * Shows one hold entry as a row and leaves selection to the list. The texts come from a fresh
 * lookup by oreId, so Init can be called again whenever the count changes.
 */
#include "economy/components/WeaponItem.h"

#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/WeaponList.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

PlayerOreData* WeaponItem::ore() const {
  PlayerData* data = ShopContext::Data();
  return data ? data->GetOreById(oreId) : nullptr;
}

int WeaponItem::count() const {
  const PlayerOreData* e = ore();
  return e ? e->num : 0;
}

void WeaponItem::Init() {
  if (dr::ui::Text* t = titleText.Get()) t->SetText(title);
  if (dr::ui::Text* t = countText.Get()) t->SetText(std::to_string(count()));
  if (dr::ui::Image* i = iconImage.Get()) i->sprite = icon;
  // Applying the stored mark again keeps a selected row marked when Save refreshes it.
  SetChecked(isChecked);
}

void WeaponItem::Save() {
  if (count() != 0) {
    Init();
    return;
  }
  // Destroy acts only at the end of the frame, so the row is hidden first.
  gameObject()->SetActive(false);
  dr::Object::Destroy(gameObject());
}

void WeaponItem::Dalete() { dr::Object::Destroy(gameObject()); }

void WeaponItem::SetChecked(bool check) {
  isChecked = check;
  if (dr::ui::Image* mark = checkedImage.Get()) mark->gameObject()->SetActive(check);
}

void WeaponItem::OnClick() {
  if (WeaponList* list = gameObject()->GetComponentInParent<WeaponList>()) list->SetChecked(this);
}
