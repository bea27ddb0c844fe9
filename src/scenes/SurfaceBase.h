#pragma once
/// The surface base as the game scene builds it: the special-item catalogue
/// holder (AllSp), the base's four buildings on the Land strip, each with a
/// point of service (an NpcShowBtn trigger area) whose function button
/// ("OpenWorkshop", "OpenStore", "OpenService", "OpenSale") shows at the
/// HUD's bottom centre while the rig stands there, and the dump keys "points"
/// and "panels".
#include <functional>
#include <map>
#include <memory>
#include <string>

struct HudParts;

class SurfaceBase {
 public:
  struct Built {
    /// What each function button does, by its name; empty until a screen is
    /// connected to it.
    std::map<std::string, std::shared_ptr<std::function<void()>>> open;
  };
  /// Builds everything listed above; the HUD's canvas takes the buttons.
  static Built Build(const HudParts& hud);
};
