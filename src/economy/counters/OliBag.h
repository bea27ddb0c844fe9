#pragma once
/// The cargo bag: one row per ore kind in the hold, rebuilt every time the
/// bag is shown. On the sale counter (`Shop`) it shows the hold's total value
/// ("总能量值：N") and sells it: the sale pays for what the bag counted when
/// it opened and takes exactly that (see SurfaceRules), then opens again.
/// Selecting a row shows the ore's name, description and the value of one
/// piece ("能量值：N") until the bag opens again. Rows are named
/// "Ore_<id>"; ore ids the catalogue does not know get no row.
#include "economy/counters/SurfaceRules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace dr {
class GameObject;
namespace ui {
class Text;
}
}  // namespace dr

class OliBag : public dr::Behaviour {
 public:
  /// The bag rows report to: the most recently created one.

  dr::Template OreTemplate;  ///< one row (a BagItem)
  dr::Ref<dr::GameObject> grid;
  dr::Ref<dr::ui::Text> titleText;  ///< may be absent
  dr::Ref<dr::ui::Text> infoText;   ///< may be absent
  dr::Ref<dr::ui::Text> coinText;
  bool Shop = false;

  int countMoney() const { return counted_.money; }

  void SetShowInfo(const GoodsItemAssets& goodsItem);
  void SetCountMoney();
  void UpdateShow();
  void SellAll();
  /// Does nothing (the counter throws nothing away).
  void Lost() {}

  void Awake() override;
  void OnEnable() override { Open(); }
  void OnDestroy() override;

 private:
  /// The opening steps: count afresh, clear the texts, rebuild the rows.
  void Open();
  SurfaceRules::Count counted_;
};
