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
///
/// A point that `servesWreck` (the repair counter) also shows its button to a
/// wrecked rig (life 0) at the surface, wherever it stands: a plain reset
/// after a game over leaves the rig there with no life, and a rig without
/// life cannot drive to the counter that would give it some.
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
  bool servesWreck = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(dr::Collider2D* other) override;
  void OnTriggerExit2D(dr::Collider2D* other) override;

  /// Every point alive in the scene, in creation order.
  static const std::vector<NpcShowBtn*>& All();

 private:
  void Show(dr::Collider2D* other, bool shown);
  void Refresh();

  bool inside_ = false;  ///< the rig is in the trigger area
  bool wreck_ = false;   ///< the rig lies wrecked at the surface (servesWreck only)
};
