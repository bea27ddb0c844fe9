#pragma once
/// Lists an object's box on screen for tests that check nothing collides:
/// the dump key "rects" holds, by object, the screen rectangle [x, y, w, h]
/// in output pixels of every shown object that carries a ScreenRect (tips,
/// dialogs, panels, the HUD's panels, monsters' life texts) and of every
/// shown button, as far as it is seen (a row of a scrolling list is cut at the
/// list's edge, and one scrolled out of it is left out). Keys are the objects' names, with their
/// parent's name and an index where names repeat (UiState::DumpKeys: "Item_3/Buy",
/// "DetailLines/Line#2").
///
/// Marking takes one line, `object->AddComponent<ScreenRect>()`; `box` names
/// the part that is seen when the object itself is larger (a dialog's panel
/// inside its full-screen backdrop). A disabled mark is not listed (a life
/// text switched off far from the screen).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dr::ui {
class RectTransform;
}

class ScreenRect : public dr::Behaviour {
 public:
  /// The box listed; this object's own when empty.
  dr::Ref<dr::ui::RectTransform> box;

  void Awake() override;
  void OnDestroy() override;

  struct Box {
    const dr::GameObject* object;
    dr::Rect rect;  ///< output pixels
  };
  /// Every shown marked object, then every shown button, each in hierarchy
  /// order, with its rectangle.
  static std::vector<Box> ShownBoxes();
  /// The same keyed as the dump keys them.
  static std::vector<std::pair<std::string, dr::Rect>> Shown();
  /// Adds the dump key "rects".
  static void RegisterDumpProvider();
};
