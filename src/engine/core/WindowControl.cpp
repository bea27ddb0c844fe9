/*
 * Holds one process-wide fullscreen flag and forwards its changes to the installed handler, if
 * any.
 */
#include "engine/core/WindowControl.h"

#include <utility>

namespace dr {
namespace {

struct State {
  WindowControl::Handler handler;
  bool fullscreen = false;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

void WindowControl::SetHandler(Handler handler) { S().handler = std::move(handler); }

void WindowControl::SetFullscreen(bool on) {
  if (S().fullscreen == on) return;
  // Stored before the call, so a handler that reads Fullscreen() sees the new value.
  S().fullscreen = on;
  if (S().handler) S().handler(on);
}

bool WindowControl::Fullscreen() { return S().fullscreen; }

void WindowControl::Reset() { S() = State{}; }

}  // namespace dr
