/*
 * Writes a WeaponPanelData record into the panel's widgets. SetPanelShow replaces the texts,
 * picture, lines and buttons together, so nothing of the previous record stays, and Init uses this
 * with an empty record. Callers make the detail lines with MakeLine first and pass them in the
 * record.
 */
#include "economy/components/WeaponPanel.h"

#include <algorithm>

#include "economy/ShopContext.h"
#include "economy/components/PanelGrid.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WeaponPanel::Init() { SetPanelShow({}); }

void WeaponPanel::SetPanelShow(const WeaponPanelData& data) {
  auto write = [](const dr::Ref<dr::ui::Text>& label, const std::string& text) {
    if (dr::ui::Text* t = label.Get()) t->SetText(text);
  };
  write(titleText, data.title);
  write(tileInfoText, data.tileInfo);
  write(infoText, data.info);
  if (dr::ui::Image* image = iconImage.Get()) {
    // A real icon is drawn plain; the default one is a stretchable frame.
    image->sprite = data.icon ? data.icon : defaultIcon;
    image->type = data.icon ? dr::ui::ImageType::Simple : dr::ui::ImageType::Sliced;
  }
  if (dr::GameObject* group = infoGroup.Get()) {
    // Old lines go before new ones are attached, or the new ones would be removed as well.
    ShopContext::RemoveChildren(group->transform());
    for (const dr::Ref<dr::GameObject>& line : data.grids)
      if (dr::GameObject* go = line.Get()) {
        go->transform()->SetParent(group->transform(), false);
        go->SetActive(true);
      }
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    if (dr::ui::Button* b = buttons[i].Get()) {
      const int index = static_cast<int>(i);
      // Ids without a button are ignored. With {1}, only the second button shows.
      b->gameObject()->SetActive(std::count(data.buttonIds.begin(), data.buttonIds.end(), index) >
                                 0);
    }
}

dr::GameObject* WeaponPanel::MakeLine(const std::string& text) {
  dr::GameObject* line = dr::Instantiate(itemGrid, nullptr);
  if (!line) return nullptr;
  // Stays hidden until SetPanelShow gives it a parent and activates it.
  line->SetActive(false);
  line->name = "Line";
  if (auto* grid = line->GetComponent<PanelGrid>())
    if (dr::ui::Text* t = grid->infoText.Get()) t->SetText(text);
  return line;
}

bool WeaponPanel::Shows(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= buttons.size()) return false;
  const dr::ui::Button* b = buttons[static_cast<size_t>(index)].Get();
  // False also when the button is on but a parent object is hidden.
  return b && b->gameObject()->activeInHierarchy();
}
