#include "monsters/MasterLifeBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void MasterLifeBar::SetValue(float v) {
  value_ = std::clamp(v, 0.f, 1.f);
  if (!fill) return;
  dr::Transform* t = fill->transform();
  // The fill's sprite is one unit wide around its centre: keep its left edge put.
  t->localScale.x = width * value_;
  t->localPosition.x = -width / 2 + width * value_ / 2;
}
