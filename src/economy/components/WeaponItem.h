#pragma once
/// One cargo row of the equipment screen: the ore's title, the pieces held,
/// its icon and a mark while selected. Rows are named "Ore_<id>".
///
/// The row keeps the ore id of its hold entry and finds the entry again when
/// it needs it: the hold may gain entries while the screen is open, and a
/// reference into the list would then point at moved memory.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
struct Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace dr
struct GoodsItemAssets;
struct PlayerOreData;

class WeaponItem : public dr::Behaviour {
 public:
  dr::Ref<dr::ui::Text> titleText;
  dr::Ref<dr::ui::Text> countText;
  dr::Ref<dr::ui::Image> iconImage;
  dr::Ref<dr::ui::Image> checkedImage;
  const GoodsItemAssets* goodsItem = nullptr;
  bool isChecked = false;
  int oreId = 0;  ///< the hold entry this row shows
  const dr::Sprite* icon = nullptr;
  std::string title;

  /// The hold entry, or nullptr once it is gone.
  PlayerOreData* ore() const;
  /// Pieces held (0 once the entry is gone).
  int count() const;

  void Init();
  /// After a throw-away: shows the new count, or removes the row at once
  /// when the entry is gone.
  void Save();
  /// Removes the row at the end of the frame.
  void Dalete();
  void SetChecked(bool check);
  void OnClick();
};
