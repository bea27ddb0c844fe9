#pragma once
/// Marks an object as a panel of the game's screens (a shop, the equipment
/// screen, a list). Marking takes one line, `object->AddComponent<PanelMark>()`,
/// and gives the panel two things:
/// - the dump key "panels" lists the names of the marked objects now shown,
///   in the order they were made;
/// - when the panel is shown, every held control (a drill button, the drive
///   stick) is let go, so nothing stays stuck under the panel.
/// A panel pauses nothing.
///
/// The panels the HUD's own buttons open over the play field (the task list,
/// the doors, the item bag) are `oneAtATime`: they stand in the same middle of
/// the screen, so showing one of them hides the others that are shown, as
/// their Close would. The base's screens cover the whole screen and are left
/// out: a window opened from one of them (the workshop's list) stacks on it.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class PanelMark : public dr::Behaviour {
 public:
  bool oneAtATime = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Names of the shown panels, in creation order.
  static std::vector<std::string> ShownNames();
  /// Adds the dump key "panels".
  static void RegisterDumpProvider();
};
