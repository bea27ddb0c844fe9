#pragma once
/// One row of the item bag: an owned special item's icon, title and count,
/// and its action group with the use button (hidden until the row is
/// opened).
///
/// Life and fuel refills fill up to the full amount; one used with the value
/// at or above it is refused with a tip and kept. Using an item consumes one unit of the record's
/// first entry with the item's id, except a door item that finds no free door slot ("没有可用传送门
/// 位置"), a refill with nothing to fill and items without an effect. The entry leaves the record
/// when its count reaches 0, and the bag is rebuilt at once. Nothing is saved here.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace dr
struct CenterShopItemAssets;
struct PlayerSpData;

class SpItem : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> funcGroup;
  const CenterShopItemAssets* itemAssets = nullptr;  ///< into AllSp's catalogue
  dr::Ref<dr::ui::Image> icon;
  dr::Ref<dr::ui::Text> title;
  dr::Ref<dr::ui::Text> num;

  static constexpr const char* kNoDoorTip = "没有可用传送门位置";
  /// A refill used with nothing to fill: refused, the item kept.
  static constexpr const char* kLifeFullTip = "耐久已满，无需维修";
  static constexpr const char* kFuelFullTip = "燃料已满，无需加油";

  /// Shows the item's sprite, title and owned count; the action group hides.
  /// The bag calls it as it makes the row; Start() only for a row it did not.
  void ShowItem();
  void Start() override;

  /// The row's button: opens or closes the action group, and selects the
  /// row in its bag while open.
  void Toggle();
  /// Uses one unit (see above). False when nothing was used.
  bool Use();

  /// The record's first entry with this row's id, or nullptr.
  PlayerSpData* Entry() const;

 private:
  bool shown_ = false;
  /// Applies the item's effect; whether a unit is used up.
  bool Apply(int id);
  /// Fills `value` up to `full`, or refuses with `fullTip` when it is there.
  static bool Refill(double& value, double full, const char* fullTip);
};
