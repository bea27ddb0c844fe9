/*
 * Builds widgets in layers: Child creates and places an object, the Add functions put a component
 * on an existing object, and the remaining builders chain the two. Panels are pictures that take
 * pointers, and a button is a panel with a caption child and a Button component. Nothing is
 * remembered here, so Caption finds a button's label again purely by its name.
 */
#include "engine/ui/UiBuilder.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace dr::ui {

namespace {
// MakeButton and Caption must agree on this suffix, or captions are no longer found.
constexpr const char* kCaptionSuffix = "Text";
}  // namespace

void UiBuilder::Place(GameObject* go, const Spot& spot) {
  RectTransform* rect = RectTransform::Ensure(go);
  // A filling spot uses only its insets; otherwise only anchor, offset and size count.
  if (spot.fill)
    rect->Stretch(spot.left, spot.top, spot.right, spot.bottom);
  else
    rect->Place(spot.anchor, spot.offset, spot.size);
}

GameObject* UiBuilder::Child(const std::string& name, Transform* parent, const Spot& spot) {
  GameObject* go = GameObject::Create(name, parent);
  Place(go, spot);
  return go;
}

GameObject* UiBuilder::Child(const std::string& name, Transform* parent, Vector2 anchor,
                             Vector2 offset, Vector2 size) {
  return Child(name, parent, Spot::At(anchor, offset, size));
}

Text* UiBuilder::AddLabel(GameObject* go, const std::string& text, const TextStyle& style) {
  auto* label = go->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(style.size);
  label->color = style.color;
  label->SetAlignment(style.align);
  label->SetWrap(style.wrap);
  return label;
}

Text* UiBuilder::Label(const std::string& name, Transform* parent, const Spot& spot,
                       const std::string& text, const TextStyle& style) {
  return AddLabel(Child(name, parent, spot), text, style);
}

Image* UiBuilder::AddPicture(GameObject* go, const std::string& sprite, bool takesPointers,
                             Color tint, Color fallback) {
  auto* image = go->AddComponent<Image>();
  // An empty name skips the atlas lookup and takes the same path as an unknown sprite.
  image->sprite = sprite.empty() ? nullptr : SpriteAtlas::Find(sprite);
  if (image->sprite) {
    const SpriteBorder& b = image->sprite->border;
    // One border above zero is enough for slicing, so a sprite with only left and right borders is
    // sliced too.
    if (b.left > 0 || b.top > 0 || b.right > 0 || b.bottom > 0) image->type = ImageType::Sliced;
    image->color = tint;
  } else {
    // Without a sprite the tint is ignored and the box shows the fallback colour alone.
    image->color = fallback;
  }
  image->raycastTarget = takesPointers;
  return image;
}

Image* UiBuilder::Picture(const std::string& name, Transform* parent, const Spot& spot,
                          const std::string& sprite, bool takesPointers, Color tint,
                          Color fallback) {
  return AddPicture(Child(name, parent, spot), sprite, takesPointers, tint, fallback);
}

Image* UiBuilder::AddPanel(GameObject* go, const std::string& sprite, Color fallback, Color tint) {
  return AddPicture(go, sprite, true, tint, fallback);
}

Image* UiBuilder::Panel(const std::string& name, Transform* parent, const Spot& spot,
                        const std::string& sprite, Color fallback, Color tint) {
  return AddPanel(Child(name, parent, spot), sprite, fallback, tint);
}

Button* UiBuilder::MakeButton(const std::string& name, Transform* parent, const Spot& spot,
                              const ButtonLook& look, const std::string& caption,
                              std::function<void()> onClick) {
  GameObject* go = Child(name, parent, spot);
  // No tint is passed, so AddPanel's default white applies to the face.
  AddPanel(go, look.sprite, look.fallback);
  // The caption is a child of the button's object, so its spot is measured inside the face. A
  // button "Play" gets the caption "PlayText".
  Label(name + kCaptionSuffix, go->transform(), look.captionSpot, caption, look.caption);
  auto* button = go->AddComponent<Button>();
  // An empty function is never added, so a button without a handler starts with no listeners.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

Button* UiBuilder::MakeButton(const std::string& name, Transform* parent, const Spot& spot,
                              const std::string& sprite, Color fallback, const std::string& caption,
                              const TextStyle& captionStyle, std::function<void()> onClick) {
  // captionSpot is left out and keeps ButtonLook's default insets.
  return MakeButton(name, parent, spot,
                    {.sprite = sprite, .fallback = fallback, .caption = captionStyle}, caption,
                    std::move(onClick));
}

Text* UiBuilder::Caption(Button* button) {
  if (!button || !button->gameObject()) return nullptr;
  GameObject* go = button->gameObject();
  // Uses the object's current name, so renaming the button after it was built makes this return
  // nullptr unless the caption is renamed to match.
  const std::string want = go->name + kCaptionSuffix;
  // Looks at direct children only, and the first match decides, even if it has no Text.
  for (Transform* child : go->transform()->children())
    if (child->gameObject()->name == want) return child->gameObject()->GetComponent<Text>();
  return nullptr;
}

}  // namespace dr::ui
