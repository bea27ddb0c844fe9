#pragma once
/// Pixel art of the scenes' own scenery (sky, surface, base buildings, hazard
/// placeholders), painted into the atlas before it is built.
class SceneArt {
 public:
  static void Paint();
};
