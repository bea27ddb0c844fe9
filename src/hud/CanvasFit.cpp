#include "hud/CanvasFit.h"

#include "common/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"

float CanvasFit::MatchFor(dr::Vector2Int screen, dr::Vector2 reference) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Cross-multiplied, so an exact 16:9 window keeps the height without a
  // rounding step deciding it.
  const double wide = static_cast<double>(screen.x) * reference.y;
  const double tall = static_cast<double>(screen.y) * reference.x;
  return wide >= tall ? 1.f : 0.f;
}

dr::ui::Canvas* CanvasFit::Make(dr::GameObject& root) {
  auto* canvas = root.AddComponent<dr::ui::Canvas>();
  root.AddComponent<CanvasFit>();
  return canvas;
}

void CanvasFit::OnEnable() { Fit(); }

void CanvasFit::LateUpdate() { Fit(); }

void CanvasFit::Fit() {
  auto* canvas = GetComponent<dr::ui::Canvas>();
  if (!canvas) return;
  // The size the canvas lays out for next: the device's, as the canvas itself
  // reads it, or the one a test set.
  const dr::RenderDevice* device = dr::Graphics::Device();
  const dr::Vector2Int screen = device ? device->OutputSize() : canvas->screenSize();
  canvas->matchWidthOrHeight = MatchFor(screen, kReference);
  // The interface scale: a smaller canvas in the same window draws every
  // unit larger (panels too big for it shrink back, ShrinkToFit).
  const float scale = static_cast<float>(GameSettings::Get(GameSettings::kUiScale)) / 100.f;
  canvas->referenceResolution = kReference / scale;
}
