#pragma once
/// Rounded panels painted in code for nine-slicing: the backs of tips,
/// dialogs, buttons, bars and shop windows. One square image whose corners
/// stay smooth however far a sliced Image stretches it.
///
/// The look, from outside in: an anti-aliased rounded edge (corner `radius`),
/// a `rim` of `rimColor` `rim` pixels wide, and a fill graded from `top` (first
/// row) to `bottom` (last row). Optional: `sheen` whitens the fill's upper
/// part (rows above `sheenDepth` of the height) by that amount (0 … 1),
/// evenly or, with `sheenFades`, fading out toward sheenDepth; a `glow` colour
/// draws a soft one-pixel line just inside the rim (its alpha is its
/// strength). Rim, glow
/// and fill are mixed by how much of each a pixel covers, not layered, so a
/// translucent fill never shows the rim through it.
///
/// Add() paints the panel into the sprite atlas (pivot at the centre, 16
/// pixels per unit) with a nine-slice border of `border` pixels on every side,
/// by default ceil(radius + 2), which keeps the whole corner inside the
/// unstretched border. The picture comes from the active ArtCache when it
/// holds it.
#include <string>

#include "engine/render/Image.h"

namespace dr {

struct Sprite;

struct PanelStyle {
  int size = 48;      ///< the square image's side in pixels (at least 2·border)
  float radius = 12;  ///< corner radius in pixels
  float rim = 2;      ///< rim width in pixels (0: the rim colour tints only the edge)
  Rgba8 top{255, 255, 255, 255};
  Rgba8 bottom{255, 255, 255, 255};
  Rgba8 rimColor{0, 0, 0, 255};
  Rgba8 glow{};     ///< alpha 0: no glow line
  float sheen = 0;  ///< 0 … 1
  float sheenDepth = 1 / 3.f;
  bool sheenFades = false;
  float border = 0;  ///< nine-slice border in pixels; 0: ceil(radius + 2)
};

class PanelPainter {
 public:
  static Image Paint(const PanelStyle& style);
  static const Sprite* Add(const std::string& name, const PanelStyle& style);
  /// The nine-slice border Add() gives a panel of this style.
  static float Border(const PanelStyle& style);
  /// Signed distance from point (px, py) to a rounded square of side `size`
  /// and corner `radius` with its top-left corner at (0, 0): negative inside.
  static float Distance(float px, float py, float size, float radius);
};

}  // namespace dr
