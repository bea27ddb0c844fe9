/*
 * Polls the keys each frame and toggles the menu.
 */
#include "flow/MenuKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "flow/Menu.h"

void MenuKey::Update() {
  Menu* m = menu.Get();
  if (!m) return;
  // Read once before the keys: Start and East pressed together still cause a single change.
  const bool shown = m->gameObject()->activeSelf();
  if (dr::Input::GetKeyDown(dr::KeyCode::Escape) ||
      dr::Input::GetPadButtonDown(dr::PadButton::Start)) {
    if (shown)
      m->Hide();
    else
      m->Show();
  } else if (shown && dr::Input::GetPadButtonDown(dr::PadButton::East)) {
    m->Hide();
  }
}
