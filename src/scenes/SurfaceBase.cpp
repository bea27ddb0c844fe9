#include "scenes/SurfaceBase.h"

#include <functional>
#include <string>
#include <string_view>

#include "economy/EconomyArt.h"
#include "economy/ShopUi.h"
#include "economy/items/AllSp.h"
#include "economy/items/FunBtn.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/HudArt.h"
#include "hud/HudTemplates.h"
#include "hud/NpcShowBtn.h"
#include "hud/PanelMark.h"
#include "hud/ServicePoints.h"
#include "scenes/BaseScreens.h"

namespace {

using dr::GameObject;
using dr::Vector2;

// Where the base's buildings stand on the Land strip (columns 2 to 15, the
// row under y = 0), three columns apart, the sale counter nearest the rig's
// start at x = 20. Columns 2 to 3 stay free for the base's core.
struct Building {
  const char* name;
  const char* sprite;
  const char* button;  ///< the function button's object name
  const char* caption;
  float x;  ///< the point's centre: where the rig stands
};
constexpr Building kBuildings[] = {
    {"Workshop", EconomyArt::kWorkshopHouse, "OpenWorkshop", "组件改装", 5.5f},
    {"Store", EconomyArt::kStoreHouse, "OpenStore", "道具商店", 8.5f},
    {"Service", EconomyArt::kServiceHouse, "OpenService", "维修加油", 11.5f},
    {"Sale", EconomyArt::kSaleHouse, "OpenSale", "出售矿石", 14.5f},
};
// The rig's body rests this high over the Land's top.
constexpr float kStandY = 0.45f;
// The rig meets an area with its body (0.9 wide) and with its pickup ring
// (1.5 across), both tagged "Player". The gap between two areas (1.8) is
// wider than the ring, so the rig never stands in two at once; the ring makes
// the spot where a point answers 2.7 cells wide, room for a rig that coasts
// a little after the key is let go.
constexpr Vector2 kAreaSize{1.2f, 2.f};

// The function buttons share one spot in the HUD's bottom row, between the
// stick and the hold buttons and clear of the rig's lane, so one thumb
// reaches whichever is shown.
constexpr Vector2 kFuncAnchor{0.5f, 1};
constexpr Vector2 kFuncAt{0, -48};
constexpr Vector2 kFuncSize{260, 104};

GameObject* BuildHouse(const Building& b, GameObject* root) {
  GameObject* house = GameObject::Create(b.name, root->transform());
  house->transform()->SetPosition({b.x, 0, 0});
  auto* sprite = house->AddComponent<dr::SpriteRenderer>();
  sprite->SetSprite(b.sprite);
  sprite->SetSortingLayerName("Default");
  sprite->sortingOrder = 2;
  GameObject* area = GameObject::Create(std::string(b.name) + "Area", house->transform());
  area->transform()->localPosition = {0, kAreaSize.y / 2, 0};
  auto* box = area->AddComponent<dr::BoxCollider2D>();
  box->SetSize(kAreaSize);
  box->SetIsTrigger(true);
  return area;
}

// The place control takes the drill button's spot (and no more, so "Fly"
// beside it stays free): a floating stick whose base jumps to the thumb, with
// the marker on the cell it points at.
void BuildFunBtn(const HudParts& hud) {
  if (!hud.root || !hud.drill) return;
  GameObject* fang =
      ShopUi::Child("PlaceStick", hud.root->transform(), {1, 1}, {-24, -28}, {176, 176});
  fang->AddComponent<dr::ui::Image>()->color = dr::Color::Clear();  // the touch area
  GameObject* base =
      ShopUi::Child("PlaceBase", fang->transform(), {0.5f, 0.5f}, {0, 0}, {160, 160});
  auto* ring = base->AddComponent<dr::ui::Image>();
  ring->sprite = dr::SpriteAtlas::Find(HudArt::kStickBase);
  if (!ring->sprite) ring->color = {0.1f, 0.12f, 0.2f, 0.45f};
  ring->raycastTarget = false;
  GameObject* knob = ShopUi::Child("PlaceKnob", base->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
  auto* cap = knob->AddComponent<dr::ui::Image>();
  cap->sprite = dr::SpriteAtlas::Find(HudArt::kStickKnob);
  cap->raycastTarget = false;
  ShopUi::Label("PlaceText", base->transform(), {0.5f, 1}, {0, -4}, {160, 36}, "放置", 26,
                dr::Color::White(), dr::ui::TextAnchor::MiddleCenter);
  auto* stick = fang->AddComponent<dr::ui::Joystick>();
  stick->mode = dr::ui::Joystick::Mode::Floating;
  stick->background = base->GetComponent<dr::ui::RectTransform>();
  stick->handle = knob->GetComponent<dr::ui::RectTransform>();
  stick->handleRange = 0.5f;

  GameObject* marker = GameObject::Create("PlaceMarker");
  auto* look = marker->AddComponent<dr::SpriteRenderer>();
  look->SetSprite(EconomyArt::kPlaceMarker);
  look->SetSortingLayerName("Effects");
  look->sortingOrder = 20;
  marker->SetActive(false);

  auto* fun =
      ShopUi::Child("FunBtn", hud.root->transform(), {0, 0}, {}, {0, 0})->AddComponent<FunBtn>();
  fun->waBtn = hud.drill->gameObject();
  fun->fangBtn = fang;
  fun->joystick = stick;
  fun->item = marker;
}

}  // namespace

SurfaceBase::Built SurfaceBase::Build(const HudParts& hud) {
  auto* specials = GameObject::Create("AllSp")->AddComponent<AllSp>();
  SpecialCatalogue catalogue = AllSp::LoadCatalogue(dr::Content::Path("economy/shop_items.json"));
  specials->carCompAssets = std::move(catalogue.items);
  ServicePoints::RegisterDumpProvider();
  PanelMark::RegisterDumpProvider();

  Built built;
  GameObject* root = GameObject::Create("SurfaceBase");
  for (const Building& b : kBuildings) {
    GameObject* area = BuildHouse(b, root);
    GameObject* button = nullptr;
    if (hud.root) {
      auto open = std::make_shared<std::function<void()>>();
      button = ShopUi::Button(b.button, hud.root->transform(), kFuncAnchor, kFuncAt, kFuncSize,
                              b.caption,
                              [open] {
                                if (*open) (*open)();
                              })
                   ->gameObject();
      button->SetActive(false);
      built.open[b.button] = open;
    }
    auto* point = area->AddComponent<NpcShowBtn>();
    point->funcBtn = button;
    point->standAt = {b.x, kStandY};
    point->servesWreck = std::string_view(b.button) == "OpenService";
  }
  BuildFunBtn(hud);
  BaseScreens::Build(hud, built.open, *specials, catalogue.onSale);
  return built;
}
