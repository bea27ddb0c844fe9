#pragma once
/// The service counter: repairs the rig to full life and refuels it to a full
/// tank for energy (`lifeOne` per point of life, `oliOne` per unit of fuel,
/// the missing amount truncated). Neither refuses: the balance may go below 0.
/// While shown it keeps its labels current: the rig's life and fuel and what
/// each service would cost now, or pay back: a new rig starts with more life
/// and fuel than full (240 and 200), and serving it lowers them to full and
/// credits the difference.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr::ui {
class Text;
}

class CenterBag : public dr::Behaviour {
 public:
  int lifeOne = 2;
  int oliOne = 2;
  dr::Ref<dr::ui::Text> lifeText;  ///< "耐久：57/120  维修费用：126能量" ("维修退还：…" above full)
  dr::Ref<dr::ui::Text> oliText;  ///< "燃料：88/150  加油费用：124能量" ("加油退还：…" above full)

  void AddLife();
  void AddOli();
  void Update() override;
};
