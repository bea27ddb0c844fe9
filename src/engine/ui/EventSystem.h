#pragma once
/// Routes pointers and typing to the UI, once per frame in BeginFrame (after
/// the window backend has fed Input; Order 100).
///
/// For each pointer of Input::Pointers(): when it goes down, the topmost
/// graphic that takes pointers is hit (higher canvases first, then later
/// graphics in hierarchy order), and the nearest widget on that graphic's
/// object or its parents takes the press. A hit with no widget (a dialog's
/// backdrop) still blocks what lies under it. The widget keeps the pointer
/// until it goes up, so several fingers hold several widgets at once (a stick
/// and a button). A click is a down and an up on the same widget. A press
/// inside a scroll view turns into a scroll once the pointer has moved
/// dragThreshold pixels. The mouse wheel goes to the scroll view under the
/// mouse (nothing turns under a dialog's backdrop).
///
/// The queries below serve scripts and dumps; they refresh every canvas's
/// layout first, so they may be called between frames.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerTarget.h"

namespace dr::ui {

class Button;
class Graphic;
class InputField;
class Text;

class EventSystem : public EngineSystem {
 public:
  /// The one event system (joins the engine's frame on first use).
  static EventSystem& Get();

  /// Output pixels a pointer must move before a scroll view takes it over.
  float dragThreshold = 10;

  int Order() const override { return 100; }
  void BeginFrame() override { Process(); }
  void SceneUnloading() override;

  /// One pass over the current pointers and typed text.
  void Process();

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  /// Active canvases, bottom first.
  std::vector<Canvas*> Canvases() const;
  void UpdateLayouts();
  /// The topmost graphic under `screen` that takes pointers, over all canvases.
  Graphic* HitTest(Vector2 screen, Canvas** canvas = nullptr) const;
  /// Is a widget holding pointer `id`?
  bool IsCaptured(int pointerId) const;
  /// Lets go of everything held: pointer captures end with a cancel (a finger
  /// still down then holds nothing until it is lifted), and buttons held from
  /// code and deflected sticks are released. For a panel that opens over held
  /// controls, so nothing stays stuck under it.
  void ReleaseAll();

  /// The focused input field (typing goes there), or nullptr.
  InputField* focused() const;
  /// Wants the platform's text input (an input field has focus).
  bool TextInputWanted() const { return focused() != nullptr; }
  void SetFocus(InputField* field);
  void ClearFocus(InputField* field);

  // --- queries for scripts and dumps (topmost first) ---
  /// The first shown, interactable button whose object is named `name`.
  static Button* FindButton(std::string_view name);
  /// The first shown widget of type T (a Joystick, an InputField, a Toggle…)
  /// whose object is named `name`.
  template <class T>
  static T* FindShown(std::string_view name) {
    for (UIBehaviour* w : ShownWidgets())
      if (auto* t = dynamic_cast<T*>(w); t && w->gameObject()->name == name) return t;
    return nullptr;
  }
  /// Shown widgets of every kind, topmost first.
  static std::vector<UIBehaviour*> ShownWidgets();
  /// Shown, interactable buttons, topmost first.
  static std::vector<Button*> ShownButtons();
  /// (object name, text) of every shown label, topmost first.
  static std::vector<std::pair<std::string, std::string>> ShownLabels();
  /// Every shown label, topmost first.
  static std::vector<Text*> ShownTexts();

 private:
  struct Capture {
    int id = 0;
    Ref<Component> pressRef;
    PointerTarget* press = nullptr;
    Ref<Component> dragRef;
    PointerTarget* drag = nullptr;
    Ref<Canvas> canvas;
    Vector2 pressScreen, lastScreen;
    bool dragging = false;
  };
  EventSystem() = default;
  void Down(const Pointer& p);
  void Move(Capture& c, Vector2 screen);
  void Up(Capture& c, Vector2 screen);
  void DropDeadTargets(Capture& c);
  void Wheel();
  void Type();
  /// The widgets a press on `g` goes to.
  static void Resolve(Graphic* g, Capture& c);
  PointerEvent MakeEvent(const Capture& c, Vector2 screen) const;
  Capture* Find(int id);
  void Relayout();

  std::vector<Canvas*> canvases_;
  uint64_t nextRegistration_ = 1;
  std::vector<Capture> captures_;
  Ref<InputField> focused_;
  bool layoutDirty_ = false;
};

}  // namespace dr::ui
