#pragma once
/// Builds the mining vehicle for the game scene: the body with its collider
/// and the pickup trigger (tag "Player", layer "Player"), the five mount
/// points, the drill flash and dust, the explosion, and the PlayerController
/// with its scene values from the tuning file.
///
/// Order at start-up: PaintArt before SpriteAtlas::Build; RegisterTemplates
/// before AllCarComp::RegisterVisualTemplates (so the component visuals get
/// their animations and behaviours); then the scene instantiates kTemplate
/// (or calls Build on an object of its own) and wires joystick, gameOverPlane,
/// the fly and drill controls (InFly/OutFly, WorkOre/StopWorkOre) and
/// GameReset(false) on the game-over panel.
#include <vector>

#include "data/CarCompAssets.h"
#include "vehicle/VehicleTuning.h"

namespace dr {
class GameObject;
}
class PlayerController;

class VehicleFactory {
 public:
  static constexpr const char* kTemplate = "Vehicle";
  static constexpr const char* kSortingLayer = "Effects";
  /// The body is inert (kinematic) until the opening fade has ended.
  static PlayerController* Build(dr::GameObject& root, const VehicleTuning& tuning);
  /// The vehicle's art (see VehicleArt).
  static void PaintArt(const std::vector<CarCompAssets>& catalogue);
  /// Registers the vehicle (kTemplate, built with `tuning`), the floating
  /// label (GetOre) and one visual per catalogue component, under the
  /// component's template name.
  static void RegisterTemplates(const std::vector<CarCompAssets>& catalogue,
                                const VehicleTuning& tuning);
  /// The visual of one component: heads turn while drilling (CarCompHead),
  /// tails puff while driving (CarCompTail), feet roll (CarCompFoot), flight
  /// units spin; bodies are a plain sprite.
  static void BuildVisual(dr::GameObject& root, const CarCompAssets& component);
};
