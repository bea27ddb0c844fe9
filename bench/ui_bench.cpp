// Per-frame CPU cost of a HUD-sized canvas: 30 labels rewritten every frame
// and 20 buttons (each an image with a caption), two fingers down (one held on
// a button, one moving on a stick). Measured apart: the event pass (layout +
// hit tests + routing), the draw pass (layout + batch building, handed to a
// device that does nothing), both together, and a tap (press and release).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BoxRasterizer.h"
#include "NullDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace dr;

using bench::BoxRasterizer;

using bench::NullDevice;

struct Hud {
  NullDevice device{{2400, 1080}};  // a phone's screen
  BoxRasterizer raster;
  ui::Canvas* canvas = nullptr;
  std::vector<ui::Text*> labels;
  std::vector<std::string> values;

  Hud() {
    Log::SetConsoleLevel(spdlog::level::warn);
    Engine::Get().Reset();
    Input::Reset();
    Graphics::SetDevice(&device);
    Graphics::SetText(&raster);
    GameObject* root = GameObject::Create("Canvas");
    canvas = root->AddComponent<ui::Canvas>();
    for (int i = 0; i < 30; ++i) {
      GameObject* go = GameObject::Create("Label" + std::to_string(i), root->transform());
      ui::RectTransform::Ensure(go)->Place({0, 0}, {20, 20 + i * 22.f}, {240, 20});
      labels.push_back(go->AddComponent<ui::Text>());
      values.push_back("能量 " + std::to_string(i * 137));
    }
    for (int i = 0; i < 20; ++i) {
      GameObject* go = GameObject::Create("Button" + std::to_string(i), root->transform());
      ui::RectTransform::Ensure(go)->Place({1, 0}, {-20 - (i % 4) * 130.f, 20 + (i / 4) * 70.f},
                                           {120, 60});
      go->AddComponent<ui::Image>();
      go->AddComponent<ui::Button>()->onClick.AddListener([] {});
      GameObject* caption = GameObject::Create("Caption", go->transform());
      ui::RectTransform::Ensure(caption)->Stretch();
      caption->AddComponent<ui::Text>()->SetText("按钮" + std::to_string(i));
    }
    GameObject* stick = GameObject::Create("Stick", root->transform());
    ui::RectTransform::Ensure(stick)->Place({0, 1}, {40, -40}, {200, 200});
    stick->AddComponent<ui::Image>();
    stick->AddComponent<ui::Joystick>()->background = stick->GetComponent<ui::RectTransform>();
    Input::NewFrame();
    Input::PointerDown(1, {1400 * 1.5f, 60});  // a finger on a button's row
    Input::PointerDown(2, {140 * 1.5f, 580 * 1.5f});
    ui::EventSystem::Get().Process();
    canvas->DrawScreen(device);  // first rasterizing, outside the timing
  }
  ~Hud() {
    Engine::Get().Reset();
    Graphics::SetDevice(nullptr);
    Graphics::SetText(nullptr);
    Input::Reset();
  }
  void WriteLabels() {
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(values[i]);
  }
  void MoveStick(int frame) {
    Input::NewFrame();
    Input::PointerMove(2, {(140 + frame % 50) * 1.5f, 580 * 1.5f});
  }
};

void BM_UiEventPass(benchmark::State& state) {
  Hud hud;
  int frame = 0;
  for (auto _ : state) {
    hud.MoveStick(++frame);
    ui::EventSystem::Get().Process();
  }
}
BENCHMARK(BM_UiEventPass);

// A tap on a button: the press frame and the release frame (layout, two hit
// tests, click routing), with the other finger still on the stick.
void BM_UiTapPass(benchmark::State& state) {
  Hud hud;
  int clicks = 0;
  ui::EventSystem::FindButton("Button3")->onClick.AddListener([&] { ++clicks; });
  Vector2 on = hud.canvas->CanvasToScreen(
      ui::EventSystem::FindButton("Button3")->GetComponent<ui::RectTransform>()->rect().Center());
  for (auto _ : state) {
    Input::NewFrame();
    Input::PointerDown(3, on);
    ui::EventSystem::Get().Process();
    Input::NewFrame();
    Input::PointerUp(3, on);
    ui::EventSystem::Get().Process();
  }
  if (clicks != static_cast<int>(state.iterations())) state.SkipWithError("taps were not clicks");
}
BENCHMARK(BM_UiTapPass);

void BM_UiDrawPass(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) {
    hud.WriteLabels();
    hud.canvas->DrawScreen(hud.device);
  }
  state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(hud.device.calls) /
                                                    static_cast<double>(state.iterations() + 1));
  state.counters["rasterize_calls"] = hud.raster.calls;
}
BENCHMARK(BM_UiDrawPass);

void BM_UiFrame(benchmark::State& state) {
  Hud hud;
  int frame = 0;
  for (auto _ : state) {
    hud.MoveStick(++frame);
    ui::EventSystem::Get().Process();
    hud.WriteLabels();
    hud.canvas->DrawScreen(hud.device);
  }
  state.counters["rasterize_calls"] = hud.raster.calls;
}
BENCHMARK(BM_UiFrame);

}  // namespace
