#include "flow/MenuKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "flow/Menu.h"
#include "hud/PanelMark.h"

void MenuKey::Update() {
  Menu* m = menu.Get();
  if (!m) return;
  const bool shown = m->gameObject()->activeSelf();
  const bool menuKey = dr::Input::GetKeyDown(dr::KeyCode::Escape) ||
                       dr::Input::GetPadButtonDown(dr::PadButton::Start);
  const bool back = dr::Input::GetPadButtonDown(dr::PadButton::East);
  if (!menuKey && !back) return;
  if (shown) {
    m->Hide();
    return;
  }
  // What stands on top goes first; the menu opens only over the bare game.
  if (PanelMark::CloseTopmost() || !menuKey) return;
  m->Show();
}
