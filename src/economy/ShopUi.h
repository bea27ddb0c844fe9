#pragma once
/// The few widget shapes every screen of the base is made of, so the shops,
/// lists and the equipment screen look alike. Sizes are canvas units at the
/// 1280 x 720 reference; positions follow RectTransform::Place (anchor, offset
/// from it, size; y grows down).
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace dr {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
enum class TextAnchor;
}  // namespace ui
}  // namespace dr

namespace ShopUi {

inline constexpr dr::Color kTitle{1.f, 0.93f, 0.7f, 1.f};
inline constexpr dr::Color kText{0.92f, 0.94f, 1.f, 1.f};
inline constexpr dr::Color kDim{0.7f, 0.76f, 0.86f, 1.f};

/// An empty placed object.
dr::GameObject* Child(const std::string& name, dr::Transform* parent, dr::Vector2 anchor,
                      dr::Vector2 at, dr::Vector2 size);
/// A placed label.
dr::ui::Text* Label(const std::string& name, dr::Transform* parent, dr::Vector2 anchor,
                    dr::Vector2 at, dr::Vector2 size, const std::string& text, int fontSize,
                    dr::Color color, dr::ui::TextAnchor align);
/// A placed button with a centred caption ("<name>Text"); `yes` picks the
/// green face, otherwise the grey one. `action` runs on a click.
dr::ui::Button* Button(const std::string& name, dr::Transform* parent, dr::Vector2 anchor,
                       dr::Vector2 at, dr::Vector2 size, const std::string& caption,
                       std::function<void()> action, bool yes = true);
/// A placed picture; `sprite` may be empty (a plain tinted box then).
dr::ui::Image* Picture(const std::string& name, dr::Transform* parent, dr::Vector2 anchor,
                       dr::Vector2 at, dr::Vector2 size, const std::string& sprite);
/// A rounded panel background on `go` (takes pointers, so what lies under it
/// is not touched through it).
dr::ui::Image* PanelBack(dr::GameObject* go, dr::Color tint = {1, 1, 1, 1});
/// A full-screen panel: a dim backdrop over the whole canvas that swallows
/// taps, a centred window of `size` with `title`, and a "Close" button in its
/// top-right corner that hides the panel. Hidden until shown. Returns the
/// window (put the panel's content under it); the panel is its parent.
dr::GameObject* Panel(const std::string& name, dr::Transform* canvas, dr::Vector2 size,
                      const std::string& title);
/// A scrolling list of `size` at `at` inside `parent` (top-left anchored):
/// rows stacked `rowGap` apart, or laid out in a grid of `cell` when cell.x > 0.
/// Returns the container the rows go in (named `name` + "Rows").
dr::GameObject* ScrollList(const std::string& name, dr::Transform* parent, dr::Vector2 at,
                           dr::Vector2 size, dr::Vector2 cell, float rowGap);
/// The digits-only amount field.
dr::ui::InputField* NumberField(const std::string& name, dr::Transform* parent, dr::Vector2 anchor,
                                dr::Vector2 at, dr::Vector2 size);

}  // namespace ShopUi
