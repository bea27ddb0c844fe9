#pragma once
/// The base's screens as the game scene builds them, on their own canvas over
/// the HUD (under the game-over panel, the menu and the messages):
///
///   "SalePanel"      the sale counter (OliBag with Shop): cargo rows "Ore_<id>",
///                    the total, "SellAll" (全部出售)
///   "ServicePanel"   the service counter (CenterBag): "Repair" (维修), "Refuel" (加油)
///   "StorePanel"     the item shop (CenterShop): rows "Item_<id>" with "Buy" (购买)
///   "WorkshopPanel"  the card shop: one page per slot and one of owned components
///                    (tabs "Tab_<slot>", "Tab_Owned"), cards "Card_<carName>" with
///                    "UnLock", "Up", "Use"; "OpenList" (列表) opens the equipment
///                    screen in shop mode
///   "EquipScreen"    the equipment screen (WeapanManager): cargo rows "Ore_<id>" or
///                    component rows "Comp_<carName>", the equipped list, the detail
///                    panel with "Use", "Lost", "UnLock", "Up"; the throw-away dialog
///                    "LostDialog" with the amount field "LostAmount" and "ConfirmLost"
///
/// Every panel has its "Close" and pauses nothing; the function buttons of the
/// base's points open the first four, the HUD button "OpenEquip" (装备) opens
/// the equipment screen in storage mode.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <vector>

#include "economy/BalanceLabel.h"

namespace dr {
class Transform;
}
struct HudParts;
class AllSp;

class BaseScreens {
 public:
  using Openers = std::map<std::string, std::shared_ptr<std::function<void()>>>;
  static constexpr int kSortingOrder = 30;
  static constexpr const char* kOpenEquip = "OpenEquip";
  /// A store row's height: the whole catalogue of six fits the list.
  static constexpr float kStoreRowHeight = 80;

  /// Registers the row and card templates (again: replaces them).
  static void RegisterTemplates();
  /// Builds the screens and connects the function buttons in `open` (by name)
  /// and the HUD's "OpenEquip" button. The item shop sells the items of
  /// `specials` listed in `onSale`, in that order.
  static void Build(const HudParts& hud, const Openers& open, const AllSp& specials,
                    const std::vector<int>& onSale);
  /// The window's line `name` at its top left with what the player has to
  /// spend there (a BalanceLabel).
  static void Balance(const char* name, dr::Transform* window, BalanceLabel::Currency currency);
};
