#pragma once
/// "GameScene": the surface with the base, the streamed world below it, the
/// vehicle, the head-up display and the game's overlays. It is built in
/// parts, a few a frame, so the change from the title never makes one long
/// frame; the loading picture stays on the screen meanwhile.
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "vehicle/CameraSettings.h"

class GameScene {
 public:
  static constexpr const char* kName = "GameScene";
  static dr::SceneBuild Build(dr::Scene& scene);
  /// How the camera frames the rig; read from content before the scene runs.
  static inline CameraSettings cameraSettings;
};
