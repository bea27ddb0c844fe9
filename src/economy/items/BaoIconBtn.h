#pragma once
/// The item bag's icon button: shows the bag when it is hidden and hides it
/// when it is shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
}

class BaoIconBtn : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> SpBag;

  void ShowOrHide();
};
