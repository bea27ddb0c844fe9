#pragma once
// A game overlay built the way the game scene builds it, without a screen:
// the canvas lays out at 1280 x 720, taps go through the event system, and
// frames run at 60 per second of game time. Vehicle() adds the rig of a new
// game, saving into a folder of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "common/JsonUtil.h"
#include "common/Loom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempFolder.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "hud/MessageTemplates.h"
#include "hud/UIManager.h"
#include "vehicle/PlayerController.h"

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clean();
    manager = MessageTemplates::CreateOverlay();
  }
  void TearDown() override {
    Loom::WaitForWorkers();
    Clean();
  }
  static void Clean() {
    dr::Engine::Get().Reset();
    dr::Input::Reset();
    dr::UiState::Reset();
    dr::Graphics::SetDevice(nullptr);
    dr::Graphics::SetText(nullptr);
    dr::SpriteAtlas::Reset();
    dr::StateDump::ResetProviders();
    dr::Time::SetTimeScale(1);
  }

  static constexpr double kDt = 1.0 / 60;
  void Frame() {
    dr::Input::NewFrame();
    dr::Engine::Get().Frame(kDt);
  }
  /// Runs frames for `seconds` of real (unscaled) time.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i) Frame();
  }
  void Tap(dr::Vector2 screen) {
    dr::Input::NewFrame();
    dr::Input::PointerDown(0, screen);
    dr::Engine::Get().Frame(kDt);
    dr::Input::NewFrame();
    dr::Input::PointerUp(0, screen);
    dr::Engine::Get().Frame(kDt);
  }
  static dr::Vector2 CentreOf(dr::GameObject* go) {
    dr::ui::EventSystem::Get().UpdateLayouts();
    return go->GetComponent<dr::ui::RectTransform>()->screenRect().Center();
  }
  static nlohmann::ordered_json Dump(const char* key) { return dr::StateDump::Build()[key]; }
  /// Clicks the button a script would click by this name.
  static bool Click(const std::string& name) {
    std::string error;
    return dr::UiState::Click(name, error);
  }

  /// The vehicle of a new game in a fresh save folder, its (missing) record
  /// read and applied.
  PlayerController* Vehicle() {
    dr::FileSystem::SetDataFolder(saves.Path());
    JsonUtil::instance().Init();
    dr::FileSystem::CreateDirectories(JsonUtil::instance().persistentDataPath);
    auto* pc = dr::GameObject::Create("Vehicle")->AddComponent<PlayerController>();
    for (int i = 0; i < 2; ++i) {
      Loom::WaitForWorkers();
      Frame();
    }
    EXPECT_TRUE(pc->RecordApplied());
    return pc;
  }

  UIManager* manager = nullptr;
  dr::test::TempFolder saves;
};
