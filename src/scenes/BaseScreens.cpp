/*
 * Builds the base's screens under one root canvas and wires them to the buttons that open them.
 * Build registers the row templates first, then makes the sale, service and store panels, the
 * equipment screen and last the workshop, which needs the equipment screen's manager. The three
 * panels made here follow one pattern: a component goes on the outer panel, its fields are filled
 * with labels, lists and templates, and the opener that shows the panel is written into the
 * caller's map. Button handlers reach their targets through Ref handles, so a click on something
 * already destroyed does nothing.
 */
#include "scenes/BaseScreens.h"

#include "economy/BalanceLabel.h"
#include "economy/EconomyArt.h"
#include "economy/ShopUi.h"
#include "economy/components/CompShopList.h"
#include "economy/components/CompShopPanel.h"
#include "economy/components/CompTab.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponList.h"
#include "economy/components/WeaponLost.h"
#include "economy/components/WeaponPanel.h"
#include "economy/counters/CenterBag.h"
#include "economy/counters/OliBag.h"
#include "economy/items/AllSp.h"
#include "economy/items/CenterShop.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/HudFit.h"
#include "hud/HudTemplates.h"
#include "hud/PanelMark.h"
#include "hud/UIManager.h"

namespace {

using dr::GameObject;
using dr::Vector2;
namespace ui = dr::ui;
using ShopUi::kDim;
using ShopUi::kText;
using ShopUi::kTitle;

/// A panel of `size` with its title; marked, so the dump lists it and held
/// controls let go when it opens. Returns the window.
GameObject* MakePanel(dr::Transform* canvas, const char* name, Vector2 size, const char* title) {
  GameObject* window = ShopUi::Panel(name, canvas, size, title);
  window->transform()->parent()->gameObject()->AddComponent<PanelMark>();
  return window;
}

// The window's parent is what gets shown and hidden. The counter components are put on it too, so
// they go on and off together with their screen.
GameObject* PanelOf(GameObject* window) { return window->transform()->parent()->gameObject(); }

/// A scrolling list inside `parent`: rows stacked (or in a grid with
/// `cell`), returns the container the rows go in.
GameObject* ScrollList(const char* name, dr::Transform* parent, Vector2 at, Vector2 size,
                       Vector2 cell = {}) {
  // The last argument is 8 here, while the workshop's lists pass 6.
  return ShopUi::ScrollList(name, parent, at, size, cell, 8);
}

// Wraps a member function as a plain callback. The action must be declared in T itself, since T is
// deduced from both arguments and a base-class member would not match.
template <class T>
std::function<void()> Call(T* target, void (T::*action)()) {
  return [ref = dr::Ref<T>(target), action] {
    if (T* t = ref.Get()) (t->*action)();
  };
}

/// Connects a function button's opener to showing `panel`.
void OpenWith(const BaseScreens::Openers& open, const char* button, std::function<void()> show) {
  // The map holds shared pointers to functions, and the new function is moved into the existing
  // object. A button that shares the pointer therefore gets the new action even if it was made
  // earlier. A name not in the map is skipped and that panel simply has no opener.
  auto it = open.find(button);
  if (it != open.end()) *it->second = std::move(show);
}

std::function<void()> Show(GameObject* panel) {
  return [ref = dr::Ref<GameObject>(panel)] {
    if (GameObject* p = ref.Get()) p->SetActive(true);
  };
}

void BuildSale(dr::Transform* canvas, const BaseScreens::Openers& open) {
  GameObject* w = MakePanel(canvas, "SalePanel", {940, 580}, "矿石收购");
  auto* bag = PanelOf(w)->AddComponent<OliBag>();
  // Puts the bag component into its sale counter role.
  bag->Shop = true;
  bag->OreTemplate = dr::Template("BagItem");
  // The cell must equal the size BagRow gives its root. Four cells take 448 of the 500 units and
  // leave 52 for gaps; a fifth would need 560.
  bag->grid = ScrollList("SaleGrid", w->transform(), {28, 84}, {500, 468}, {112, 112});
  bag->titleText = ShopUi::Label("OreTitle", w->transform(), {0, 0}, {556, 96}, {356, 44}, "", 30,
                                 kTitle, ui::TextAnchor::MiddleLeft);
  bag->infoText = ShopUi::Label("OreInfo", w->transform(), {0, 0}, {556, 146}, {356, 150}, "", 24,
                                kText, ui::TextAnchor::UpperLeft);
  bag->coinText = ShopUi::Label("SaleTotal", w->transform(), {0, 0}, {556, 310}, {356, 50}, "", 30,
                                kTitle, ui::TextAnchor::MiddleLeft);
  ShopUi::Button("SellAll", w->transform(), {1, 1}, {-28, -28}, {300, 84}, "全部出售",
                 Call(bag, &OliBag::SellAll));
  OpenWith(open, "OpenSale", Show(PanelOf(w)));
}

void BuildService(dr::Transform* canvas, const BaseScreens::Openers& open) {
  GameObject* w = MakePanel(canvas, "ServicePanel", {760, 420}, "维修加油");
  auto* counter = PanelOf(w)->AddComponent<CenterBag>();
  counter->lifeText = ShopUi::Label("RepairInfo", w->transform(), {0, 0}, {40, 100}, {680, 56}, "",
                                    28, kText, ui::TextAnchor::MiddleLeft);
  counter->oliText = ShopUi::Label("RefuelInfo", w->transform(), {0, 0}, {40, 170}, {680, 56}, "",
                                   28, kText, ui::TextAnchor::MiddleLeft);
  // The note is fixed text: the prices it names, 2 energy for each point of durability or fuel,
  // are not read from CenterBag. A change of price there needs a change here.
  ShopUi::Label("ServiceNote", w->transform(), {0, 0}, {40, 236}, {680, 40},
                "每点耐久2能量，每点燃料2能量，不足时记为欠款", 22, kDim,
                ui::TextAnchor::MiddleLeft);
  // Offsets of 150 to either side of the middle with a width of 260 leave 40 units between the two
  // buttons.
  ShopUi::Button("Repair", w->transform(), {0.5f, 1}, {-150, -32}, {260, 84}, "维修",
                 Call(counter, &CenterBag::AddLife));
  ShopUi::Button("Refuel", w->transform(), {0.5f, 1}, {150, -32}, {260, 84}, "加油",
                 Call(counter, &CenterBag::AddOli));
  OpenWith(open, "OpenService", Show(PanelOf(w)));
}

void BuildStore(dr::Transform* canvas, const BaseScreens::Openers& open, const AllSp& specials,
                const std::vector<int>& onSale) {
  GameObject* w = MakePanel(canvas, "StorePanel", {900, 660}, "道具商店");
  auto* shop = PanelOf(w)->AddComponent<CenterShop>();
  shop->centerShopItem = dr::Template("CenterShopItem");
  shop->group = ScrollList("StoreList", w->transform(), {24, 84}, {852, 552});
  BaseScreens::Balance("StoreGold", w->transform(), BalanceLabel::Currency::Gold);
  // The order of `onSale` becomes the order of the rows. An id without an item is skipped, and a
  // repeated id is added again: with ids 3, 9, 3 and no item 9, the shop gets item 3 twice.
  // Pointers are passed on, so the items must live as long as the shop uses them.
  for (int id : onSale)
    if (const CenterShopItemAssets* item = specials.GetById(id))
      shop->centerShopItems.push_back(item);
  OpenWith(open, "OpenStore", Show(PanelOf(w)));
}

}  // namespace

