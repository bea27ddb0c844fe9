#include "hud/TipLane.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "hud/PanelMark.h"
#include "hud/ScreenRect.h"
#include "hud/UIModel.h"
#include "hud/UITips.h"

std::function<dr::Rect(dr::Vector2)> TipLane::playLane;

namespace {

constexpr float kGap = 6;  ///< canvas units kept clear around a tip

bool Under(const dr::GameObject* object, const dr::GameObject* root) {
  for (const dr::Transform* t = object->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

/// The roots of the windows that take the whole screen, now shown.
std::vector<const dr::GameObject*> Modals() {
  std::vector<const dr::GameObject*> roots;
  for (UIModel* dialog : UIModel::Open()) roots.push_back(dialog->gameObject());
  for (PanelMark* panel : PanelMark::Shown())
    if (!panel->oneAtATime) roots.push_back(panel->gameObject());
  return roots;
}

bool IsTip(const dr::GameObject* object) {
  for (const dr::Transform* t = object->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<UITips>()) return true;
  return false;
}

/// What a tip must keep clear of, in canvas units of a canvas scaled by `scale`.
std::vector<dr::Rect> Obstacles(float scale, dr::Vector2 canvasSize) {
  const std::vector<const dr::GameObject*> modals = Modals();
  std::vector<dr::Rect> out;
  for (const ScreenRect::Box& b : ScreenRect::ShownBoxes()) {
    if (IsTip(b.object)) continue;
    if (!modals.empty() && std::none_of(modals.begin(), modals.end(), [&](const dr::GameObject* m) {
          return Under(b.object, m);
        }))
      continue;
    out.push_back({b.rect.x / scale, b.rect.y / scale, b.rect.w / scale, b.rect.h / scale});
  }
  if (modals.empty() && TipLane::playLane) {
    const dr::Rect lane = TipLane::playLane(canvasSize);
    if (lane.w > 0 && lane.h > 0) out.push_back(lane);
  }
  return out;
}

bool Free(const dr::Rect& r, const std::vector<dr::Rect>& obstacles) {
  const dr::Rect padded{r.x - kGap, r.y - kGap, r.w + 2 * kGap, r.h + 2 * kGap};
  return std::none_of(obstacles.begin(), obstacles.end(),
                      [&](const dr::Rect& o) { return padded.Overlaps(o); });
}

/// The free spot for a w x h tip nearest the lane, or none.
std::optional<dr::Vector2> Spot(dr::Vector2 size, dr::Vector2 canvas,
                                const std::vector<dr::Rect>& obstacles) {
  constexpr float kStepY = 6, kStepX = 20;
  const float maxY = std::max(0.f, canvas.y - size.y), maxX = std::max(0.f, canvas.x - size.x);
  const float laneY = std::min(maxY, std::round(canvas.y * 0.3f));
  const float midX = maxX / 2;
  const int rows = static_cast<int>(maxY / kStepY) + 1, cols = static_cast<int>(maxX / kStepX) + 1;
  for (int dy = 0; dy <= rows; ++dy)
    for (int sign : {-1, 1}) {
      const float y = laneY + sign * dy * kStepY;
      if (y < 0 || y > maxY || (dy == 0 && sign > 0)) continue;
      for (int dx = 0; dx <= cols; ++dx)
        for (int side : {1, -1}) {
          const float x = midX + side * dx * kStepX;
          if (x < 0 || x > maxX || (dx == 0 && side < 0)) continue;
          if (Free({x, y, size.x, size.y}, obstacles)) return dr::Vector2{x, y};
        }
    }
  return std::nullopt;
}

/// The least a tip is shrunk to where no spot has room for it (a wide
/// warning beside a list and a function button): still readable, and better
/// than standing over the HUD.
constexpr float kLeastReadable = 0.6f;

/// Where a tip of `size` goes and how far it is shrunk: the first scale from
/// 1 down to `least` with a free spot, then on down to kLeastReadable, else
/// full size at the top middle.
std::pair<dr::Vector2, float> Fit(dr::Vector2 size, dr::Vector2 canvas,
                                  const std::vector<dr::Rect>& obstacles, float least) {
  for (float s = 1; s >= std::min(least, kLeastReadable) - 1e-4f; s -= 0.05f)
    if (auto at = Spot(size * s, canvas, obstacles)) return {*at, s};
  return {{std::max(0.f, canvas.x - size.x) / 2, 0}, 1.f};
}

}  // namespace

void TipLane::Arrange() {
  std::vector<UITips*> tips = UITips::Shown();
  if (tips.empty()) return;
  dr::ui::EventSystem::Get().UpdateLayouts();
  dr::ui::RectTransform* first = tips.front()->GetComponent<dr::ui::RectTransform>();
  dr::ui::Canvas* canvas = first ? first->canvas() : nullptr;
  if (!canvas) return;
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  const dr::Vector2 size = canvas->size();
  std::vector<dr::Rect> obstacles = Obstacles(scale, size);
  // A larger interface scale draws tips larger, but the HUD keeps its size
  // (HudFit): where the lane has no room, a tip shrinks back as far as its
  // size at 100 %.
  const float uiScale = static_cast<float>(GameSettings::Get(GameSettings::kUiScale)) / 100.f;
  const float least = 1 / std::max(1.f, uiScale);
  for (UITips* tip : tips) {
    auto* rt = tip->GetComponent<dr::ui::RectTransform>();
    if (!rt || rt->canvas() != canvas) continue;
    const dr::Vector2 tipSize = rt->localSize();
    const dr::Rect at = rt->rect();
    if (!tip->placed || !Free(at, obstacles)) {
      const auto [spot, s] = Fit(tipSize, size, obstacles, least);
      rt->Place({0, 0}, spot, tipSize);
      tip->transform()->localScale = {s, s, 1};
      tip->placed = true;
      obstacles.push_back({spot.x, spot.y, tipSize.x * s, tipSize.y * s});
    } else {
      obstacles.push_back(at);
    }
  }
  dr::ui::EventSystem::Get().UpdateLayouts();
}
