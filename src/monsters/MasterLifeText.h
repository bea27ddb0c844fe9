#pragma once
/// A monster's life text ("38/100"): a label on the floating-label canvas
/// (GetOre::kLayerName) kept over its monster each frame, and removed when
/// the monster is gone; its text is switched off while the monster is far
/// off screen. Create() makes one for a monster and returns its text.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace dr {
class GameObject;
namespace ui {
class Text;
}
}  // namespace dr

class MasterLifeText : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> monster;
  dr::Ref<dr::ui::Text> label;  ///< the text on this object
  float height = 0.75f;         ///< world units above the monster's position

  /// A label for `monster` under the floating-label canvas, or nullptr
  /// without that canvas (the monster then shows no text).
  static dr::ui::Text* Create(dr::GameObject& monster, float height);

  void LateUpdate() override;
};