namespace BaseScreensParts {
// Defined in BaseScreenWorkshop.cpp and declared here by hand. A changed parameter list must be
// changed in both places, or the program does not link.
void BuildWorkshop(dr::Transform* canvas, const BaseScreens::Openers& open, WeapanManager* screen);
WeapanManager* BuildEquipScreen(dr::Transform* canvas, const HudParts& hud);
}  // namespace BaseScreensParts

void BaseScreens::Build(const HudParts& hud, const Openers& open, const AllSp& specials,
                        const std::vector<int>& onSale) {
  // Declared first so that it spans the whole build and ends only after the last screen is wired.
  dr::Engine::ConstructionScope scope;
  RegisterTemplates();
  GameObject* root = GameObject::Create("BaseScreens");
  ui::RectTransform::Ensure(root)->Stretch();
  // One sorting order for the shared canvas places all the screens together relative to the HUD
  // and the messages.
  HudFit::Make(*root, {}, false)->sortingOrder = kSortingOrder;
  BuildSale(root->transform(), open);
  BuildService(root->transform(), open);
  BuildStore(root->transform(), open, specials, onSale);
  // The equipment screen has to come before the workshop, which captures this pointer for its list
  // button.
  WeapanManager* screen = BaseScreensParts::BuildEquipScreen(root->transform(), hud);
  BaseScreensParts::BuildWorkshop(root->transform(), open, screen);
}

void BaseScreens::Balance(const char* name, dr::Transform* window,
                          BalanceLabel::Currency currency) {
  ui::Text* label = ShopUi::Label(name, window, {0, 0}, {28, 18}, {300, 48}, "", 26, kTitle,
                                  ui::TextAnchor::MiddleLeft);
  // The BalanceLabel shares the label's game object and writes to the text beside it. The text
  // starts empty, so nothing wrong is shown until the component fills it in.
  auto* balance = label->gameObject()->AddComponent<BalanceLabel>();
  balance->currency = currency;
  balance->text = label;
}
