#pragma once
/// What the event system tells the widget a pointer (mouse or finger) pressed.
/// A widget that takes the press keeps the pointer until it goes up, so two
/// fingers can hold two widgets at once.
#include "engine/core/Math.h"

namespace dr::ui {

class Canvas;

struct PointerEvent {
  int pointerId = 0;
  Vector2 screenPosition;  ///< output pixels, origin top-left, y down
  Vector2 position;        ///< canvas units, origin top-left, y down
  Vector2 pressPosition;   ///< canvas units, where the pointer went down
  Vector2 delta;           ///< canvas units moved since the last event
  Canvas* canvas = nullptr;
};

/// How a widget uses a pointer that went down on it (or on one of its children).
enum class PointerUse {
  Press,         ///< buttons, toggles, input fields: down, up, click
  PressAndDrag,  ///< sliders and sticks: they follow the pointer themselves
  Drag,          ///< scroll views: take the pointer once it moves far enough
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual PointerUse pointerUse() const { return PointerUse::Press; }
  virtual void PointerDown(const PointerEvent& /*e*/) {}
  /// Every frame the captured pointer moved.
  virtual void PointerDrag(const PointerEvent& /*e*/) {}
  virtual void PointerUp(const PointerEvent& /*e*/) {}
  /// Down and up on this same widget.
  virtual void PointerClick(const PointerEvent& /*e*/) {}
  /// The capture of pointer `pointerId` ended without an up: the widget was
  /// hidden, or a scroll view took over the drag.
  virtual void PointerCancel(int /*pointerId*/) {}
  /// The mouse wheel turned over this widget (or a child without a wheel of
  /// its own); positive notches were pushed away from the player.
  virtual void PointerWheel(float /*notches*/) {}
};

}  // namespace dr::ui
