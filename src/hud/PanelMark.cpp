#include "hud/PanelMark.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/script/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "hud/ScreenRect.h"
#include "hud/UIModel.h"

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
  if (!oneAtATime) return;
  // Hiding runs the others' OnDisable, which never adds or removes marks.
  for (PanelMark* other : Marks())
    if (other != this && other->oneAtATime && !other->IsDestroyed() &&
        other->gameObject()->activeSelf())
      other->gameObject()->SetActive(false);
}

void PanelMark::OnDestroy() { std::erase(Marks(), this); }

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
