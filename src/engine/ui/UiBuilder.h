#pragma once
/// Small builders for the game's screens: placed children, labels, pictures,
/// panels and buttons, so every screen makes them the same way.
///
/// Placement (a Spot) follows RectTransform: Spot::At(anchor, offset, size)
/// is RectTransform::Place (anchor {0, 0} the parent's top-left, {1, 1} its
/// bottom-right, y grows down, canvas units at the 1280 x 720 reference);
/// Spot::Fill(left, top, right, bottom) is RectTransform::Stretch with those
/// insets. Every builder that makes an object makes exactly one child of
/// `parent` (a button two: itself and its caption) with the given name, so
/// scripts and dumps find it by that name.
///
/// Sprites are looked up by atlas name when the widget is built. A name the
/// atlas does not know (or an empty one) leaves the image without a sprite:
/// it draws as a plain box in its colour, so a screen never fails for want of
/// art, and `fallback` gives that box its colour. A sprite with a nine-slice
/// border is drawn sliced, any other one simple.
///
/// Pointers: labels never take them (a click goes to what they label);
/// pictures take them only when asked; panels and buttons always do, so a
/// panel keeps taps from reaching what lies under it.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace dr {
class GameObject;
class Transform;
}  // namespace dr

namespace dr::ui {

class Button;
class Image;

struct Spot {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset{};
  Vector2 size{};
  bool fill = false;
  float left = 0, top = 0, right = 0, bottom = 0;  ///< insets when `fill`

  static constexpr Spot At(Vector2 anchor, Vector2 offset, Vector2 size) {
    return {anchor, offset, size, false, 0, 0, 0, 0};
  }
  static constexpr Spot Fill(float left = 0, float top = 0, float right = 0, float bottom = 0) {
    return {{0.5f, 0.5f}, {}, {}, true, left, top, right, bottom};
  }
};

/// How a label's text looks.
struct TextStyle {
  int size = 24;
  Color color = Color::White();
  TextAnchor align = TextAnchor::MiddleCenter;
  bool wrap = false;
};

/// How a button looks: its face (an atlas sprite, or a box of `fallback`
/// without it) and its caption's style and place inside the face.
struct ButtonLook {
  std::string sprite;
  Color fallback = Color::White();
  TextStyle caption;
  Spot captionSpot = Spot::Fill(4, 2, 4, 2);
};

class UiBuilder {
 public:
  /// An empty UI object named `name` under `parent`, placed at `spot`.
  static GameObject* Child(const std::string& name, Transform* parent, const Spot& spot);
  /// Child(name, parent, Spot::At(anchor, offset, size)).
  static GameObject* Child(const std::string& name, Transform* parent, Vector2 anchor,
                           Vector2 offset, Vector2 size);
  /// Places an existing UI object (adding its RectTransform if needed).
  static void Place(GameObject* go, const Spot& spot);

  /// Adds a Text showing `text` in `style` to `go`.
  static Text* AddLabel(GameObject* go, const std::string& text, const TextStyle& style);
  /// A child object with a label: Child() then AddLabel().
  static Text* Label(const std::string& name, Transform* parent, const Spot& spot,
                     const std::string& text, const TextStyle& style);

  /// Adds an Image of atlas sprite `sprite` to `go`, tinted `tint` (or a box
  /// of colour `fallback` when there is no such sprite).
  static Image* AddPicture(GameObject* go, const std::string& sprite, bool takesPointers = false,
                           Color tint = Color::White(), Color fallback = Color::White());
  /// A child object with a picture.
  static Image* Picture(const std::string& name, Transform* parent, const Spot& spot,
                        const std::string& sprite, bool takesPointers = false,
                        Color tint = Color::White(), Color fallback = Color::White());

  /// Adds a panel back to `go`: a picture that always takes pointers.
  static Image* AddPanel(GameObject* go, const std::string& sprite, Color fallback,
                         Color tint = Color::White());
  /// A child object with a panel back.
  static Image* Panel(const std::string& name, Transform* parent, const Spot& spot,
                      const std::string& sprite, Color fallback, Color tint = Color::White());

  /// A button: a child named `name` with a panel face as `look` says and a
  /// caption child "<name>Text" showing `caption` at look.captionSpot.
  /// `onClick` (if set) runs on a click.
  static Button* MakeButton(const std::string& name, Transform* parent, const Spot& spot,
                            const ButtonLook& look, const std::string& caption,
                            std::function<void()> onClick = {});
  /// MakeButton with a look of `sprite`, `fallback` and `captionStyle` (the
  /// caption inside insets of 4 x 2).
  static Button* MakeButton(const std::string& name, Transform* parent, const Spot& spot,
                            const std::string& sprite, Color fallback, const std::string& caption,
                            const TextStyle& captionStyle, std::function<void()> onClick = {});
  /// The caption of a button made by MakeButton (nullptr for another object).
  static Text* Caption(Button* button);
};

}  // namespace dr::ui
