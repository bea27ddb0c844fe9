/*
 * Turns each frame's pointer and keyboard state into calls on widgets. Process ends captures whose
 * pointer is gone, then runs each pointer through Down, Move and Up, and finishes with Wheel and
 * Type. Down hit-tests, lets Resolve pick the targets and stores them in a Capture that Move and
 * Up look up by pointer id. Hit tests read the canvases' last layout, so code that may have
 * changed the UI sets layoutDirty_ and Relayout runs before the next test. Captures pair raw
 * target pointers with Refs, and DropDeadTargets has to run before the raw ones are used.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace dr::ui {
namespace {

bool Alive(const Ref<Component>& ref) {
  Component* c = ref.Get();
  return c && c->isActiveAndEnabled();
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem* instance = [] {
    auto* es = new EventSystem();  // lives as long as the engine it joins
    Engine::Get().AddSystem(es);
    return es;
  }();
  return *instance;
}

// Forgets captures and focus without calling PointerCancel or Unfocus on the widgets.
void EventSystem::SceneUnloading() {
  captures_.clear();
  focused_.Reset();
}

// Adding a canvas twice keeps its first number. One that was removed and added again gets a new,
// higher number, so it comes out on top of others with the same sortingOrder.
void EventSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  canvas->SetRegistration(nextRegistration_++);
  canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> EventSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (!c->IsDestroyed() && c->isActiveAndEnabled()) out.push_back(c);
  // Bottom first: with sortingOrder 0, 0, 1 and registrations 2, 1, 3 the result is registrations
  // 1, 2, 3.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registration() < b->registration();
  });
  return out;
}

void EventSystem::UpdateLayouts() {
  for (Canvas* c : Canvases()) c->UpdateLayout();
  layoutDirty_ = false;
}

// However many presses and releases a frame has, the layout is redone only if something has set
// the flag since the last pass.
void EventSystem::Relayout() {
  if (layoutDirty_) UpdateLayouts();
}

// Walks the sorted canvases backwards, so the top one is asked first and its hit ends the search.
// `*canvas` is written only on a hit; otherwise the caller's value stays.
Graphic* EventSystem::HitTest(Vector2 screen, Canvas** canvas) const {
  std::vector<Canvas*> sorted = Canvases();
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
    if (Graphic* g = (*it)->HitTest(screen)) {
      if (canvas) *canvas = *it;
      return g;
    }
  return nullptr;
}

bool EventSystem::IsCaptured(int pointerId) const {
  for (const Capture& c : captures_)
    if (c.id == pointerId && (c.press || c.drag)) return true;
  return false;
}

void EventSystem::ReleaseAll() {
  std::vector<Capture> ending;
  // Emptied before any handler runs, so a handler that asks IsCaptured or calls ReleaseAll again
  // finds nothing left to end.
  ending.swap(captures_);
  for (Capture& c : ending) {
    DropDeadTargets(c);
    if (c.press) c.press->PointerCancel(c.id);
    if (c.dragging && c.drag) c.drag->PointerCancel(c.id);
  }
  for (UIBehaviour* w : ShownWidgets()) {
    if (auto* s = dynamic_cast<Selectable*>(w); s && s->pressed()) s->PointerCancel(kNoPointer);
    if (auto* j = dynamic_cast<Joystick*>(w)) j->SimulateDeflect(0, 0);
  }
}

InputField* EventSystem::focused() const { return focused_.Get(); }

void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused_.Get();
  if (old == field) return;
  // Switched before the old field is told, so a ClearFocus(old) made during its Unfocus no longer
  // matches and leaves the new focus alone.
  focused_ = field;
  if (old) old->Unfocus();
}

void EventSystem::ClearFocus(InputField* field) {
  if (focused_.Get() == field) focused_.Reset();
}

EventSystem::Capture* EventSystem::Find(int id) {
  for (Capture& c : captures_)
    if (c.id == id) return &c;
  return nullptr;
}

// Converts output pixels to canvas units: at a scaleFactor of 1.5, a move of 15 pixels gives a
// delta of 10. Without a canvas the scale is 1 and the values stay in pixels. The delta counts
// from lastScreen, so Move updates that only after the event is made.
PointerEvent EventSystem::MakeEvent(const Capture& c, Vector2 screen) const {
  PointerEvent e;
  e.pointerId = c.id;
  e.screenPosition = screen;
  e.canvas = c.canvas.Get();
  float k = e.canvas ? e.canvas->scaleFactor() : 1.f;
  e.position = screen / k;
  e.pressPosition = c.pressScreen / k;
  e.delta = (screen - c.lastScreen) / k;
  return e;
}

// Climbs from the hit object towards the root and fills two slots: the nearest target that takes
// presses, and the nearest Drag target. A button in a scroll view yields both; a PressAndDrag
// widget found first leaves the drag slot empty. The climb stops once both are settled, or after
// the object that holds a Canvas.
void EventSystem::Resolve(Graphic* g, Capture& c) {
  bool lookForDrag = true;
  for (Transform* t = g->gameObject()->transform(); t; t = t->parent()) {
    for (const auto& owned : t->gameObject()->components()) {
      Component* comp = owned.get();
      if (comp->IsDestroyed() || !comp->isActiveAndEnabled()) continue;
      auto* target = dynamic_cast<PointerTarget*>(comp);
      if (!target) continue;
      PointerUse use = target->pointerUse();
      if (use != PointerUse::Drag && !c.press) {
        c.press = target;
        c.pressRef = comp;
        // Sliders and sticks follow the pointer themselves: no scrolling under them.
        if (use == PointerUse::PressAndDrag) lookForDrag = false;
      } else if (use == PointerUse::Drag && lookForDrag && !c.drag) {
        c.drag = target;
        c.dragRef = comp;
      }
    }
    if (c.press && (c.drag || !lookForDrag)) return;
    if (t->gameObject()->GetComponent<Canvas>()) return;  // widgets never span canvases
  }
}

void EventSystem::Process() {
  // Laid out on demand: a frame without presses or releases hit-tests nothing.
  layoutDirty_ = true;
  // A copy: handlers may feed input (scripts) while we walk.
  std::vector<Pointer> pointers = Input::Pointers();
  // Captures whose pointer vanished without an up (input reset, focus loss).
  std::erase_if(captures_, [&](Capture& c) {
    bool gone = std::none_of(pointers.begin(), pointers.end(),
                             [&](const Pointer& p) { return p.id == c.id; });
    if (gone) {
      DropDeadTargets(c);
      if (c.press) c.press->PointerCancel(c.id);
      if (c.dragging && c.drag) c.drag->PointerCancel(c.id);
    }
    return gone;
  });
  for (const Pointer& p : pointers) {
    if (p.down) Down(p);
    // Looked up after Down, which may grow or shrink captures_. It can be null, for instance when
    // a handler called ReleaseAll; the pointer is then ignored until its next down.
    Capture* c = Find(p.id);
    if (!c) continue;
    if (p.position != c->lastScreen) Move(*c, p.position);
    if (p.up) Up(*c, p.position);
  }
  Wheel();
  Type();
}

void EventSystem::Wheel() {
  const float notches = Input::WheelNotches();
  if (notches == 0) return;
  Relayout();
  // A throwaway capture, used only to learn which Drag target lies under the mouse. Over a
  // PressAndDrag widget there is none, so the wheel does nothing there.
  Capture at;
  if (Graphic* g = HitTest(Input::WheelPosition())) Resolve(g, at);
  if (at.drag) {
    at.drag->PointerWheel(notches);
    layoutDirty_ = true;
  }
}

// The Refs tell whether a target still exists and is enabled, which the raw pointers cannot. A
// press target that is merely disabled still gets a cancel; a drag target is dropped silently.
void EventSystem::DropDeadTargets(Capture& c) {
  // Hidden widgets released themselves in OnDisable; destroyed ones are gone.
  if (c.press && !Alive(c.pressRef)) {
    // The cast cannot fail: Resolve stores a component in pressRef only after the same cast
    // succeeded.
    if (Component* comp = c.pressRef.Get()) dynamic_cast<PointerTarget*>(comp)->PointerCancel(c.id);
    c.press = nullptr;
  }
  if (c.drag && !Alive(c.dragRef)) c.drag = nullptr;
}

void EventSystem::Down(const Pointer& p) {
  if (Capture* old = Find(p.id)) {
    // A second down without an up in between: end the old capture quietly.
    DropDeadTargets(*old);
    if (old->press) old->press->PointerCancel(old->id);
    if (old->dragging && old->drag) old->drag->PointerCancel(old->id);
    std::erase_if(captures_, [&](const Capture& k) { return k.id == p.id; });
  }
  Relayout();
  Capture c;
  c.id = p.id;
  c.pressScreen = c.lastScreen = p.position;
  Canvas* canvas = nullptr;
  if (Graphic* g = HitTest(p.position, &canvas)) {
    c.canvas = canvas;
    Resolve(g, c);
  }
  // A press anywhere but on the focused field ends its edit.
  if (InputField* f = focused(); f && c.pressRef.Get() != f) f->Unfocus();
  // Stored even when nothing was hit, and before PointerDown, so a handler already sees the
  // pointer as captured. The event below is built from the local copy, which changes to captures_
  // cannot touch.
  captures_.push_back(c);
  if (c.press) {
    layoutDirty_ = true;
    c.press->PointerDown(MakeEvent(c, p.position));
  }
}

// With a threshold of 10 and scale 1, a press at x = 100 moved to 106 still goes to the button. At
// 112 the scroll takes over with a delta of 12, not the 6 since the last move. As the press is
// cleared then, letting go no longer clicks.
void EventSystem::Move(Capture& c, Vector2 screen) {
  DropDeadTargets(c);
  PointerEvent e = MakeEvent(c, screen);
  if (!c.dragging && c.drag && Vector2::Distance(screen, c.pressScreen) >= dragThreshold) {
    c.dragging = true;
    // The scroll moves by the whole way from the press, threshold included.
    e.delta = e.position - e.pressPosition;
    // The scroll view takes the pointer over from the button it started on.
    if (c.press) c.press->PointerCancel(c.id);
    c.press = nullptr;
    c.pressRef.Reset();
  }
  if (c.dragging && c.drag) {
    c.drag->PointerDrag(e);
  } else if (c.press) {
    c.press->PointerDrag(e);
  }
  layoutDirty_ = true;
  c.lastScreen = screen;
}

void EventSystem::Up(Capture& c, Vector2 screen) {
  DropDeadTargets(c);
  // Copied, like the targets below, because erasing shifts the elements that `c` refers to.
  int id = c.id;
  PointerEvent e = MakeEvent(c, screen);
  Ref<Component> pressRef = c.pressRef;
  PointerTarget* press = c.press;
  PointerTarget* drag = c.dragging ? c.drag : nullptr;
  std::erase_if(captures_, [&](const Capture& k) { return k.id == id; });  // c dangles from here
  if (press) {
    press->PointerUp(e);
    layoutDirty_ = true;
    // PointerUp may have moved or covered widgets. Hit-testing the fresh layout means a dialog
    // opened by the release blocks the click.
    Relayout();
    // Click only when the up lands on the widget that took the down.
    Capture at;
    if (Graphic* g = HitTest(screen)) Resolve(g, at);
    if (Alive(pressRef) && at.pressRef == pressRef) press->PointerClick(e);
  }
  if (drag) drag->PointerUp(e);
}

void EventSystem::Type() {
  InputField* f = focused();
  if (!f) return;
  if (!f->IsUsable()) {
    f->Unfocus();
    return;
  }
  // Text goes in before Backspace is handled: "ab" typed in the same frame as Backspace leaves
  // "a", if both characters are accepted.
  const std::string& typed = Input::TextInput();
  if (!typed.empty()) f->TypeText(typed);
  if (Input::GetKeyDown(KeyCode::Backspace)) f->Backspace();
  if (Input::GetKeyDown(KeyCode::Return)) f->Unfocus();
}

Button* EventSystem::FindButton(std::string_view name) {
  for (Button* b : ShownButtons())
    if (b->gameObject()->name == name) return b;
  return nullptr;
}

std::vector<UIBehaviour*> EventSystem::ShownWidgets() {
  EventSystem& es = Get();
  // Unconditional, since between frames layoutDirty_ may be false although the scene has changed.
  es.UpdateLayouts();
  std::vector<UIBehaviour*> out;
  std::vector<Canvas*> sorted = es.Canvases();
  for (auto c = sorted.rbegin(); c != sorted.rend(); ++c) {
    const auto& widgets = (*c)->widgets();
    for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
      if (!(*w)->IsDestroyed() && (*w)->isActiveAndEnabled()) out.push_back(*w);
  }
  return out;
}

std::vector<Button*> EventSystem::ShownButtons() {
  std::vector<Button*> out;
  for (UIBehaviour* w : ShownWidgets())
    if (auto* b = dynamic_cast<Button*>(w); b && b->interactable()) out.push_back(b);
  return out;
}

std::vector<std::pair<std::string, std::string>> EventSystem::ShownLabels() {
  std::vector<std::pair<std::string, std::string>> out;
  for (Text* t : ShownTexts()) out.emplace_back(t->gameObject()->name, t->text());
  return out;
}

// Reads the canvases' graphics lists rather than widgets, walking both canvases and graphics
// backwards: A, B on the lower canvas and C, D on the upper give D, C, B, A.
std::vector<Text*> EventSystem::ShownTexts() {
  EventSystem& es = Get();
  es.UpdateLayouts();
  std::vector<Text*> out;
  std::vector<Canvas*> sorted = es.Canvases();
  for (auto c = sorted.rbegin(); c != sorted.rend(); ++c) {
    const auto& graphics = (*c)->graphics();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if (auto* t = dynamic_cast<Text*>(*g); t && t->isActiveAndEnabled()) out.push_back(t);
  }
  return out;
}

}  // namespace dr::ui
