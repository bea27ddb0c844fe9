// The row and card templates of the base's screens.
#include "economy/ShopUi.h"
#include "economy/components/CompRules.h"
#include "economy/components/EquipItem.h"
#include "economy/components/PanelGrid.h"
#include "economy/components/TabCompItem.h"
#include "economy/components/WeaponItem.h"
#include "economy/counters/BagItem.h"
#include "economy/items/CenterShopItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/MessageArt.h"
#include "scenes/BaseScreens.h"

namespace {

using dr::GameObject;
namespace ui = dr::ui;
using ShopUi::kDim;
using ShopUi::kText;
using ShopUi::kTitle;
constexpr dr::Color kEquippedGreen{0.45f, 0.95f, 0.5f, 1.f};

/// The row's own face: a dark rounded box.
void Face(GameObject& root, dr::Vector2 size) {
  // Sizes are in canvas units, and the root gets its rect before the back is drawn on it.
  ui::RectTransform::Ensure(&root)->Place({0, 0}, {0, 0}, size);
  ShopUi::PanelBack(&root, {0.75f, 0.8f, 0.95f, 1});
}

/// A face that takes the tap: the whole row is its button.
ui::Button* RowFace(GameObject& root, dr::Vector2 size) {
  // The size and back come first, then the button goes on that same root, so no child object is
  // needed for the tap. Rows that carry buttons of their own use plain Face instead.
  Face(root, size);
  return root.AddComponent<ui::Button>();
}

/// The selection mark: a green frame over the row, hidden at first.
dr::Ref<ui::Image> Mark(GameObject& root) {
  GameObject* mark = GameObject::Create("Checked", root.transform());
  // Stretching to the parent lets the same mark serve rows of different size, such as the 300x60
  // equipment row and the 300x64 cargo row.
  ui::RectTransform::Ensure(mark)->Stretch();
  auto* image = mark->AddComponent<ui::Image>();
  image->sprite = dr::SpriteAtlas::Find(MessageArt::kYesButton);
  image->type = ui::ImageType::Sliced;
  image->color = {1, 1, 1, 0.55f};
  // The frame covers the whole row, so it is taken out of hit testing and the tap is left to the
  // row's own button.
  image->raycastTarget = false;
  // The object is switched off, not the image component. The caller keeps the image, so showing
  // the mark means activating that image's game object.
  mark->SetActive(false);
  return image;
}

// Binds a click to a member function of the row's component. T is deduced from both the pointer
// and the member, so they must name the same class: an action inherited from a base class, a const
// one or one with parameters does not compile here.
template <class T>
void OnClick(ui::Button* button, T* target, void (T::*action)()) {
  // The listener holds a Ref and looks it up at each click, so a click that finds the component
  // gone does nothing instead of calling through a dangling pointer.
  button->onClick.AddListener([ref = dr::Ref<T>(target), action] {
    if (T* t = ref.Get()) (t->*action)();
  });
}

// A square cargo cell. Its 112 units match the cell size BuildSale gives its grid, so change both
// together. The picture spans 12 to 72 from the top and the count 72 to 104 (112 - 8 - 32 = 72),
// so they meet without overlapping.
void BagRow(GameObject& root) {
  auto* item = root.AddComponent<BagItem>();
  OnClick(RowFace(root, {112, 112}), item, &BagItem::ShowInfo);
  item->icon = ShopUi::Picture("Icon", root.transform(), {0.5f, 0}, {0, 12}, {60, 60}, "");
  item->numText = ShopUi::Label("Num", root.transform(), {0.5f, 1}, {0, -8}, {100, 32}, "", 26,
                                kText, ui::TextAnchor::MiddleCenter);
}

// The title over what the item does, the price beside them: six rows fit the
// store's list at the 720-unit height, with the title and the text readable.
void ShopRow(GameObject& root) {
  // Across the 820 units the title ends at 456, the price runs from 470 to 650 and the button from
  // 666 to 806, so widening one means moving its neighbour. Six rows of 80 take 480 of the store
  // list's 552 units, which leaves 72 for the gaps between them.
  auto* row = root.AddComponent<CenterShopItem>();
  Face(root, {820, BaseScreens::kStoreRowHeight});
  row->icon = ShopUi::Picture("Icon", root.transform(), {0, 0.5f}, {16, 0}, {60, 60}, "");
  row->titleText = ShopUi::Label("Title", root.transform(), {0, 0}, {96, 4}, {360, 38}, "", 28,
                                 kTitle, ui::TextAnchor::MiddleLeft);
  row->infoText = ShopUi::Label("Info", root.transform(), {0, 0}, {96, 42}, {520, 32}, "", 20, kDim,
                                ui::TextAnchor::MiddleLeft);
  row->goodCoinText = ShopUi::Label("Price", root.transform(), {0, 0}, {470, 4}, {180, 38}, "", 26,
                                    kText, ui::TextAnchor::MiddleLeft);
  // The row itself has no button, so a tap beside this one buys nothing.
  ShopUi::Button("Buy", root.transform(), {1, 0.5f}, {-14, 0}, {140, 62}, "购买",
                 [ref = dr::Ref<CenterShopItem>(row)] {
                   if (CenterShopItem* r = ref.Get()) r->Buy();
                 });
}

// Makes one of the card's action buttons and stores it in `slot`, a reference to the card's own
// field, so that the card can find it later. The click goes through a Ref to the card, as in
// OnClick.
void CardButton(TabCompItem& card, dr::Ref<ui::Button>& slot, const char* name, const char* caption,
                float x, void (TabCompItem::*action)()) {
  ui::Button* b = ShopUi::Button(name, card.transform(), {0, 1}, {x, -10}, {100, 50}, caption,
                                 [ref = dr::Ref<TabCompItem>(&card), action] {
                                   if (TabCompItem* c = ref.Get()) (c->*action)();
                                 });
  b->gameObject()->SetActive(false);  // the set-up shows the ones that apply
  slot = b;
}

// The heights are packed tightly in the 200-unit card: title 8 to 42, info 42 to 90, next step 92
// to 138, buttons 140 to 190. A taller text block runs into the one below it.
void Card(GameObject& root) {
  Face(root, {340, 200});
  auto* card = root.AddComponent<TabCompItem>();
  card->icon = ShopUi::Picture("Icon", root.transform(), {0, 0}, {14, 14}, {72, 72}, "");
  card->title = ShopUi::Label("Title", root.transform(), {0, 0}, {96, 8}, {244, 34}, "", 21, kTitle,
                              ui::TextAnchor::UpperLeft);
  card->info = ShopUi::Label("Info", root.transform(), {0, 0}, {96, 42}, {244, 48}, "", 20, kText,
                             ui::TextAnchor::UpperLeft);
  // On the picture's foot the mark of the equipped component; under it, the
  // card's whole width for what the next step costs and gives (a body's
  // stats at the next level need most of it).
  card->equipped =
      ShopUi::Label("Equipped", root.transform(), {0, 0}, {10, 64}, {80, 24}, CompRules::kEquipped,
                    17, kEquippedGreen, ui::TextAnchor::MiddleCenter);
  // Hidden like the buttons, so a new card does not claim to be equipped before it is set up.
  card->equipped->gameObject()->SetActive(false);
  card->next = ShopUi::Label("Next", root.transform(), {0, 0}, {14, 92}, {322, 46}, "", 16, kDim,
                             ui::TextAnchor::UpperLeft);
  // Three buttons of 100 units at 12, 120 and 228 leave gaps of 8 and end at 328 of the card's
  // 340. Each has a place of its own, so any mix of them can be shown together.
  CardButton(*card, card->unLockBtn, "UnLock", "解锁", 12, &TabCompItem::UnLock);
  CardButton(*card, card->upBtn, "Up", "升级", 120, &TabCompItem::Up);
  CardButton(*card, card->useBtn, "Use", TabCompItem::kUseCaption, 228, &TabCompItem::Use);
}

// One row for two lists: the equipment screen uses this template both for the component catalogue
// and for the equipped components.
void EquipRow(GameObject& root) {
  auto* row = root.AddComponent<EquipItem>();
  OnClick(RowFace(root, {300, 60}), row, &EquipItem::OnClick);
  row->checkedImage = Mark(root);
  row->titleText = ShopUi::Label("Title", root.transform(), {0, 0.5f}, {14, 0}, {190, 50}, "", 24,
                                 kText, ui::TextAnchor::MiddleLeft);
  row->levelText = ShopUi::Label("Level", root.transform(), {1, 0.5f}, {-10, 0}, {90, 50}, "", 22,
                                 kDim, ui::TextAnchor::MiddleRight);
}

void CargoRow(GameObject& root) {
  auto* row = root.AddComponent<WeaponItem>();
  OnClick(RowFace(root, {300, 64}), row, &WeaponItem::OnClick);
  row->checkedImage = Mark(root);
  row->iconImage = ShopUi::Picture("Icon", root.transform(), {0, 0.5f}, {10, 0}, {44, 44}, "");
  row->titleText = ShopUi::Label("Title", root.transform(), {0, 0.5f}, {64, 0}, {150, 50}, "", 24,
                                 kText, ui::TextAnchor::MiddleLeft);
  row->countText = ShopUi::Label("Count", root.transform(), {1, 0.5f}, {-12, 0}, {80, 50}, "", 24,
                                 kTitle, ui::TextAnchor::MiddleRight);
}

void Line(GameObject& root) {
  // A bare text line with neither back nor button. The text sits on the root itself, and the 400
  // units fit the 438-unit stack of the detail panel.
  ui::RectTransform::Ensure(&root)->Place({0, 0}, {0, 0}, {400, 32});
  auto* line = root.AddComponent<PanelGrid>();
  auto* text = root.AddComponent<ui::Text>();
  text->SetFontSize(24);
  text->color = kText;
  text->SetAlignment(ui::TextAnchor::MiddleLeft);
  line->infoText = text;
}

}  // namespace

// The strings are the keys that the screen builders pass to dr::Template, so a name changed here
// must be changed there too. Each function dresses an empty root: it adds the row's component and
// fills in its references.
void BaseScreens::RegisterTemplates() {
  dr::Template::Register("BagItem", BagRow);
  dr::Template::Register("CenterShopItem", ShopRow);
  dr::Template::Register("TabCompItem", Card);
  dr::Template::Register("EquipItem", EquipRow);
  dr::Template::Register("WeaponItem", CargoRow);
  dr::Template::Register("PanelGrid", Line);
}
