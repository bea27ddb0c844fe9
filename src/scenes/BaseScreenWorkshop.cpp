// The workshop's card shop and the equipment screen.
#include "economy/EconomyArt.h"
#include "economy/ShopUi.h"
#include "economy/components/CompShopList.h"
#include "economy/components/CompShopPanel.h"
#include "economy/components/CompTab.h"
#include "economy/components/EquipPanel.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponList.h"
#include "economy/components/WeaponLost.h"
#include "economy/components/WeaponPanel.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "hud/HudTemplates.h"
#include "hud/PanelMark.h"
#include "hud/ScreenRect.h"
#include "scenes/BaseScreens.h"

namespace {

using dr::GameObject;
using dr::Vector2;
namespace ui = dr::ui;
using Days = CarCompAssets::Days;
using ShopUi::kDim;
using ShopUi::kText;
using ShopUi::kTitle;

// An empty `cell` stacks the rows; a non-empty one lays them out in a grid of that cell size.
GameObject* ScrollBox(const std::string& name, dr::Transform* parent, Vector2 at, Vector2 size,
                      Vector2 cell) {
  return ShopUi::ScrollList(name, parent, at, size, cell, 6);
}

// One workshop tab and the page it opens. `all` marks the page of owned components and is copied
// to both `all` and `my` of its CompTab; `type` is filled in even then, so the owned page differs
// from the Fly page by its flag, not by its type.
struct Page {
  const char* tab;
  const char* caption;
  bool all;
  Days type;
};
// The order matters: an entry's position gives the tab's place in the row, the page's child index
// and, for the first entry, the page that is open at the start.
constexpr Page kPages[] = {
    {"Tab_Head", "钻头", false, Days::Head}, {"Tab_Body", "车身", false, Days::Body},
    {"Tab_Tail", "油箱", false, Days::Tail}, {"Tab_Foot", "轮子", false, Days::Foot},
    {"Tab_Fly", "飞行器", false, Days::Fly}, {"Tab_Owned", "已拥有", true, Days::Fly},
};

}  // namespace

namespace BaseScreensParts {

void BuildWorkshop(dr::Transform* canvas, const BaseScreens::Openers& open, WeapanManager* screen) {
  GameObject* w = ShopUi::Panel("WorkshopPanel", canvas, {1200, 660}, "组件改装");
  // ShopUi::Panel returns the inner window, while the object to show and hide is the window's
  // parent.
  GameObject* panel = w->transform()->parent()->gameObject();
  panel->AddComponent<PanelMark>();
  BaseScreens::Balance("WorkshopEnergy", w->transform(), BalanceLabel::Currency::Energy);
  // This container holds the pages and nothing else. The tab buttons pick a page by its child
  // index, so any other child put in here would shift that count.
  GameObject* pages = ShopUi::Child("Pages", w->transform(), {0, 0}, {0, 0}, {1200, 660});
  int i = 0;
  for (const Page& p : kPages) {
    GameObject* page = ShopUi::Child(std::string("Page_") + p.tab, pages->transform(), {0, 0},
                                     {0, 0}, {1200, 660});
    auto* tab = page->AddComponent<CompTab>();
    tab->all = p.all;
    tab->my = p.all;
    tab->type = p.type;
    tab->item = dr::Template("TabCompItem");
    // The cell is 14 units wider than the 340-unit card, which leaves a gap between columns. Three
    // cells take 1062 of the 1152 units; a fourth would need 1416.
    tab->group = ScrollBox("Cards", page->transform(), {24, 150}, {1152, 486}, {354, 200});
    page->SetActive(i == 0);
    // Tabs are 140 wide at steps of 150, so the sixth runs from 774 to 914. They go on the window
    // and not on `pages`, which keeps them visible when the pages change and out of the child
    // count.
    ShopUi::Button(
        p.tab, w->transform(), {0, 0}, {24 + 150.f * i, 78}, {140, 58}, p.caption,
        [index = i, pagesRef = dr::Ref<GameObject>(pages)] {
          GameObject* root = pagesRef.Get();
          if (!root) return;
          // One pass shows the chosen page and hides the rest, so no record of the open page is
          // kept. With index 2 the children 0, 1, 3, 4 and 5 go off and the Tail page comes on.
          for (int k = 0; k < root->transform()->childCount(); ++k)
            root->transform()->GetChild(k)->gameObject()->SetActive(k == index);
        },
        false);
    ++i;
  }
  dr::Ref<GameObject> panelRef(panel);
  ShopUi::Button(
      "OpenList", w->transform(), {1, 0}, {-150, 14}, {140, 56}, "列表",
      [panelRef, ref = dr::Ref<WeapanManager>(screen)] {
        // The workshop closes before the equipment screen opens in shop mode, so the two windows
        // do not lie over each other.
        if (GameObject* p = panelRef.Get()) p->SetActive(false);
        if (WeapanManager* m = ref.Get()) m->ShowShopPanel();
      },
      false);
  // The opener is written into the function object that the map's pointer shares, so whoever holds
  // the same pointer calls this new one. A map without the name is accepted and leaves the
  // workshop unconnected; an entry that is there must hold a non-null pointer.
  if (auto it = open.find("OpenWorkshop"); it != open.end())
    *it->second = [panelRef] {
      if (GameObject* p = panelRef.Get()) p->SetActive(true);
    };
}

}  // namespace BaseScreensParts

