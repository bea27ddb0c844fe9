#pragma once
/// "GameScene": the surface with the base, the streamed world below it, the
/// vehicle, the head-up display and the game's overlays.
#include "engine/core/Scene.h"
#include "vehicle/CameraSettings.h"

class GameScene {
 public:
  static constexpr const char* kName = "GameScene";
  static void Build(dr::Scene& scene);
  /// How the camera frames the rig; read from content before the scene runs.
  static inline CameraSettings cameraSettings;
};
