#pragma once
/// A point of service: while the vehicle (a collider tagged "Player") is
/// inside this object's trigger area, `funcBtn` is shown; when it leaves, the
/// button hides. Other colliders (monsters, pickups) change nothing, and
/// without a `funcBtn` nothing happens at all. There is no count of colliders:
/// the first "Player" exit hides the button.
///
/// `standAt` is where the vehicle stands to use the point (world units); the
/// dump key "points" lists it under `pointName`, or the button's object name
/// when that is empty (ServicePoints).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
}

class NpcShowBtn : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> funcBtn;
  dr::Vector2 standAt;
  std::string pointName;

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(dr::Collider2D* other) override;
  void OnTriggerExit2D(dr::Collider2D* other) override;

  /// Every point alive in the scene, in creation order.
  static const std::vector<NpcShowBtn*>& All();

 private:
  void Show(dr::Collider2D* other, bool shown);
};