namespace {

// What the build steps hand on to each other. The window and screen must be set before the first
// step, and BuildDetail fills in `detail` for the lists. The pointers are plain views and own
// nothing.
struct ScreenParts {
  GameObject* window = nullptr;
  WeapanManager* screen = nullptr;
  WeaponPanel* detail = nullptr;
};

void BuildDetail(ScreenParts& s) {
  // The window's right column, from 706 to 1176 of its 1200 units. The main list ends at 364 and
  // the equipped list runs from 380 to 700, so the three columns stand clear of each other.
  GameObject* box = ShopUi::Child("Detail", s.window->transform(), {1, 0}, {-24, 84}, {470, 552});
  box->AddComponent<ui::Image>()->color = {0, 0, 0, 0.25f};
  auto* d = box->AddComponent<WeaponPanel>();
  dr::Transform* t = box->transform();
  d->iconImage = ShopUi::Picture("DetailIcon", t, {0, 0}, {16, 16}, {96, 96}, "");
  d->iconImage->preserveAspect = true;
  d->titleText = ShopUi::Label("DetailTitle", t, {0, 0}, {128, 16}, {326, 44}, "", 28, kTitle,
                               ui::TextAnchor::MiddleLeft);
  d->tileInfoText = ShopUi::Label("DetailValue", t, {0, 0}, {128, 64}, {326, 40}, "", 24, kText,
                                  ui::TextAnchor::MiddleLeft);
  d->infoText = ShopUi::Label("DetailInfo", t, {0, 0}, {16, 122}, {438, 60}, "", 22, kDim,
                              ui::TextAnchor::UpperLeft);
  // Height 0 because the layout group below is to fit it to the lines. The buttons start at 476
  // (552 - 16 - 60), which leaves 290 units under 186: eight lines of 32 with gaps of 2 take 270,
  // a ninth would need 304.
  GameObject* lines = ShopUi::Child("DetailLines", t, {0, 0}, {16, 186}, {438, 0});
  auto* stack = lines->AddComponent<ui::VerticalLayoutGroup>();
  stack->spacing = 2;
  stack->fitHeight = true;
  d->infoGroup = lines;
  d->itemGrid = dr::Template("PanelGrid");
  d->defaultIcon = dr::SpriteAtlas::Find(EconomyArt::kStatsPicture);
  struct Action {
    const char* name;
    const char* caption;
    // Each entry pairs a button with a WeapanManager method, so the clicks go to the screen and
    // not to the detail panel that shows the buttons.
    void (WeapanManager::*run)();
  } actions[] = {{"Use", "装备", &WeapanManager::UseWeapon},
                 {"Lost", "丢弃", &WeapanManager::LostShow},
                 {"UnLock", "解锁", &WeapanManager::UnLockWeapon},
                 {"Up", "升级", &WeapanManager::UpWeapon}};
  int i = 0;
  for (const Action& a : actions) {
    // The post-increment places the buttons at 16, 128, 240 and 352, the last ending at 456 of
    // 470. Hidden ones keep their place, so the shown buttons do not close up.
    ui::Button* b = ShopUi::Button(a.name, t, {0, 1}, {16 + 112.f * i++, -16}, {104, 60}, a.caption,
                                   [ref = dr::Ref<WeapanManager>(s.screen), run = a.run] {
                                     if (WeapanManager* m = ref.Get()) (m->*run)();
                                   });
    b->gameObject()->SetActive(false);
    // Added in the table's order: Use, Lost, UnLock, Up. Reordering the table reorders this list
    // as well.
    d->buttons.emplace_back(b);
  }
  s.detail = d;
  s.screen->WeaponPanel = d;
}

// Builds the three lists and hands each to the screen. All of them get the same detail panel, so
// BuildDetail has to run first; otherwise they would be given a null one.
void BuildLists(ScreenParts& s) {
  dr::Transform* t = s.window->transform();
  // The main list: the cargo in storage mode, the whole catalogue in shop mode.
  GameObject* cargoBox = ShopUi::Child("CargoList", t, {0, 0}, {24, 84}, {340, 552});
  auto* cargo = cargoBox->AddComponent<WeaponList>();
  cargo->itemTemplate = dr::Template("WeaponItem");
  cargo->group = ScrollBox("Cargo", cargoBox->transform(), {0, 0}, {340, 552}, {});
  cargo->detail = s.detail;
  // The label's game object is kept rather than its text, so the tip can be shown or hidden as a
  // whole.
  cargo->emptyTip =
      ShopUi::Label("CargoEmpty", cargoBox->transform(), {0.5f, 0}, {0, 40}, {300, 60},
                    "货舱里还没有矿石", 22, kDim, ui::TextAnchor::MiddleCenter)
          ->gameObject();
  s.screen->WeaponList = cargo;

  // Takes the very same rectangle as the cargo list, since the screen's mode decides which of the
  // two is wanted there.
  GameObject* shopBox = ShopUi::Child("ShopLists", t, {0, 0}, {24, 84}, {340, 552});
  auto* shop = shopBox->AddComponent<CompShopPanel>();
  GameObject* listBox = ShopUi::Child("ShopList", shopBox->transform(), {0, 0}, {0, 0}, {340, 552});
  auto* list = listBox->AddComponent<CompShopList>();
  // A single list with `all` set stands for the whole catalogue, so `lists` gets one entry here
  // and not one for each slot.
  list->all = true;
  list->itemTemplate = dr::Template("EquipItem");
  list->group = ScrollBox("Shop", listBox->transform(), {0, 0}, {340, 552}, {});
  list->detail = s.detail;
  shop->lists.emplace_back(list);
  s.screen->CompShopPanel = shop;

  ShopUi::Label("WornTitle", t, {0, 0}, {380, 84}, {320, 40}, "已装备", 26, kTitle,
                ui::TextAnchor::MiddleCenter);
  GameObject* wornBox = ShopUi::Child("EquipList", t, {0, 0}, {380, 128}, {320, 508});
  auto* worn = wornBox->AddComponent<EquipPanel>();
  worn->itemTemplate = dr::Template("EquipItem");
  worn->group = ScrollBox("Worn", wornBox->transform(), {0, 0}, {320, 508}, {});
  worn->detail = s.detail;
  s.screen->EquipPanel = worn;
}

void BuildLostDialog(ScreenParts& s) {
  // The dialog's root spans the whole 1200x660 window to carry the dark cover; the visible box is
  // its child.
  GameObject* panel =
      ShopUi::Child("LostDialog", s.window->transform(), {0, 0}, {0, 0}, {1200, 660});
  panel->AddComponent<ui::Image>()->color = {0, 0, 0.02f, 0.5f};  // covers the screen under it
  GameObject* box = ShopUi::Child("LostBox", panel->transform(), {0.5f, 0.5f}, {0, 0}, {560, 380});
  ShopUi::PanelBack(box);
  // A window of the equipment screen: the back key closes it first.
  panel->AddComponent<ScreenRect>()->box = box->GetComponent<ui::RectTransform>();
  panel->AddComponent<PanelMark>();
  auto* lost = panel->AddComponent<WeaponLost>();
  dr::Transform* t = box->transform();
  lost->iconImage = ShopUi::Picture("LostIcon", t, {0, 0}, {32, 32}, {80, 80}, "");
  lost->titleText = ShopUi::Label("LostTitle", t, {0, 0}, {130, 32}, {380, 40}, "", 30, kTitle,
                                  ui::TextAnchor::MiddleLeft);
  lost->numberText = ShopUi::Label("LostNumber", t, {0, 0}, {130, 76}, {380, 36}, "", 24, kText,
                                   ui::TextAnchor::MiddleLeft);
  ShopUi::Label("LostAsk", t, {0, 0}, {32, 140}, {200, 60}, "丢弃数量", 26, kText,
                ui::TextAnchor::MiddleLeft);
  // The amount field goes to the screen, although the dialog's texts and its confirm handler
  // belong to WeaponLost. Both references must be set for the dialog to be complete.
  s.screen->LostInputField = ShopUi::NumberField("LostAmount", t, {0, 0}, {240, 140}, {280, 60});
  ShopUi::Button("ConfirmLost", t, {0.5f, 1}, {120, -28}, {200, 72}, "确定",
                 [ref = dr::Ref<WeaponLost>(lost)] {
                   if (WeaponLost* l = ref.Get()) l->OnLost();
                 });
  ShopUi::Button(
      "Close", t, {0.5f, 1}, {-120, -28}, {200, 72}, "取消",
      [ref = dr::Ref<GameObject>(panel)] {
        if (GameObject* p = ref.Get()) p->SetActive(false);
      },
      false);
  // Built active and then hidden, so the equipment screen does not start with the dialog open.
  panel->SetActive(false);
  s.screen->WeaponLost = lost;
}

void BuildOpenButton(const HudParts& hud, WeapanManager* screen) {
  // Without a HUD root the button is left out and the rest of the screen is still built.
  if (!hud.root) return;
  // The HUD's top row: right of the stats panel, left of the reward's spot.
  const Vector2 at{HudTemplates::kRewardPosition.x - HudTemplates::kRewardSize.x - 16, 24};
  ShopUi::Button(
      BaseScreens::kOpenEquip, hud.root->transform(), {1, 0}, at, {120, 96}, "装备",
      [ref = dr::Ref<WeapanManager>(screen)] {
        if (WeapanManager* m = ref.Get()) m->ShowPanel();
      },
      false);
}

}  // namespace

namespace BaseScreensParts {

// The manager sits on the outer panel and must exist before the parts are built, because each step
// stores its result in it or binds clicks to it. The returned pointer is needed by BuildWorkshop,
// whose list button opens this screen.
WeapanManager* BuildEquipScreen(dr::Transform* canvas, const HudParts& hud) {
  ScreenParts s;
  s.window = ShopUi::Panel("EquipScreen", canvas, {1200, 660}, "装备");
  GameObject* panel = s.window->transform()->parent()->gameObject();
  panel->AddComponent<PanelMark>();
  s.screen = panel->AddComponent<WeapanManager>();
  s.screen->DefaultPlayInfoSprite = dr::SpriteAtlas::Find(EconomyArt::kStatsPicture);
  BuildDetail(s);
  BuildLists(s);
  BuildLostDialog(s);
  BuildOpenButton(hud, s.screen);
  return s.screen;
}

}  // namespace BaseScreensParts
