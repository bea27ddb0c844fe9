/*
 * Builds the base's screens and the catalogues they read, so that tests can click through them and
 * check the record behind them. SetUp fills the catalogues, builds the screens, points the shop at
 * the record, runs one frame and only then prepares the record. Tests change the record, show a
 * panel found by name, and call Frame where an effect takes a frame to appear.
 */
#pragma once
// The base's screens built as the game scene builds them, over a record of
// our own instead of a rig's (ShopContext::UseRecord), with the shipped
// component catalogue and three ores.
#include <gtest/gtest.h>

#include "common/SceneContext.h"
#include "data/AllCarComp.h"
#include "data/PlayerData.h"
#include "economy/ShopContext.h"
#include "economy/items/AllSp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hud/HudTemplates.h"
#include "scenes/BaseScreens.h"
#include "support/SourcePaths.h"
#include "world/OreData.h"

class ScreensFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dr::Engine::Get().Reset();
    {
      dr::Engine::ConstructionScope scope;
      auto* comps = dr::GameObject::Create("AllCarComp")->AddComponent<AllCarComp>();
      comps->carCompAssets =
          AllCarComp::LoadCatalogue(dr::test::ContentFile("economy/components.json"));
      auto* ores = dr::GameObject::Create("OreData")->AddComponent<OreData>();
      ores->ores = OreData::LoadCatalogue(dr::test::ContentFile("world/ores.json"));
      auto* specials = dr::GameObject::Create("AllSp")->AddComponent<AllSp>();
      SpecialCatalogue c = AllSp::LoadCatalogue(dr::test::ContentFile("economy/shop_items.json"));
      specials->carCompAssets = c.items;
      HudParts hud;
      hud.root = dr::GameObject::Create("HUD");
      dr::ui::RectTransform::Ensure(hud.root)->Stretch();
      hud.root->AddComponent<dr::ui::Canvas>();
      BaseScreens::Build(hud, {}, *specials, c.onSale);
    }
    ShopContext::UseRecord(&record);
    Frame();
    record.Init();
  }
  void TearDown() override {
    // The shop was given a pointer to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    ShopContext::UseRecord(nullptr);
    dr::Engine::Get().Reset();
  }
  static void Frame() {
    dr::Input::NewFrame();
    dr::Engine::Get().Frame(1.0 / 60);
  }
  /// A panel by name, shown or not.
  static dr::GameObject* Panel(const char* name) {
    // Only direct children of BaseScreens are searched; a missing root also ends in null.
    dr::GameObject* root = dr::GameObject::Find("BaseScreens");
    for (int i = 0; root && i < root->transform()->childCount(); ++i)
      if (root->transform()->GetChild(i)->gameObject()->name == name)
        return root->transform()->GetChild(i)->gameObject();
    return nullptr;
  }
  /// The first object named `name` under `root`, shown or not.
  static dr::GameObject* Under(dr::GameObject* root, const std::string& name) {
    // Null in gives null out, so lookups can be nested. The search is depth first and tests root
    // itself before its children.
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (int i = 0; i < root->transform()->childCount(); ++i)
      if (dr::GameObject* found = Under(root->transform()->GetChild(i)->gameObject(), name))
        return found;
    return nullptr;
  }
  // The id must exist in the loaded catalogue, as the lookup's result is dereferenced.
  const CarCompAssets& Comp(int id) const {
    return *SceneContext::Active().components.Get()->GetCarComp(id);
  }

  PlayerData record;
};
