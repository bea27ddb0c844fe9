#pragma once
/// One cargo row of the cargo bag: the ore's icon and how many pieces are in
/// the hold. Its button shows the ore's details in the bag it reports to
/// (the scene's OliBag).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Image;
class Text;
}  // namespace dr::ui
struct GoodsItemAssets;

class BagItem : public dr::Behaviour {
 public:
  const GoodsItemAssets* itemAssets = nullptr;
  dr::Ref<dr::ui::Image> icon;
  dr::Ref<dr::ui::Text> numText;

  void ShowInfo();
};
