#include "hud/ScreenRect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/script/StateDump.h"
#include "engine/script/UiState.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {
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
    if (rt && rt->gameObject()->activeInHierarchy())
      out.push_back({m->gameObject(), rt->screenRect()});
  }
  // Buttons in the order they are drawn (ShownWidgets lists the topmost first).
  for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
    if (dynamic_cast<dr::ui::Button*>(*w))
      if (auto* rt = (*w)->GetComponent<dr::ui::RectTransform>())
        out.push_back({(*w)->gameObject(), rt->screenRect()});
  return out;
}

std::vector<std::pair<std::string, dr::Rect>> ScreenRect::Shown() {
  std::vector<Box> boxes = ShownBoxes();
  std::vector<const dr::GameObject*> objects;
  for (const Box& b : boxes) objects.push_back(b.object);
  std::vector<std::string> keys = dr::UiState::DumpKeys(objects);
  std::vector<std::pair<std::string, dr::Rect>> out;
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
