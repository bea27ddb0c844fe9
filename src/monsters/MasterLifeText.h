#pragma once
/// A monster's life text ("38/100"): a label on the floating-label canvas
/// (GetOre::kLayerName) kept over its monster each frame, and removed when
/// the monster is gone; its text is switched off while the monster is far
/// off screen. Create() makes one for a monster and returns its text. The
/// layer's LifeTextBoard places all of them in one pass (see there).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderContext.h"

namespace dr {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace dr
class LifeTextBoard;

class MasterLifeText : public dr::Behaviour {
 public:
  dr::Ref<dr::GameObject> monster;
  dr::Ref<dr::ui::Text> label;  ///< the text on this object, switched by it alone
  float height = 0.75f;         ///< world units above the monster's position

  /// What one pass maps every label with: the main camera's mapping, and the
  /// canvas's scale and size in canvas units.
  struct View {
    dr::ViewMapping mapping;
    float scale = 1;
    dr::Vector2 size;
  };

  /// A label for `monster` under the floating-label canvas, or nullptr
  /// without that canvas (the monster then shows no text).
  static dr::ui::Text* Create(dr::GameObject& monster, float height);

  /// One frame's care: destroys the label when its monster is gone, else
  /// (with a view) puts it over the monster and shows its text only near the
  /// screen. A label made during a frame is placed in that frame's pass, so a
  /// monster let out by a nest shows its life over it at once.
  void Follow(const View* view);
  /// Its board is going: it leaves no trace there.
  void ForgetBoard() { board_ = nullptr; }

  /// Whether it stands near the screen after its last placing.
  bool near() const { return near_; }
  /// Its rectangle, for the board to move it off its neighbours.
  dr::ui::RectTransform* rect() const;
  /// Switches its text (and its place in the dump's rects) on or off; the
  /// label alone switches it, so it knows what the text shows.
  void Show(bool shown);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place(const dr::GameObject& m, const View& view);

  dr::Ref<dr::ui::RectTransform> rect_;
  LifeTextBoard* board_ = nullptr;  ///< the board it is on, while enabled
  bool shown_ = true;               ///< whether it last switched its text on
  bool near_ = true;
};
