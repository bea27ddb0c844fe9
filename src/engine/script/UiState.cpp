/*
 * Lets a script read the shown UI and act on widgets as a player could. An action looks its widget
 * up by name or path among those EventSystem reports as shown, checks that a tap at the widget's
 * centre would reach it, and only then calls the widget's own method; each failed step fills
 * `error`. The one state kept between calls is the map of held buttons, which Press fills, Release
 * empties entry by entry and Reset clears. The dump side reads the shown texts and gives repeated
 * names distinguishing keys.
 */
#include "engine/script/UiState.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/script/ScriptVerbs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace dr {
namespace {

using ui::EventSystem;

/// Buttons held by `press`, by name, so `release` finds them even once hidden.
std::map<std::string, Ref<ui::Button>>& Held() {
  // The key is the exact string given to Press, so Release finds the entry only with the same
  // spelling: a button pressed as "A/B" is not found here as "B".
  static std::map<std::string, Ref<ui::Button>> held;
  return held;
}

/// The object whose widget a tap at `screen` reaches: the nearest object, from
/// the graphic hit upwards, with a component that takes pointers.
GameObject* TappedObject(Vector2 screen) {
  ui::Graphic* hit = EventSystem::Get().HitTest(screen);
  if (!hit) return nullptr;
  // The walk starts at the hit graphic itself, so a tap on a button's caption or icon counts as a
  // tap on the button.
  for (Transform* t = hit->transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (auto& c : go->components())
      if (dynamic_cast<ui::PointerTarget*>(c.get())) return go;
  }
  // Nothing up the chain takes pointers, as with a plain panel; returning the graphic's object
  // lets Reachable name what is in the way.
  return hit->gameObject();
}

/// A player can only use a widget they can touch: its centre must not lie
/// under a dialog or another widget.
bool Reachable(const Component& widget, const std::string& kind, std::string& error) {
  auto* rt = widget.GetComponent<ui::RectTransform>();
  if (!rt) return true;  // nothing to aim at; leave it to the widget
  // Layouts must be current before the rectangle is read, or the centre could be that of an
  // earlier arrangement.
  EventSystem::Get().UpdateLayouts();
  GameObject* tapped = TappedObject(rt->screenRect().Center());
  // The object must be the same, not merely related: a child with its own pointer component over
  // the centre counts as covering its parent.
  if (tapped == widget.gameObject()) return true;
  error = kind + " " + widget.gameObject()->name +
          (tapped ? " is covered by " + tapped->name : " cannot be touched at its centre");
  return false;
}

/// Does `go` answer to `path`: its own name is the last part, and the parts
/// before it name ancestors in that order (each at any depth above the next)?
bool MatchesPath(const GameObject* go, std::string_view path) {
  // For "A/B/C" the object must be named C; the loop then takes "B" and looks upwards for it, then
  // takes "A" and goes on from the B it found. Taking the nearest match loses nothing, as it
  // leaves the most ancestors for the remaining parts.
  size_t slash = path.rfind('/');
  if (go->name != path.substr(slash == std::string_view::npos ? 0 : slash + 1)) return false;
  while (slash != std::string_view::npos) {
    path = path.substr(0, slash);
    slash = path.rfind('/');
    std::string_view part = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    // Starts at the parent, so one object cannot stand for two parts: "A/A" needs two nested
    // objects.
    const Transform* t = go->transform()->parent();
    while (t && t->gameObject()->name != part) t = t->parent();
    if (!t) return false;
    go = t->gameObject();
  }
  return true;
}

ui::Button* FindButton(const std::string& path) {
  for (ui::Button* b : EventSystem::ShownButtons())
    if (MatchesPath(b->gameObject(), path)) return b;
  return nullptr;
}

// The type test comes before the name test, so a shown widget of another type with the same name
// is passed over.
template <class T>
T* FindShown(const std::string& path) {
  for (ui::UIBehaviour* w : EventSystem::ShownWidgets())
    if (auto* t = dynamic_cast<T*>(w); t && MatchesPath(w->gameObject(), path)) return t;
  return nullptr;
}

bool NoButton(const std::string& name, std::string& error) {
  error = "no shown, interactable button named " + name;
  return false;
}

}  // namespace

std::vector<std::string> UiState::InteractableButtonNames() {
  std::vector<std::string> names;
  for (ui::Button* b : EventSystem::ShownButtons()) names.push_back(b->gameObject()->name);
  return names;
}

std::vector<std::pair<std::string, std::string>> UiState::ShownLabels() {
  return EventSystem::ShownLabels();
}

// Three passes: count the names, build the keys, then number those that still collide. Two Lines
// under P and one under Q first become "P/Line", "P/Line", "Q/Line" and end as "P/Line#0",
// "P/Line#1", "Q/Line".
std::vector<std::string> UiState::DumpKeys(const std::vector<const GameObject*>& objects) {
  std::map<std::string, int> names;
  for (const GameObject* go : objects) ++names[go->name];
  std::vector<std::string> keys;
  keys.reserve(objects.size());
  for (const GameObject* go : objects) {
    if (names[go->name] == 1) {
      keys.push_back(go->name);
      continue;
    }
    const Transform* parent = go->transform()->parent();
    // A repeated name at the root has no parent to prefix and keeps its bare name until the
    // numbering below.
    keys.push_back((parent ? parent->gameObject()->name + "/" : std::string()) + go->name);
  }
  // `paths` holds the totals before any suffix is added, and `seen` counts by the unsuffixed key,
  // so the numbers follow the order of `objects`.
  std::map<std::string, int> paths, seen;
  for (const std::string& k : keys) ++paths[k];
  for (size_t i = 0; i < keys.size(); ++i)
    if (names[objects[i]->name] > 1 && paths[keys[i]] > 1)
      keys[i] += "#" + std::to_string(seen[keys[i]]++);
  return keys;
}

