#pragma once
// The game services in a small game scene: the vehicle on a flat floor (see
// VehicleFixture), the message overlay, a HUD canvas with the reward button,
// the game-over panel and the help chat, the game and reward managers, and a
// wall clock the tests move by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../vehicle/VehicleFixture.h"
#include "engine/core/Time.h"
#include "engine/script/UiState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/GameManagerWidgets.h"
#include "hud/MessageTemplates.h"
#include "hud/UIManager.h"
#include "hud/UITips.h"

class GameManagerFixture : public VehicleFixture {
 protected:
  using Clock = std::chrono::system_clock;

  void SetUp() override {
    VehicleFixture::SetUp();
    dr::Time::SetClock([this] { return now; });
    dr::UiState::Reset();
    dr::Time::SetTimeScale(1);
    overlay = MessageTemplates::CreateOverlay();
  }
  void TearDown() override {
    VehicleFixture::TearDown();
    dr::Time::SetClock(nullptr);
    dr::Time::SetTimeScale(1);
    dr::UiState::Reset();
    dr::StateDump::ResetProviders();
  }

  /// The vehicle on the floor with its (new) record applied, then the services.
  void BuildScene() {
    Floor();
    Spawn();
    BuildServices();
  }
  /// The managers and the HUD widgets; runs the frame in which they start
  /// unless `start` is false.
  void BuildServices(bool start = true) {
    {
      dr::Engine::ConstructionScope scope;
      ads = dr::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
      gm = dr::GameObject::Create("GameManager")->AddComponent<GameManager>();
      hud = dr::GameObject::Create("HUD");
      dr::ui::RectTransform::Ensure(hud);
      hud->AddComponent<dr::ui::Canvas>();
      widgets = GameManagerWidgets::Mount(*gm, hud->transform());
      if (pc) pc->gameOverPlane = widgets.gameOverPlane;
    }
    if (start) Frame();
  }

  /// Play time for the reward's countdown (it counts frames, not the clock).
  void Advance(std::chrono::milliseconds ms) {
    if (gm) gm->countdown.Tick(static_cast<double>(ms.count()) / 1000);
  }
  std::string Label() const { return widgets.rewardLabel->text(); }
  static bool Click(const std::string& name) {
    std::string error;
    return dr::UiState::Click(name, error);
  }
  static std::vector<std::string> Tips() {
    std::vector<std::string> texts;
    for (UITips* tip : UITips::Shown()) texts.push_back(tip->info.text);
    return texts;
  }
  /// Drives the vehicle to life 0 and runs the explosion until the panel shows.
  void Wreck() {
    pc->SetLife(-100000);
    FramesUntil([this] { return widgets.gameOverPlane->activeSelf(); }, 600);
  }

  Clock::time_point now = Clock::time_point{} + std::chrono::hours(24 * 365 * 50);
  UIManager* overlay = nullptr;
  AdsManager* ads = nullptr;
  GameManager* gm = nullptr;
  dr::GameObject* hud = nullptr;
  GameManagerWidgets::Mounted widgets;
};
