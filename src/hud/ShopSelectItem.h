#pragma once
/// Turns a click or tap on its object into configured actions: every action of
/// `callback` runs in the order it was added; the pointer event itself is not
/// read. The object needs a graphic that takes pointers (an Image will do).
#include <functional>
#include <vector>

#include "engine/ui/PointerTarget.h"
#include "engine/ui/UIBehaviour.h"

class ShopSelectItem : public dr::ui::UIBehaviour, public dr::ui::PointerTarget {
 public:
  std::vector<std::function<void()>> callback;

  void PointerClick(const dr::ui::PointerEvent& e) override;
  /// Runs the actions (what a click does).
  void Select();
};
