// The base's screens on the main loop: opening each panel (its lists rebuilt
// from the record, then one whole frame: updates, layout, drawing handed to a
// device that does nothing, and the end-of-frame removal of the old rows),
// and rebuilding the biggest lists: the 22 cards of the owned page and 100
// cargo rows on the sale counter and on the equipment screen.
#include <benchmark/benchmark.h>

#include <string>

#include "BoxRasterizer.h"
#include "NullDevice.h"
#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/components/CompTab.h"
#include "economy/components/WeapanManager.h"
#include "economy/components/WeaponList.h"
#include "economy/counters/OliBag.h"
#include "economy/items/AllSp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hud/HudTemplates.h"
#include "scenes/BaseScreens.h"
#include "support/SourcePaths.h"
#include "world/OreData.h"

namespace {

using namespace dr;

using bench::NullDevice;

using bench::BoxRasterizer;

struct Base {
  NullDevice device;
  BoxRasterizer raster;
  PlayerData record;

  Base() {
    Log::SetConsoleLevel(spdlog::level::warn);
    Engine::Get().Reset();
    Input::Reset();
    Graphics::SetDevice(&device);
    Graphics::SetText(&raster);
    Build();
    Frame();
    record.Init();
  }
  void Build() {
    Engine::ConstructionScope scope;
    auto* comps = GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
    comps->carCompAssets =
        AllCarComp::LoadCatalogue(dr::test::ContentFile("economy/components.json"));
    auto* ores = GameObject::Create("OreData")->AddComponent<OreData>();
    for (int id = 1; id <= 100; ++id) {
      GoodsItemAssets g;
      g.id = id;
      g.title = "矿石" + std::to_string(id);
      g.info = "一种矿石";
      g.coin = id;
      ores->ores.push_back(g);
      record.ores.push_back({id, id % 7 + 1});
    }
    auto* specials = GameObject::Create("AllSp")->AddComponent<AllSp>();
    SpecialCatalogue c = AllSp::LoadCatalogue(dr::test::ContentFile("economy/shop_items.json"));
    specials->carCompAssets = c.items;
    // Every component owned, so the owned page shows all 22 cards.
    for (const CarCompAssets& r : comps->carCompAssets)
      record.carComp.push_back({r.id, r.carName, 2});
    record.coin = 1000000;
    ShopContext::UseRecord(&record);
    HudParts hud;
    hud.root = GameObject::Create("HUD");
    ui::RectTransform::Ensure(hud.root)->Stretch();
    hud.root->AddComponent<ui::Canvas>();
    BaseScreens::Build(hud, {}, *specials, c.onSale);
  }
  ~Base() {
    ShopContext::UseRecord(nullptr);
    Engine::Get().Reset();
    Graphics::SetDevice(nullptr);
    Graphics::SetText(nullptr);
  }
  static void Frame() {
    Input::NewFrame();
    Engine::Get().Frame(1.0 / 60);
  }
};

/// A panel by name (hidden panels too: GameObject::Find sees only shown ones).
GameObject* Panel(const char* name) {
  GameObject* root = GameObject::Find("BaseScreens");
  for (int i = 0; root && i < root->transform()->childCount(); ++i) {
    GameObject* child = root->transform()->GetChild(i)->gameObject();
    if (child->name == name) return child;
  }
  return nullptr;
}

// Shows the panel, runs the frame it is first drawn in and the next (the
// cards set their buttons a frame later), and hides it again.
void BM_OpenPanel(benchmark::State& state, const char* name) {
  Base base;
  GameObject* panel = Panel(name);
  if (!panel) {
    state.SkipWithError("no such panel");
    return;
  }
  for (auto _ : state) {
    if (auto* screen = panel->GetComponent<WeapanManager>())
      screen->ShowPanel();
    else
      panel->SetActive(true);
    Base::Frame();
    Base::Frame();
    panel->SetActive(false);
  }
}
BENCHMARK_CAPTURE(BM_OpenPanel, SalePanel_100rows, "SalePanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, ServicePanel, "ServicePanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, StorePanel, "StorePanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, WorkshopPanel, "WorkshopPanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, EquipScreen_100rows, "EquipScreen")->Unit(benchmark::kMillisecond);

// The equipment screen in shop mode: the 22 component rows of the catalogue.
void BM_OpenEquipShop22(benchmark::State& state) {
  Base base;
  auto* screen = Panel("EquipScreen")->GetComponent<WeapanManager>();
  for (auto _ : state) {
    screen->ShowShopPanel();
    Base::Frame();
    Base::Frame();
    screen->gameObject()->SetActive(false);
  }
}
BENCHMARK(BM_OpenEquipShop22)->Unit(benchmark::kMillisecond);

// The owned page's 22 cards rebuilt (an unlock, upgrade or equip), with the
// frame that removes the old ones and sets the new ones' buttons.
void BM_RebuildCards22(benchmark::State& state) {
  Base base;
  GameObject* panel = Panel("WorkshopPanel");
  panel->SetActive(true);
  CompTab* owned = nullptr;
  for (CompTab* tab : panel->GetComponentsInChildren<CompTab>(true))
    if (tab->all) owned = tab;
  owned->gameObject()->SetActive(true);
  Base::Frame();
  for (auto _ : state) {
    owned->UpdateTab();
    Base::Frame();
  }
}
BENCHMARK(BM_RebuildCards22)->Unit(benchmark::kMillisecond);

// 100 cargo rows rebuilt on the sale counter and on the equipment screen.
void BM_RebuildCargo100(benchmark::State& state) {
  Base base;
  GameObject* sale = Panel("SalePanel");
  sale->SetActive(true);
  auto* bag = sale->GetComponent<OliBag>();
  Base::Frame();
  for (auto _ : state) {
    bag->UpdateShow();
    Base::Frame();
  }
}
BENCHMARK(BM_RebuildCargo100)->Unit(benchmark::kMillisecond);

void BM_RebuildEquipCargo100(benchmark::State& state) {
  Base base;
  auto* screen = Panel("EquipScreen")->GetComponent<WeapanManager>();
  screen->ShowPanel();
  Base::Frame();
  for (auto _ : state) {
    screen->WeaponList->Init();
    Base::Frame();
  }
}
BENCHMARK(BM_RebuildEquipCargo100)->Unit(benchmark::kMillisecond);

}  // namespace
