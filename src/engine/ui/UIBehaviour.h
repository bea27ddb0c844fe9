#pragma once
/// Base of every UI component. The canvas sorts the components of each object by
/// role once per walk instead of probing every kind with a cast.
#include "engine/core/Behaviour.h"

namespace dr::ui {

enum class UIRole { Rect, Graphic, Layout, Scroll, Canvas, Follow, Other };

class UIBehaviour : public Behaviour {
 public:
  virtual UIRole role() const { return UIRole::Other; }
};

}  // namespace dr::ui
