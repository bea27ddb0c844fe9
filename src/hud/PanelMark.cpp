/*
 * Keeps a shared list of marks from Awake to OnDestroy and acts whenever one is enabled, first
 * releasing held controls, then hiding rival panels. ShownNames filters the same list for the
 * dump.
 */
#include "hud/PanelMark.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/script/StateDump.h"
#include "engine/ui/EventSystem.h"

namespace {
std::vector<PanelMark*>& Marks() {
  static std::vector<PanelMark*> marks;
  return marks;
}
}  // namespace

void PanelMark::Awake() { Marks().push_back(this); }

void PanelMark::OnEnable() {
  dr::ui::EventSystem::Get().ReleaseAll();
  // The flag is read at the moment of showing, so setting it on a panel already shown hides no
  // others until it is next enabled.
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

void PanelMark::RegisterDumpProvider() {
  dr::StateDump::AddProvider("panels", [] { return nlohmann::ordered_json(ShownNames()); });
}
