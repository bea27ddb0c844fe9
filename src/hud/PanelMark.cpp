#include "hud/PanelMark.h"

#include <algorithm>
#include <cmath>

#include "common/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "hud/HudTemplates.h"
#include "hud/ScreenRect.h"
#include "hud/UIModel.h"
#include "hud/UITips.h"

namespace {
std::vector<PanelMark*>& Marks() {
  static std::vector<PanelMark*> marks;
  return marks;
}
}  // namespace

void PanelMark::Awake() {
  Marks().push_back(this);
  // What a player sees of a panel is its window (the rest dims the screen).
  if (!GetComponent<ScreenRect>()) {
    auto* rect = gameObject()->AddComponent<ScreenRect>();
    if (dr::Transform* window = transform()->Find("Window"))
      rect->box = window->gameObject()->GetComponent<dr::ui::RectTransform>();
  }
}

void PanelMark::OnEnable() {
  static uint64_t shown = 0;
  shownAt_ = ++shown;
  dr::ui::EventSystem::Get().ReleaseAll();
  if (closesOthers) CloseOthers();
  if (!oneAtATime) return;
  fitFor_ = {-1, -1};  // fitted again in this frame's LateUpdate
  fitAround_.clear();
  // Hiding runs the others' OnDisable, which never adds or removes marks.
  for (PanelMark* other : Marks())
    if (other != this && other->oneAtATime && !other->IsDestroyed() &&
        other->gameObject()->activeSelf())
      other->gameObject()->SetActive(false);
}

void PanelMark::OnDestroy() { std::erase(Marks(), this); }

void PanelMark::CloseOthers() {
  for (UIModel* dialog : UIModel::Open()) dialog->No();
  // Closing may hide or show other panels (a list's Close): look again each time.
  for (bool closed = true; closed;) {
    closed = false;
    for (PanelMark* other : Shown())
      if (other != this && other->closesOnBack) {
        other->CloseOnBack();
        closed = true;
        break;
      }
  }
}

void PanelMark::LateUpdate() {
  if (oneAtATime) FitAmongHud();
}

namespace {
bool Within(const dr::GameObject* object, const dr::GameObject* root) {
  for (const dr::Transform* t = object->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}
}  // namespace

void PanelMark::FitAmongHud() {
  auto* rt = GetComponent<dr::ui::RectTransform>();
  if (!rt) return;
  dr::ui::EventSystem::Get().UpdateLayouts();
  dr::ui::Canvas* canvas = rt->canvas();
  if (!canvas) return;
  const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // The HUD: what else is listed, but for panels, tips and the floating
  // labels under the HUD (life texts), in canvas units.
  std::vector<dr::Rect> hud;
  const std::vector<PanelMark*> panels = Shown();
  for (const ScreenRect::Box& b : ScreenRect::ShownBoxes()) {
    if (std::any_of(panels.begin(), panels.end(),
                    [&](PanelMark* p) { return Within(b.object, p->gameObject()); }))
      continue;
    const auto* brt = b.object->GetComponent<dr::ui::RectTransform>();
    const dr::ui::Canvas* on = brt ? brt->canvas() : nullptr;
    if (!on || on->sortingOrder < HudTemplates::kSortingOrder) continue;
    if (b.object->GetComponentInParent<UITips>()) continue;
    hud.push_back({b.rect.x / scale, b.rect.y / scale, b.rect.w / scale, b.rect.h / scale});
  }
  // The search runs again only when the screen or the HUD changed (a
  // function button came up under it).
  if (canvas->size() == fitFor_ && hud == fitAround_) return;
  fitFor_ = canvas->size();
  fitAround_ = hud;
  const dr::Vector2 size = rt->localSize(), screen = canvas->size();
  constexpr float kGap = 8, kStep = 16;
  auto free = [&](const dr::Rect& r) {
    const dr::Rect padded{r.x - kGap, r.y - kGap, r.w + 2 * kGap, r.h + 2 * kGap};
    return std::none_of(hud.begin(), hud.end(),
                        [&](const dr::Rect& o) { return padded.Overlaps(o); });
  };
  // A larger interface scale draws the list larger but leaves the HUD as it
  // is (HudFit): the list may shrink as far back as it would at 100 %.
  const float uiScale = static_cast<float>(GameSettings::Get(GameSettings::kUiScale)) / 100.f;
  const float least = kMinFit / std::max(1.f, uiScale);
  for (float s = 1; s >= least - 1e-4f; s -= 0.05f) {
    const dr::Vector2 box = size * s;
    const float maxX = screen.x - box.x, maxY = screen.y - box.y;
    if (maxX < 0 || maxY < 0) continue;
    // The spot nearest the middle of the screen that is free.
    float best = -1;
    dr::Vector2 at;
    for (float y = 0; y <= maxY; y += kStep)
      for (float x = 0; x <= maxX; x += kStep) {
        const float d = std::fabs(x - maxX / 2) + std::fabs(y - maxY / 2);
        if ((best < 0 || d < best) && free({x, y, box.x, box.y})) {
          best = d;
          at = {x, y};
        }
      }
    if (best < 0) continue;
    rt->Place({0, 0}, at, size);
    transform()->localScale = {s, s, 1};
    return;
  }
}

std::vector<std::string> PanelMark::ShownNames() {
  std::vector<std::string> names;
  for (PanelMark* m : Marks())
    if (!m->IsDestroyed() && m->gameObject()->activeInHierarchy())
      names.push_back(m->gameObject()->name);
  return names;
}

std::vector<PanelMark*> PanelMark::Shown() {
  std::vector<PanelMark*> out;
  for (PanelMark* m : Marks())
    if (!m->IsDestroyed() && m->isActiveAndEnabled()) out.push_back(m);
  return out;
}

PanelMark* PanelMark::Topmost() {
  PanelMark* top = nullptr;
  for (PanelMark* m : Marks())
    if (!m->IsDestroyed() && m->isActiveAndEnabled() && (!top || m->shownAt_ > top->shownAt_))
      top = m;
  return top;
}

namespace {
dr::ui::Button* ShownButton(dr::Transform* t, const std::string& name) {
  if (!t->gameObject()->activeSelf()) return nullptr;
  if (t->gameObject()->name == name)
    if (auto* b = t->gameObject()->GetComponent<dr::ui::Button>(); b && b->isActiveAndEnabled())
      return b;
  for (int i = 0; i < t->childCount(); ++i)
    if (dr::ui::Button* b = ShownButton(t->GetChild(i), name)) return b;
  return nullptr;
}
}  // namespace

bool PanelMark::CloseOnBack() {
  if (!closesOnBack) return false;
  // Its own close button knows what closing means (a list that tidies up).
  if (dr::ui::Button* close = ShownButton(transform(), closeButton); close && close->interactable())
    close->onClick.Invoke();
  else
    gameObject()->SetActive(false);
  return true;
}

bool PanelMark::CloseTopmost() {
  std::vector<UIModel*> dialogs = UIModel::Open();
  if (!dialogs.empty()) {
    dialogs.back()->No();
    return true;
  }
  PanelMark* top = Topmost();
  if (!top) return false;
  top->CloseOnBack();
  return true;
}

void PanelMark::RegisterDumpProvider() {
  dr::StateDump::AddProvider("panels", [] { return nlohmann::ordered_json(ShownNames()); });
}
