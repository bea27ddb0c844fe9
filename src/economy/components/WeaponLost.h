#pragma once
/// The throw-away dialog of the equipment screen: the selected ore's icon,
/// title and "数量:" with the pieces held, and the amount field (starting at
/// 1, kept within 1 … held by WeapanManager::LostNumberCheck). Confirming
/// ("ConfirmLost") throws that many away for nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Image;
class Text;
}  // namespace dr::ui

class WeaponLost : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Image> iconImage;
  dr::Ref<dr::ui::Text> titleText;
  dr::Ref<dr::ui::Text> numberText;

  void Show();
  void OnLost();
};
