#include "hud/ShopSelectItem.h"

void ShopSelectItem::PointerClick(const dr::ui::PointerEvent& /*e*/) { Select(); }

void ShopSelectItem::Select() {
  // A copy: an action may change the list (the change counts from the next click).
  const std::vector<std::function<void()>> actions = callback;
  for (const auto& action : actions)
    if (action) action();
}
