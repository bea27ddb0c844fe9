/*
 * Gathers the screen rectangles of marked objects and buttons and passes them to the state dump.
 * Each mark enters a static list in Awake and leaves it in OnDestroy. ShownBoxes walks that list,
 * then the event system's widgets, and cuts each rectangle to its clip. Shown pairs the result
 * with generated keys, and the dump provider asks for it afresh on each dump.
 */
#include "hud/ScreenRect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {
/// What of `rect` is seen: a row of a scrolling list is cut at the list's
/// edge, and one scrolled out of it is not seen at all (false).
bool Seen(const dr::GameObject* object, dr::Rect& rect) {
  const auto* g = object->GetComponent<dr::ui::Graphic>();
  // With no graphic, no canvas or a negative clip index nothing cuts the object, so its rectangle
  // passes unchanged.
  if (!g || !g->canvas() || g->clipIndex() < 0) return true;
  const auto& clips = g->canvas()->clips();
  if (g->clipIndex() >= static_cast<int>(clips.size())) return true;
  const dr::Rect& c = clips[static_cast<size_t>(g->clipIndex())];
  const float x0 = std::max(rect.x, c.x), y0 = std::max(rect.y, c.y);
  const float x1 = std::min(rect.x + rect.w, c.x + c.w), y1 = std::min(rect.y + rect.h, c.y + c.h);
  // Touching edges count as unseen: a row starting at y 100 under a clip that ends at y 100 gives
  // y0 = y1, so no box without area is returned.
  if (x1 <= x0 || y1 <= y0) return false;
  rect = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// The pointers do not own their marks, so each must be erased before its component is freed.
std::vector<ScreenRect*>& Marks() {
  static std::vector<ScreenRect*> marks;
  return marks;
}

double Pixels(float v) { return std::round(v * 100) / 100; }
}  // namespace

void ScreenRect::Awake() { Marks().push_back(this); }

void ScreenRect::OnDestroy() { std::erase(Marks(), this); }

std::vector<ScreenRect::Box> ScreenRect::ShownBoxes() {
  // Widgets first: the query brings every canvas's layout up to date.
  std::vector<dr::ui::UIBehaviour*> widgets = dr::ui::EventSystem::ShownWidgets();
  std::vector<Box> out;
  for (ScreenRect* m : Marks()) {
    if (m->IsDestroyed() || !m->isActiveAndEnabled()) continue;
    const dr::ui::RectTransform* rt = m->box.Get();
    if (!rt) rt = m->GetComponent<dr::ui::RectTransform>();
    dr::Rect r = rt ? rt->screenRect() : dr::Rect{};
    // The part named by box may be hidden while the mark is active, so visibility and clipping are
    // tested on the part's object, yet the entry is listed under the mark's.
    if (rt && rt->gameObject()->activeInHierarchy() && Seen(rt->gameObject(), r))
      out.push_back({m->gameObject(), r});
  }
  // Buttons in the order they are drawn (ShownWidgets lists the topmost first).
  for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
    if (dynamic_cast<dr::ui::Button*>(*w))
      if (auto* rt = (*w)->GetComponent<dr::ui::RectTransform>()) {
        dr::Rect r = rt->screenRect();
        if (Seen((*w)->gameObject(), r)) out.push_back({(*w)->gameObject(), r});
      }
  return out;
}

std::vector<std::pair<std::string, dr::Rect>> ScreenRect::Shown() {
  std::vector<Box> boxes = ShownBoxes();
  std::vector<const dr::GameObject*> objects;
  for (const Box& b : boxes) objects.push_back(b.object);
  std::vector<std::string> keys = dr::UiState::DumpKeys(objects);
  std::vector<std::pair<std::string, dr::Rect>> out;
  // keys[i] is matched to boxes[i] by index alone, so the objects must go to DumpKeys in box
  // order.
  for (size_t i = 0; i < keys.size(); ++i) out.emplace_back(keys[i], boxes[i].rect);
  return out;
}

void ScreenRect::RegisterDumpProvider() {
  dr::StateDump::AddProvider("rects", [] {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, r] : Shown())
      out[key] = {Pixels(r.x), Pixels(r.y), Pixels(r.w), Pixels(r.h)};
    return out;
  });
}
