// The settings screen's layout: at the game's window shapes and at the
// largest interface scale every row's label, slider, number and button lies
// inside the window and clear of every other one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/io/TempFolder.h"
#include "common/GameSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WindowControl.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderDevice.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/SettingsPanel.h"
#include "hud/CanvasFit.h"

namespace {

struct Placed {
  std::string name;
  dr::Rect rect;
};

class SettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { dr::FileSystem::SetDataFolder(folder_.Path()); }
  void TearDown() override {
    dr::Engine::Get().Reset();
    dr::Graphics::SetDevice(nullptr);
    dr::FileSystem::SetDataFolder("");
  }
  /// The shown screen's parts (the window's children but its title) in
  /// window pixels, on a window of `size` at interface scale `scale`.
  std::vector<Placed> Layout(dr::Vector2Int size, int scale) {
    dr::Engine::Get().Reset();
    device_ = std::make_unique<dr::SoftwareRenderDevice>(size.x, size.y, 1);
    dr::Graphics::SetDevice(device_.get());
    GameSettings::Set(GameSettings::kUiScale, scale);
    SettingsPanel* panel = nullptr;
    {
      dr::Engine::ConstructionScope scope;
      dr::GameObject* root = dr::GameObject::Create("Canvas");
      dr::ui::RectTransform::Ensure(root);
      CanvasFit::Make(*root);
      panel = SettingsPanel::Mount(root->transform());
    }
    panel->Show();
    for (int i = 0; i < 3; ++i) dr::Engine::Get().Frame(1.0 / 60);  // fit, shrink, lay out
    dr::ui::EventSystem::Get().UpdateLayouts();
    std::vector<Placed> parts;
    dr::GameObject* window = dr::GameObject::Find("SettingsWindow");
    EXPECT_NE(window, nullptr);
    if (!window) return parts;
    for (dr::Transform* child : window->transform()->children()) {
      dr::GameObject* go = child->gameObject();
      if (go->name == "SettingsTitle") continue;
      parts.push_back({go->name, go->GetComponent<dr::ui::RectTransform>()->screenRect()});
    }
    return parts;
  }

  /// The screen's own rectangle of the object at `path` in the window.
  static dr::Rect RectOf(const std::string& path) {
    dr::GameObject* window = dr::GameObject::Find("SettingsWindow");
    dr::Transform* t = window ? window->transform()->Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject()->GetComponent<dr::ui::RectTransform>()->screenRect() : dr::Rect{};
  }

  dr::test::TempFolder folder_;
  std::unique_ptr<dr::SoftwareRenderDevice> device_;
};

TEST_F(SettingsPanelTest, NoPartLeavesTheWindowOrOverlapsAnother) {
  const dr::Vector2Int sizes[] = {{1280, 720}, {2400, 1080}, {1080, 2400}};
  for (dr::Vector2Int size : sizes)
    for (int scale : {90, 100, 150}) {
      SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " at " +
                   std::to_string(scale) + "%");
      const std::vector<Placed> parts = Layout(size, scale);
      ASSERT_EQ(parts.size(), 29u)
          << "3 sliders with label and number, 3 switches, 6 keys, 2 buttons";
      for (size_t i = 0; i < parts.size(); ++i) {
        const dr::Rect& r = parts[i].rect;
        EXPECT_GT(r.w, 0) << parts[i].name;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(size.x) &&
                    r.y + r.h <= static_cast<float>(size.y))
            << parts[i].name << " leaves the window";
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(r.Overlaps(parts[j].rect)) << parts[i].name << " and " << parts[j].name;
      }
    }
}

// A press lands on the track, so a handle hanging over the track's end
// could not be taken at its outer half: at either end it lies on the track.
TEST_F(SettingsPanelTest, EverySlidersHandleStaysOnItsTrackAtBothEnds) {
  Layout({1280, 720}, 100);
  for (const char* name : {"MusicVolume", "EffectsVolume", "UiScale"}) {
    dr::ui::Slider* slider = dr::GameObject::Find(name)->GetComponent<dr::ui::Slider>();
    for (float value : {slider->minValue, slider->maxValue}) {
      slider->SetValueWithoutNotify(value);
      dr::ui::EventSystem::Get().UpdateLayouts();
      const dr::Rect track = RectOf(name);
      const dr::Rect handle = RectOf(std::string(name) + "/Handle Area/Handle");
      EXPECT_GT(handle.w, 0) << name;
      EXPECT_GE(handle.x, track.x) << name << " at " << value;
      EXPECT_LE(handle.x + handle.w, track.x + track.w) << name << " at " << value;
    }
  }
}

// F11 switches fullscreen (and keeps it) while the screen is open: its
// switch reads as the window is, not as it was when the screen opened.
TEST_F(SettingsPanelTest, TheFullscreenSwitchFollowsF11WhileShown) {
  Layout({1280, 720}, 100);
  SettingsPanel* panel = dr::GameObject::Find(SettingsPanel::kName)->GetComponent<SettingsPanel>();
  ASSERT_EQ(panel->fullscreenText->text(), SettingsPanel::kOffText);
  dr::Preferences::Main().SetInt(dr::WindowControl::kFullscreenKey, 1);  // as F11 keeps it
  dr::Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(panel->fullscreenText->text(), SettingsPanel::kOnText);
  dr::Preferences::Main().SetInt(dr::WindowControl::kFullscreenKey, 0);
  dr::Engine::Get().Frame(1.0 / 60);
  EXPECT_EQ(panel->fullscreenText->text(), SettingsPanel::kOffText);
}

}  // namespace
