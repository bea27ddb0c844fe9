#include "economy/ShopUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/MessageArt.h"

namespace ui = dr::ui;
using dr::GameObject;
using dr::Vector2;

namespace ShopUi {

GameObject* Child(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                  Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  ui::RectTransform::Ensure(go)->Place(anchor, at, size);
  return go;
}

ui::Text* Label(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                Vector2 size, const std::string& text, int fontSize, dr::Color color,
                ui::TextAnchor align) {
  auto* label = Child(name, parent, anchor, at, size)->AddComponent<ui::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->color = color;
  label->SetAlignment(align);
  label->SetWrap(true);
  return label;
}

ui::Button* Button(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& caption, std::function<void()> action,
                   bool yes) {
  GameObject* go = Child(name, parent, anchor, at, size);
  auto* face = go->AddComponent<ui::Image>();
  face->sprite = dr::SpriteAtlas::Find(yes ? MessageArt::kYesButton : MessageArt::kNoButton);
  face->type = ui::ImageType::Sliced;
  if (!face->sprite)
    face->color = yes ? dr::Color::Rgba8(60, 150, 90) : dr::Color::Rgba8(90, 96, 110);
  GameObject* text = GameObject::Create(name + "Text", go->transform());
  ui::RectTransform::Ensure(text)->Stretch(4, 2, 4, 2);
  auto* label = text->AddComponent<ui::Text>();
  label->SetText(caption);
  label->SetFontSize(size.y >= 60 ? 28 : 22);
  label->color = dr::Color::White();
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  auto* button = go->AddComponent<ui::Button>();
  if (action) button->onClick.AddListener(std::move(action));
  return button;
}

ui::Image* Picture(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& sprite) {
  auto* image = Child(name, parent, anchor, at, size)->AddComponent<ui::Image>();
  image->sprite = sprite.empty() ? nullptr : dr::SpriteAtlas::Find(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

ui::Image* PanelBack(GameObject* go, dr::Color tint) {
  auto* back = go->AddComponent<ui::Image>();
  back->sprite = dr::SpriteAtlas::Find(MessageArt::kDialogPanel);
  back->type = ui::ImageType::Sliced;
  back->color = back->sprite ? tint : dr::Color{0.1f, 0.12f, 0.18f, 0.95f};
  return back;
}

GameObject* Panel(const std::string& name, dr::Transform* canvas, Vector2 size,
                  const std::string& title) {
  GameObject* panel = GameObject::Create(name, canvas);
  ui::RectTransform::Ensure(panel)->Stretch();
  // The dim backdrop takes every tap outside the window: the HUD under it is covered.
  panel->AddComponent<ui::Image>()->color = {0.f, 0.f, 0.02f, 0.45f};
  GameObject* window = Child("Window", panel->transform(), {0.5f, 0.5f}, {0, 0}, size);
  PanelBack(window);
  Label("Title", window->transform(), {0.5f, 0}, {0, 14}, {size.x - 200, 52}, title, 34, kTitle,
        ui::TextAnchor::MiddleCenter);
  dr::Ref<GameObject> ref(panel);
  Button(
      "Close", window->transform(), {1, 0}, {-16, 14}, {120, 56}, "关闭",
      [ref] {
        if (GameObject* p = ref.Get()) p->SetActive(false);
      },
      false);
  panel->SetActive(false);
  return window;
}

ui::InputField* NumberField(const std::string& name, dr::Transform* parent, Vector2 anchor,
                            Vector2 at, Vector2 size) {
  GameObject* go = Child(name, parent, anchor, at, size);
  auto* back = go->AddComponent<ui::Image>();
  back->color = {0.95f, 0.96f, 1.f, 1.f};
  auto* field = go->AddComponent<ui::InputField>();
  field->contentType = ui::InputField::ContentType::Digits;
  field->characterLimit = 9;
  GameObject* text = GameObject::Create(name + "Text", go->transform());
  ui::RectTransform::Ensure(text)->Stretch(10, 2, 10, 2);
  auto* label = text->AddComponent<ui::Text>();
  label->SetFontSize(28);
  label->color = dr::Color::Rgba8(30, 30, 40);
  label->SetAlignment(ui::TextAnchor::MiddleCenter);
  field->textComponent = label;
  return field;
}

}  // namespace ShopUi
