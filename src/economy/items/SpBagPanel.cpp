/*
 * Builds the item bag's interface in code: a row template, the hidden bag with its scrolling list,
 * and the HUD button that opens it. Mount registers the template, builds the bag on its own
 * canvas, hides it and wires the button to it through BaoIconBtn. The bag is built without rows;
 * SpBag creates them from the template when it is shown, and SpItem fills them and handles their
 * buttons.
 */
#include "economy/items/SpBagPanel.h"

#include "economy/ShopUi.h"
#include "economy/items/BaoIconBtn.h"
#include "economy/items/SpBag.h"
#include "economy/items/SpItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/HudArt.h"
#include "hud/HudFit.h"
#include "hud/PanelMark.h"

namespace {

namespace ui = dr::ui;
using dr::GameObject;
using dr::Vector2;

// On top of its button, tall enough for every kind of item without scrolling.
constexpr Vector2 kBagPosition{296, -120};
constexpr Vector2 kBagSize{300, 410};
constexpr float kRowHeight = 50;
constexpr float kRowSpacing = 4;
// 300 - 24 = 276; the list and its rows share this width.
constexpr float kRowWidth = kBagSize.x - 24;

// One row: its face is the "Toggle" button; the action group sits at its
// right end over the face.
void BuildRow(GameObject& root) {
  // Run for the row template, so it sets only layout and wiring; texts and picture stay empty
  // until SpItem::ShowItem fills them.
  ui::RectTransform::Ensure(&root)->Place({0, 0}, {0, 0}, {kRowWidth, kRowHeight});
  auto* item = root.AddComponent<SpItem>();
  // The click handlers hold this Ref instead of a raw pointer, so a click after the row is
  // destroyed does nothing.
  dr::Ref<SpItem> ref(item);
  // Covers the whole row and comes first, so that the picture, labels and action group added later
  // lie over it.
  ShopUi::Button(
      SpBagPanel::kToggle, root.transform(), {0, 0}, {0, 0}, {kRowWidth, kRowHeight}, "",
      [ref] {
        if (SpItem* i = ref.Get()) i->Toggle();
      },
      false);
  item->icon = ShopUi::Picture("Icon", root.transform(), {0, 0.5f}, {8, 0}, {40, 40}, "");
  item->title = ShopUi::Label("Title", root.transform(), {0, 0.5f}, {54, 0}, {140, 44}, "", 24,
                              ShopUi::kText, ui::TextAnchor::MiddleLeft);
  item->num = ShopUi::Label("Num", root.transform(), {0, 0.5f}, {200, 0}, {66, 44}, "", 24,
                            ShopUi::kTitle, ui::TextAnchor::MiddleLeft);
  // Over the count while open: the row says what it holds, the button what it does.
  GameObject* group =
      ShopUi::Child("FuncGroup", root.transform(), {1, 0.5f}, {-6, 0}, {96, kRowHeight - 10});
  ShopUi::Button(SpBagPanel::kUse, group->transform(), {0, 0}, {0, 0}, {96, kRowHeight - 10},
                 "使用", [ref] {
                   if (SpItem* i = ref.Get()) i->Use();
                 });
  // SpItem::ShowItem closes this group when the row is filled, and Toggle opens it.
  item->funcGroup = group;
}

GameObject* BuildBag(dr::Transform* canvas) {
  // Starts 120 above the bottom edge; the HUD button ends at 16 + 96 = 112, which leaves a gap of
  // 8.
  GameObject* bag = ShopUi::Child(SpBagPanel::kPanel, canvas, {0, 1}, kBagPosition, kBagSize);
  ShopUi::PanelBack(bag);
  bag->AddComponent<PanelMark>()->oneAtATime = true;
  auto* sp = bag->AddComponent<SpBag>();
  ShopUi::Label("BagTitle", bag->transform(), {0, 0}, {18, 8}, {150, 50}, "道具", 30,
                ShopUi::kTitle, ui::TextAnchor::MiddleLeft);
  dr::Ref<GameObject> self(bag);
  ShopUi::Button(
      SpBagPanel::kClose, bag->transform(), {1, 0}, {-14, 10}, {110, 50}, "关闭",
      [self] {
        // Deactivating the bag also runs SpBag::OnDisable, which clears the selection and brings
        // the drill back.
        if (GameObject* b = self.Get()) b->SetActive(false);
      },
      false);
  // 410 - 86 = 324 high. One row for each of the six effect ids needs 6 x 50 + 5 x 4 = 320, so
  // they fit.
  GameObject* viewport =
      ShopUi::Child("SpList", bag->transform(), {0, 0}, {16, 70}, {kRowWidth, kBagSize.y - 86});
  viewport->AddComponent<ui::Image>()->color = {0, 0, 0, 0.2f};
  auto* scroll = viewport->AddComponent<ui::ScrollRect>();
  // Starts with height 0; the layout group's fitHeight lets it grow with its rows.
  GameObject* rows = ShopUi::Child("SpRows", viewport->transform(), {0, 0}, {0, 0}, {kRowWidth, 0});
  auto* layout = rows->AddComponent<ui::VerticalLayoutGroup>();
  layout->spacing = kRowSpacing;
  layout->fitHeight = true;
  scroll->content = rows->GetComponent<ui::RectTransform>();
  // SpBag destroys all children of this object at each rebuild, so nothing but rows may be placed
  // in it.
  sp->group = rows;
  // A child of the viewport and not of the rows' container: there it would be destroyed by the
  // first rebuild and counted as a row.
  sp->emptyTip =
      ShopUi::Label("SpEmpty", viewport->transform(), {0.5f, 0}, {0, 40}, {kRowWidth - 20, 60},
                    "还没有道具，去基地商店看看吧", 22, ShopUi::kDim, ui::TextAnchor::MiddleCenter)
          ->gameObject();
  // Must be the name RegisterTemplates uses, or the bag would not get rows from BuildRow.
  sp->spItem = dr::Template(SpBagPanel::kRowTemplate);
  return bag;
}

ui::Button* IconButton(dr::Transform* hud) {
  GameObject* go = ShopUi::Child(SpBagPanel::kOpen, hud, {0, 1}, SpBagPanel::kOpenPosition,
                                 SpBagPanel::kOpenSize);
  auto* face = go->AddComponent<ui::Image>();
  // Find gives null for a sprite that was never painted; the button then shows a plain colour.
  face->sprite = dr::SpriteAtlas::Find(HudArt::kMenuButton);
  if (face->sprite)
    face->type = ui::ImageType::Sliced;
  else
    face->color = dr::Color::Rgba8(80, 90, 116);
  ShopUi::Label("OpenItemsText", go->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90}, "道具", 34,
                dr::Color::White(), ui::TextAnchor::MiddleCenter);
  return go->AddComponent<ui::Button>();
}

}  // namespace

void SpBagPanel::RegisterTemplates() { dr::Template::Register(kRowTemplate, BuildRow); }

// The returned bag has no funBtn set, so it uses the scene's function button unless the caller
// sets one.
SpBag* SpBagPanel::Mount(dr::Transform* hud) {
  RegisterTemplates();
  dr::Engine::ConstructionScope scope;
  GameObject* canvas = GameObject::Create("SpBagCanvas", hud);
  ui::RectTransform::Ensure(canvas)->Stretch();
  HudFit::Make(*canvas, {}, false)->sortingOrder = kSortingOrder;
  GameObject* bag = BuildBag(canvas->transform());
  // Only the bag is hidden, not its canvas; each later activation runs SpBag::OnEnable and
  // rebuilds the rows.
  bag->SetActive(false);
  // Placed under the HUD itself, so it stays visible and usable while the bag is hidden.
  ui::Button* open = IconButton(hud);
  auto* icon = open->gameObject()->AddComponent<BaoIconBtn>();
  icon->SpBag = bag;
  open->onClick.AddListener([ref = dr::Ref<BaoIconBtn>(icon)] {
    if (BaoIconBtn* b = ref.Get()) b->ShowOrHide();
  });
  return bag->GetComponent<SpBag>();
}
