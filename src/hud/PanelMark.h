#pragma once
/// Marks an object as a panel of the game's screens (a shop, the equipment
/// screen, a list). Marking takes one line, `object->AddComponent<PanelMark>()`,
/// and gives the panel two things:
/// - the dump key "panels" lists the names of the marked objects now shown,
///   in the order they were made;
/// - when the panel is shown, every held control (a drill button, the drive
///   stick) is let go, so nothing stays stuck under the panel.
/// A panel pauses nothing.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class PanelMark : public dr::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Names of the shown panels, in creation order.
  static std::vector<std::string> ShownNames();
  /// Adds the dump key "panels".
  static void RegisterDumpProvider();
};
