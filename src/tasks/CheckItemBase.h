#pragma once
/// A list row that can be selected: while it is, its checked image shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
}

class CheckItemBase : public dr::Behaviour {
 public:
  bool isChecked = false;
  /// The highlight shown exactly while the row is selected; may be absent.
  dr::Ref<dr::GameObject> checkedImage;

  void SetChecked(bool check);
};
