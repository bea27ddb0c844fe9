#pragma once
/// The world part of "GameScene": the streamed ground with its three tile
/// layers and collider, the surface layer under the base, the ore catalogue
/// with its pickup template.
#include <memory>

#include "world/WorldArt.h"

namespace dr {
class GameObject;
class TileLayer;
}  // namespace dr
class MapManger;

struct GameSceneWorld {
  dr::GameObject* root = nullptr;
  MapManger* map = nullptr;
  dr::TileLayer* land = nullptr;

  /// Columns of the surface row (y = -1) under the base; the start column 20
  /// stays open to the drill.
  static constexpr int kLandFrom = 2, kLandTo = 15;

  /// Builds the world into the active scene. Throws dr::ContentError for bad content.
  static GameSceneWorld Build();
  /// Registers the templates the world instantiates (pickups).
  static void RegisterTemplates();
  /// The tiles the world paints with (built once the atlas exists).
  static WorldArt::Tiles& Tiles();
};
