#pragma once
/// One component row of the equipment screen: the component's title and
/// " Lv." with its owned level (1 when not owned); a mark while selected. Its
/// button selects it in the list that holds it. Rows are named
/// "Comp_<carName>".
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Image;
class Text;
}  // namespace dr::ui
struct CarCompAssets;

class EquipItem : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Text> titleText;
  dr::Ref<dr::ui::Text> levelText;
  const CarCompAssets* compAssets = nullptr;
  bool isChecked = false;
  dr::Ref<dr::ui::Image> checkedImage;

  void Init();
  void SetChecked(bool check);
  void OnClick();
};
