#include "flow/MenuKey.h"

#include "common/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "flow/Menu.h"
#include "flow/SettingsPanel.h"
#include "hud/PanelMark.h"

void MenuKey::Update() {
  Menu* m = menu.Get();
  if (!m) return;
  const bool shown = m->gameObject()->activeSelf();
  // The settings screen over the menu takes the keys while it is shown (the
  // menu's key closes it first), and in the frame it closed on one.
  if (SettingsPanel::TookKeyThisFrame() || SettingsPanel::ShownPanel()) return;
  const bool menuKey = dr::Input::GetKeyDown(GameSettings::Key(GameSettings::Action::Menu)) ||
                       dr::Input::GetPadButtonDown(dr::PadButton::Start);
  // Escape (a phone's back button) stays a back key when the menu's key is another.
  const bool back = dr::Input::GetPadButtonDown(dr::PadButton::East) ||
                    dr::Input::GetKeyDown(dr::KeyCode::Escape);
  if (!menuKey && !back) return;
  if (shown) {
    m->Hide();
    return;
  }
  // What stands on top goes first; the menu opens only over the bare game.
  if (PanelMark::CloseTopmost() || !menuKey) return;
  m->Show();
}
