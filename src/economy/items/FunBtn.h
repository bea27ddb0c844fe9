#pragma once
/// The function button of the driving screen: it shows either the dig control
/// (`waBtn`, the drill button) or the place control (`fangBtn`, which carries
/// an on-screen stick). While the place control's stick is pushed at least
/// 0.8 (squared length of the deflection) the marker `item` sits on the centre
/// of the vehicle's neighbouring cell in the stick's direction, one of eight
/// 45-degree sectors; otherwise the marker hides. The marker only shows the
/// cell: placing an item uses the vehicle's own cell.
///
/// SetButton is the seam for the item bag, which switches the button one
/// frame after its selection changes; until something calls it the dig
/// control is shown (Awake).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
namespace ui {
class Joystick;
}
}  // namespace dr

class FunBtn : public dr::Behaviour {
 public:
  enum class ShowButton { wa = 0, fang = 1 };

  dr::Ref<dr::GameObject> waBtn;
  dr::Ref<dr::GameObject> fangBtn;
  dr::Ref<dr::ui::Joystick> joystick;  ///< found on fangBtn at first activation when unset
  dr::Ref<dr::GameObject> item;        ///< the marker, a world object

  void SetButton(ShowButton tp);
  ShowButton shown() const { return shown_; }

  /// The neighbour offset for a stick deflection (h, v), or nullopt-like
  /// {0, 0, false} when the deflection is too small to point anywhere.
  struct Offset {
    int dx = 0, dy = 0;
    bool shown = false;
  };
  static Offset NeighbourOf(float h, float v);
  /// Places or hides the marker from the stick and the vehicle's cell.
  void GetFangSpace();

  void Awake() override;
  void Start() override;
  void Update() override { GetFangSpace(); }
  void OnDestroy() override;

 private:
  ShowButton shown_ = ShowButton::wa;
};