// For a list P with Line "x" above Line "y", where y is topmost, the result is (Line, y), (Line,
// x), (P/Line#0, x), (P/Line#1, y).
std::vector<std::pair<std::string, std::string>> UiState::LabelEntries() {
  std::vector<ui::Text*> texts = EventSystem::ShownTexts();  // topmost first
  std::vector<std::pair<std::string, std::string>> out;
  std::map<std::string, int> names;
  for (ui::Text* t : texts) {
    out.emplace_back(t->gameObject()->name, t->text());
    ++names[t->gameObject()->name];
  }
  // Keys of the repeated names count down a list as it reads: hierarchy order.
  std::vector<const GameObject*> repeated;
  // Runs parallel to `repeated`: DumpKeys returns one key per object in the same order, so index i
  // joins key and text.
  std::vector<const ui::Text*> repeatedTexts;
  for (auto t = texts.rbegin(); t != texts.rend(); ++t)
    if (names[(*t)->gameObject()->name] > 1) {
      repeated.push_back((*t)->gameObject());
      repeatedTexts.push_back(*t);
    }
  std::vector<std::string> keys = DumpKeys(repeated);
  for (size_t i = 0; i < keys.size(); ++i) out.emplace_back(keys[i], repeatedTexts[i]->text());
  return out;
}

bool UiState::Click(const std::string& name, std::string& error) {
  ui::Button* button = FindButton(name);
  if (!button) return NoButton(name, error);
  if (!Reachable(*button, "button", error)) return false;
  // The button can still refuse the click itself; the script then gets the same message as for a
  // missing one.
  if (!button->SimulateClick()) return NoButton(name, error);
  return true;
}

bool UiState::Press(const std::string& name, std::string& error) {
  ui::Button* button = FindButton(name);
  if (!button) return NoButton(name, error);
  if (!Reachable(*button, "button", error)) return false;
  if (!button->SimulatePress()) return NoButton(name, error);
  // Stored only after the press succeeded, so a failed Press leaves nothing for Release to find.
  Held()[name] = Ref<ui::Button>(button);
  return true;
}

// Looks in the held map first, without asking whether the button is shown or reachable, so a
// dialog that opened over it does not block letting go. The lookup among shown buttons serves
// those that Press did not record under this name.
bool UiState::Release(const std::string& name, std::string& error) {
  auto it = Held().find(name);
  if (it != Held().end()) {
    // Hiding a held button already let go of it; that is no fault of the script.
    if (ui::Button* held = it->second.Get()) held->SimulateRelease();
    // Erased even when the reference has gone empty, so a second Release of the name goes through
    // the lookup below.
    Held().erase(it);
    return true;
  }
  ui::Button* button = FindButton(name);
  if (!button) return NoButton(name, error);
  if (!button->SimulateRelease()) {
    error = "button " + name + " is not held";
    return false;
  }
  return true;
}

bool UiState::Stick(const std::string& name, float x, float y, std::string& error) {
  auto* stick = FindShown<ui::Joystick>(name);
  if (!stick) {
    error = "no shown stick named " + name;
    return false;
  }
  bool letGo = x == 0 && y == 0;
  // Reach is checked only when a deflection starts: a stick already held may move on, and (0, 0)
  // can let go, even with something over its centre.
  if (!letGo && !stick->held() && !Reachable(*stick, "stick", error)) return false;
  stick->SimulateDeflect(x, y);
  return true;
}

bool UiState::Type(const std::string& name, const std::string& text, std::string& error) {
  auto* field = FindShown<ui::InputField>(name);
  if (!field || !field->IsUsable()) {
    error = "no shown input field named " + name;
    return false;
  }
  if (!Reachable(*field, "input field", error)) return false;
  // A player taps the field, then types.
  if (!field->focused()) field->Focus();
  field->TypeText(text);
  return true;
}

bool UiState::Slide(const std::string& name, float value, std::string& error) {
  auto* slider = FindShown<ui::Slider>(name);
  if (!slider || !slider->IsUsable()) {
    error = "no shown, interactable slider named " + name;
    return false;
  }
  if (!Reachable(*slider, "slider", error)) return false;
  slider->SetValue(value);
  return true;
}

// The first function only validates the argument; the second parses it again, because no value is
// carried from one to the other.
void UiState::AddSlideVerb() {
  ScriptVerbs::Add("slide", {"slide NAME VALUE", 2,
                             [](const ScriptVerbs::Args& args) {
                               double value = 0;
                               // finite, within ±1,000,000
                               return ScriptVerbs::CheckNumber("slide", args[1], value);
                             },
                             [](const ScriptVerbs::Args& args, std::string& error) {
                               double value = 0;
                               ScriptVerbs::CheckNumber("slide", args[1], value);
                               return Slide(args[0], static_cast<float>(value), error);
                             }});
}

// Only drops the references; no button gets SimulateRelease from here.
void UiState::Reset() { Held().clear(); }

}  // namespace dr
