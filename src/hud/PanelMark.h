#pragma once
/// Marks an object as a panel of the game's screens (a shop, the equipment
/// screen, a list). Marking takes one line, `object->AddComponent<PanelMark>()`,
/// and gives the panel two things:
/// - the dump key "panels" lists the names of the marked objects now shown,
///   in the order they were made, and "rects" its window (the child named
///   "Window", else the panel itself; see ScreenRect);
/// - when the panel is shown, every held control (a drill button, the drive
///   stick) is let go, so nothing stays stuck under the panel.
/// A panel pauses nothing.
///
/// The back key (Escape, the pad's East, a phone's back button) closes the
/// topmost dialog or panel first (CloseTopmost): the panel shown last, by a
/// click on its shown button named `closeButton`, else by hiding it. A panel
/// that is a decision to take (the game-over panel) sets `closesOnBack`
/// false: it stays, and the back key does nothing while it is topmost. One
/// that ends what the player was doing (the game-over panel again: a wreck
/// can use no counter, and either choice moves it away) sets `closesOthers`:
/// when it is shown, the open dialogs are answered no and every other shown
/// panel closes as the back key would close it.
///
/// The panels the HUD's own buttons open over the play field (the task list,
/// the doors, the item bag) are `oneAtATime`: they stand in the same middle of
/// the screen, so showing one of them hides the others that are shown, as
/// their Close would. The base's screens cover the whole screen and are left
/// out: a window opened from one of them (the workshop's list) stacks on it.
/// A oneAtATime panel never covers the HUD's buttons and panels: when it is
/// shown, and whenever the screen's size or the HUD's boxes change (a
/// function button comes up), it is shrunk as little as it takes (down to
/// kMinFit, over the interface scale above 100 %) and moved to the free spot
/// nearest the middle.
#include <string>
#include <vector>

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class PanelMark : public dr::Behaviour {
 public:
  bool oneAtATime = false;
  bool closesOnBack = true;
  bool closesOthers = false;
  std::string closeButton = "Close";

  /// The least a oneAtATime panel is shrunk to keep off the HUD.
  static constexpr float kMinFit = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Names of the shown panels, in creation order.
  static std::vector<std::string> ShownNames();
  /// The shown panels, in creation order.
  static std::vector<PanelMark*> Shown();
  /// The shown panel shown last, or nullptr.
  static PanelMark* Topmost();
  /// Closes it as its close button would; false when it does not close on back.
  bool CloseOnBack();
  /// The back key's step: closes the newest open dialog (as its No button
  /// does), else the topmost panel. True when a dialog or a panel was open
  /// (closed or not), false when there was none.
  static bool CloseTopmost();
  /// Adds the dump key "panels".
  static void RegisterDumpProvider();

 private:
  uint64_t shownAt_ = 0;
  dr::Vector2 fitFor_{-1, -1};       ///< the canvas size it was last fitted to
  std::vector<dr::Rect> fitAround_;  ///< and the HUD's boxes it kept clear of
  /// Keeps a oneAtATime panel off the HUD (see above).
  void FitAmongHud();
  void CloseOthers();
};
