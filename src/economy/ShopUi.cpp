/*
 * Builds the shop widgets by turning an anchor, offset and size into objects through UiBuilder,
 * with the shared colours, art and font sizes filled in. Panel and ScrollList are put together
 * from the smaller helpers and return the inner container to fill, not the outermost object. No
 * state is kept here: what a later click needs is captured in the button's action.
 */
#include "economy/ShopUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/MessageArt.h"

namespace ui = dr::ui;
using dr::GameObject;
using dr::Vector2;

namespace ShopUi {

GameObject* Child(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                  Vector2 size) {
  return ui::UiBuilder::Child(name, parent, anchor, at, size);
}

ui::Text* Label(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                Vector2 size, const std::string& text, int fontSize, dr::Color color,
                ui::TextAnchor align) {
  return ui::UiBuilder::Label(name, parent, ui::Spot::At(anchor, at, size), text,
                              {.size = fontSize, .color = color, .align = align, .wrap = true});
}

ui::Button* Button(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& caption, std::function<void()> action,
                   bool yes) {
  // Buttons 60 units or taller get the 28 caption and lower ones 22, so Panel's 56-high Close
  // button uses 22.
  const ui::ButtonLook look{
      .sprite = yes ? MessageArt::kYesButton : MessageArt::kNoButton,
      .fallback = yes ? dr::Color::Rgba8(60, 150, 90) : dr::Color::Rgba8(90, 96, 110),
      .caption = {.size = size.y >= 60 ? 28 : 22}};
  return ui::UiBuilder::MakeButton(name, parent, ui::Spot::At(anchor, at, size), look, caption,
                                   std::move(action));
}

ui::Image* Picture(const std::string& name, dr::Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const std::string& sprite) {
  auto* image = ui::UiBuilder::Picture(name, parent, ui::Spot::At(anchor, at, size), sprite);
  // Keeps the sprite's proportions, so in a box of another shape it fits inside rather than being
  // stretched to size.
  image->preserveAspect = true;
  return image;
}

ui::Image* PanelBack(GameObject* go, dr::Color tint) {
  return ui::UiBuilder::AddPanel(go, MessageArt::kDialogPanel, {0.1f, 0.12f, 0.18f, 0.95f}, tint);
}

GameObject* Panel(const std::string& name, dr::Transform* canvas, Vector2 size,
                  const std::string& title) {
  GameObject* panel = GameObject::Create(name, canvas);
  // Stretched over the canvas so that the backdrop image added next covers all of it, whatever the
  // window's size.
  ui::RectTransform::Ensure(panel)->Stretch();
  // The dim backdrop takes every tap outside the window: the HUD under it is covered.
  panel->AddComponent<ui::Image>()->color = {0.f, 0.f, 0.02f, 0.45f};
  // A little below the middle: the strip over it stays free for tips.
  GameObject* window = Child("Window", panel->transform(), {0.5f, 0.5f}, {0, 26}, size);
  window->AddComponent<ui::ShrinkToFit>();  // a larger interface scale keeps it on screen
  PanelBack(window);
  Label("Title", window->transform(), {0.5f, 0}, {0, 14}, {size.x - 200, 52}, title, 34, kTitle,
        ui::TextAnchor::MiddleCenter);
  // The action holds a Ref rather than the raw pointer: the click comes after this function has
  // returned, and the panel may be destroyed by then, in which case Get() yields null.
  dr::Ref<GameObject> ref(panel);
  Button(
      "Close", window->transform(), {1, 0}, {-16, 14}, {120, 56}, "关闭",
      [ref] {
        if (GameObject* p = ref.Get()) p->SetActive(false);
      },
      false);
  // Hidden only after everything is built. To show it, activate the returned window's parent,
  // because Close switches off the panel and leaves the window itself active.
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
  // Nine digits cap the amount at 999999999, which still fits a 32-bit int (largest 2147483647);
  // ten digits could overflow one.
  field->characterLimit = 9;
  field->textComponent =
      ui::UiBuilder::Label(name + "Text", go->transform(), ui::Spot::Fill(10, 2, 10, 2), "",
                           {.size = 28, .color = dr::Color::Rgba8(30, 30, 40)});
  return field;
}

dr::GameObject* ScrollList(const std::string& name, dr::Transform* parent, dr::Vector2 at,
                           dr::Vector2 size, dr::Vector2 cell, float rowGap) {
  namespace ui = dr::ui;
  dr::GameObject* viewport = Child(name, parent, {0, 0}, at, size);
  viewport->AddComponent<ui::Image>()->color = {0, 0, 0, 0.25f};
  auto* scroll = viewport->AddComponent<ui::ScrollRect>();
  // The rows' container starts at height 0; fitHeight on either layout makes it as tall as its
  // rows, which gives the list something to scroll.
  dr::GameObject* content =
      Child(name + "Rows", viewport->transform(), {0, 0}, {0, 0}, {size.x, 0});
  // A cell.x of 0 or less selects the stacked list. The grid has its own spacing of 10, so rowGap
  // counts only for the stack.
  if (cell.x > 0) {
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {10, 10};
    grid->padding = {10, 10, 10, 10};
    grid->fitHeight = true;
  } else {
    auto* list = content->AddComponent<ui::VerticalLayoutGroup>();
    list->spacing = rowGap;
    list->padding = {8, 8, 8, 8};
    list->controlChildWidth = false;
    list->fitHeight = true;
  }
  scroll->content = content->GetComponent<ui::RectTransform>();
  // A list cut at the viewport's edge says so with a thumb along its right side.
  dr::GameObject* bar = Child(name + "Bar", viewport->transform(), {1, 0}, {-3, 0}, {6, size.y});
  auto* thumb = bar->AddComponent<ui::Image>();
  thumb->color = {0.85f, 0.9f, 1.f, 0.7f};
  // The thumb lies over the right edge of the list, so it must not catch the pointer meant for the
  // rows.
  thumb->raycastTarget = false;
  scroll->scrollbar = bar->GetComponent<ui::RectTransform>();
  return content;
}

}  // namespace ShopUi
