/*
 * Fills one component row and passes its clicks on: the row does not select itself but asks the
 * EquipPanel above it, which calls SetChecked back on the old and the new row.
 */
#include "economy/components/EquipItem.h"

#include "economy/ShopContext.h"
#include "economy/components/CompRules.h"
#include "economy/components/EquipPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void EquipItem::Init() {
  if (!compAssets) return;
  if (dr::ui::Text* t = titleText.Get()) t->SetText(compAssets->title);
  const PlayerData* data = ShopContext::Data();
  const int level = data ? CompRules::OwnedLevel(*data, *compAssets) : 1;
  if (dr::ui::Text* t = levelText.Get()) t->SetText(" Lv." + std::to_string(level));
  // Brings the mark in line with the flag, so refreshing a selected row keeps it marked.
  SetChecked(isChecked);
}

void EquipItem::SetChecked(bool check) {
  isChecked = check;
  if (dr::ui::Image* mark = checkedImage.Get()) mark->gameObject()->SetActive(check);
}

void EquipItem::OnClick() {
  if (EquipPanel* list = gameObject()->GetComponentInParent<EquipPanel>()) list->SetChecked(this);
}
