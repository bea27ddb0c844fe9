#include "hud/HudFit.h"

#include <algorithm>

#include "common/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "hud/HudTemplates.h"

namespace {
// The landscape layout's canvas, as every other screen has it at 100 %.
constexpr dr::Vector2 kWide{1280, 720};
// Rounding in the canvas's own scale must not flip a layout that fits exactly.
constexpr float kSlack = 0.05f;
}  // namespace

bool HudFit::Fits(dr::Vector2 canvas, Layout layout, const CameraSettings& camera) {
  if (layout == Layout::Wide) return canvas.x >= kWide.x - kSlack && canvas.y >= kWide.y - kSlack;
  if (canvas.x < kTallWidth - kSlack) return false;
  const dr::Rect lane = HudTemplates::RigLane(canvas, camera);
  return lane.y >= kTallTopBlock + kLaneGap - kSlack &&
         lane.y + lane.h + kLaneGap + kTallBottomBlock <= canvas.y + kSlack;
}

HudFit::Choice HudFit::Choose(dr::Vector2Int screen, float uiScale, const CameraSettings& camera,
                              bool withLayout) {
  if (screen.x <= 0 || screen.y <= 0 || !(uiScale > 0)) return {};
  const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  const bool tall = h > w;
  // The scale every screen takes (CanvasFit): the wide layout fits up to it.
  const float wide = std::min(w / kWide.x, h / kWide.y);
  const float target = uiScale * (tall ? w / kTallWidth : wide);
  if (!withLayout) return {target, tall ? Layout::Tall : Layout::Wide};
  const Choice landscape{std::min(target, wide), Layout::Wide};
  if (!tall) return landscape;
  auto fitsTall = [&](float s) { return Fits({w / s, h / s}, Layout::Tall, camera); };
  if (fitsTall(target)) return {target, Layout::Tall};
  if (!fitsTall(landscape.scale)) return landscape;
  // The canvas shrinks as the scale grows, and the lane with it: the tall
  // layout fits up to one scale, found by halving.
  float lo = landscape.scale, hi = target;
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) / 2;
    (fitsTall(mid) ? lo : hi) = mid;
  }
  return {lo, Layout::Tall};
}

dr::Vector2 HudFit::ShiftFor(dr::Vector2 anchor, Layout layout, bool pinned) {
  if (layout == Layout::Wide || pinned) return {};
  if (anchor == dr::Vector2{1, 0}) return {0, kTallTopShift};
  if (anchor == dr::Vector2{0, 1}) return {-kTallBottomLift, -kTallBottomLift};
  if (anchor == dr::Vector2{0.5f, 1}) return {kTallCentreShift, -kTallBottomLift};
  return {};
}

dr::ui::Canvas* HudFit::Make(dr::GameObject& root, const CameraSettings& camera, bool withLayout) {
  auto* canvas = root.AddComponent<dr::ui::Canvas>();
  auto* fit = root.AddComponent<HudFit>();
  fit->camera = camera;
  fit->layout = withLayout;
  return canvas;
}

void HudFit::Pin(dr::GameObject& child) { pinned_.emplace_back(&child); }

void HudFit::OnEnable() { Fit(); }

void HudFit::LateUpdate() { Fit(); }

void HudFit::Fit() {
  auto* canvas = GetComponent<dr::ui::Canvas>();
  if (!canvas) return;
  const dr::RenderDevice* device = dr::Graphics::Device();
  const dr::Vector2Int screen = device ? device->OutputSize() : canvas->screenSize();
  const float uiScale = static_cast<float>(GameSettings::Get(GameSettings::kUiScale)) / 100.f;
  const Choice choice = Choose(screen, uiScale, camera, layout);
  if (screen.x > 0 && screen.y > 0) {
    // Kept across: the canvas's own scale is then exactly the chosen one.
    canvas->referenceResolution = {static_cast<float>(screen.x) / choice.scale,
                                   static_cast<float>(screen.y) / choice.scale};
    canvas->matchWidthOrHeight = 0;
  }
  current_ = choice.layout;
  if (layout) Reflow();
}

void HudFit::Reflow() {
  std::erase_if(moved_, [](const auto& m) { return !m.first.Get(); });
  for (dr::Transform* child : transform()->children()) {
    dr::GameObject* go = child->gameObject();
    auto* rect = go->GetComponent<dr::ui::RectTransform>();
    // Screens of their own (a stretched canvas) and stretched boxes stay.
    if (!rect || !(rect->anchorMin == rect->anchorMax) || go->GetComponent<dr::ui::Canvas>())
      continue;
    const bool pinned =
        std::any_of(pinned_.begin(), pinned_.end(), [go](const auto& p) { return p.Get() == go; });
    const dr::Vector2 want = ShiftFor(rect->anchorMin, current_, pinned);
    auto at = std::find_if(moved_.begin(), moved_.end(),
                           [rect](const auto& m) { return m.first.Get() == rect; });
    const dr::Vector2 have = at == moved_.end() ? dr::Vector2{} : at->second;
    if (want == have) continue;
    rect->anchoredPosition = rect->anchoredPosition + (want - have);
    if (at == moved_.end())
      moved_.emplace_back(rect, want);
    else
      at->second = want;
  }
}
