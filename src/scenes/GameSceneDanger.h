#pragma once
/// The dangers of "GameScene": the two hazard cells' objects ("Hazard_1",
/// the spikes of tile code -1; "Hazard_2", the loose block of -2), the spikes
/// placed inside structures ("Hazard_Build"), the two bombs ("Bomb_1", the
/// ordinary plus-shaped one; "Bomb_2", the C4 charge) and their explosion
/// effect ("BoomAni"): their art, their templates, the world's references to
/// them, and the dump keys `bombs` and `hazards`.
namespace dr {
class GameObject;
}
class MapManger;

struct GameSceneDanger {
  static constexpr const char* kSpikes = "Hazard_1";
  static constexpr const char* kBlock = "Hazard_2";
  static constexpr const char* kBuildSpikes = "Hazard_Build";
  static constexpr const char* kBomb = "Bomb_1";
  static constexpr const char* kC4 = "Bomb_2";
  static constexpr const char* kBoom = "BoomAni";

  /// Paints the sprites (before the atlas is built).
  static void PaintArt();
  /// Registers the templates.
  static void RegisterTemplates();
  /// Points the world at the hazard and explosion templates.
  static void Connect(MapManger& map);
  /// Makes `root` a spikes object: of the world (claims its cell) or of a
  /// structure (claims nothing; RyanBuild).
  static void BuildSpikes(dr::GameObject& root, bool inStructure);
  /// Adds `bombs` ([{name, x, y, fuse}]) and `hazards` ([{name, x, y}]).
  static void RegisterDumpProviders();
};
