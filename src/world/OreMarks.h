#pragma once
/// The ore marks: every ore's face and pickup also carry a shape of their ore
/// kind (a dot, a bar, a cross, a ring, …), so no two ores are told apart by
/// colour alone. They show while the preference "oreMarks" is 1, its default
/// (the settings screen turns it off and on); the art paints every ore sprite
/// twice, with and without its mark (WorldArt::MarkedName).
namespace dr {
class Preferences;
struct Sprite;
}  // namespace dr
struct GoodsItemAssets;

class OreMarks {
 public:
  static constexpr const char* kPrefKey = "oreMarks";

  /// Whether the marks show, as last read (true before the first read).
  static bool Shown();
  /// Reads the preference again (missing: 1); true when what shows changed.
  static bool Refresh();
  /// The store read; nullptr (the default) is the game's own preferences.
  static void UseStore(dr::Preferences* store);

  /// The face and the pickup of `ore`: the marked twin while marks show (if
  /// it was painted), else the plain sprite.
  static const dr::Sprite* Face(const GoodsItemAssets& ore);
  static const dr::Sprite* Piece(const GoodsItemAssets& ore);
};
