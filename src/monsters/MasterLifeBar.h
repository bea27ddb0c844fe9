#pragma once
/// A monster's life bar, drawn in the world over the monster: a dark frame
/// and a fill that shrinks from the right as the value falls (0 ... 1). It is
/// the monster's "slider"; the monster keeps the bar's object unmirrored when
/// it turns, so the fill always drains toward the same side.
#include "engine/core/Behaviour.h"

namespace dr {
class SpriteRenderer;
}

class MasterLifeBar : public dr::Behaviour {
 public:
  dr::SpriteRenderer* fill = nullptr;  ///< on a child whose x scale is the value
  float width = 0.8f;                  ///< world units at value 1

  void SetValue(float v);
  float value() const { return value_; }

 private:
  float value_ = 1;
};
