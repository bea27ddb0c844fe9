#pragma once
/// A tile that picks its look from its eight neighbours, so the edges of dug
/// tunnels can be drawn with rounded corners.
///
/// Each rule says, for every neighbour, "same" (the neighbour holds a tile
/// this one counts as its own kind), "not same" or "don't care", and gives the
/// sprite (and a turn) to show when all eight hold. Rules are tried in the
/// order they were added; the first match wins, else the default sprite shows.
/// A rule marked Rotated also matches its pattern turned by 90, 180 and 270
/// degrees, and then shows its sprite turned the same way, so one authored
/// piece serves all four sides.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tiles/TileBase.h"

namespace dr {

class RuleTile : public TileBase {
 public:
  enum class Neighbor : uint8_t { DontCare, Same, NotSame };
  enum class Transform : uint8_t { Fixed, Rotated };

  /// Neighbour order, in reading order of the 3x3 block around the cell
  /// (y up): up-left, up, up-right, left, right, down-left, down, down-right.
  /// Bit i of a neighbour mask stands for kOffsets[i].
  static constexpr Vector2Int kOffsets[8] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                             {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
  enum Bit : uint8_t {
    kUpLeft = 1,
    kUp = 2,
    kUpRight = 4,
    kLeft = 8,
    kRight = 16,
    kDownLeft = 32,
    kDown = 64,
    kDownRight = 128
  };

  struct Rule {
    std::array<Neighbor, 8> neighbors{};
    const Sprite* sprite = nullptr;
    float rotation = 0;  ///< degrees counter-clockwise, before any Rotated turn
    Transform transform = Transform::Fixed;
  };

  const Sprite* defaultSprite = nullptr;

  void AddRule(const Rule& rule);
  /// A rule from masks: neighbours in `same` must be same, those in `notSame`
  /// must not be, the rest don't care.
  void AddRule(uint8_t same, uint8_t notSame, const Sprite* sprite, float rotation = 0,
               Transform transform = Transform::Fixed);
  const std::vector<Rule>& rules() const { return rules_; }
  void ClearRules();

  /// Pieces of a corner set, each drawn for the canonical neighbourhood named;
  /// the tile turns them for the other sides. Optional pieces (nullptr) fall
  /// back to `full`.
  struct CornerPieces {
    const Sprite* full = nullptr;         ///< every neighbour same
    const Sprite* edge = nullptr;         ///< open above only
    const Sprite* outerCorner = nullptr;  ///< open above and to the left (a convex corner)
    const Sprite* innerCorner = nullptr;  ///< all four sides same, open up-left (concave)
    const Sprite* corridor = nullptr;     ///< open above and below
    const Sprite* end = nullptr;          ///< open above, left and right
    const Sprite* island = nullptr;       ///< open on all four sides
  };
  /// Replaces the rules with the sixteen side cases (plus inner corners)
  /// built from a few turned pieces. Enough for ground painted in 2x2 blocks,
  /// where a cell never has more than two open sides.
  void SetCornerSet(const CornerPieces& pieces);

  /// The 47 distinct neighbourhoods of the full ("blob") set: a diagonal
  /// counts only when both sides next to it are same. Index 0 is the cell
  /// with no same neighbour, 46 the full one.
  static constexpr int kBlobCases = 47;
  /// The canonical mask (diagonals dropped where they do not count).
  static uint8_t BlobMask(uint8_t sameMask);
  /// 0…46 for a mask, in increasing order of the canonical mask.
  static int BlobIndex(uint8_t sameMask);
  static uint8_t BlobCaseMask(int index);
  /// Replaces the rules with one exact rule per blob case; sprites[i] shows
  /// for case i (a nullptr falls back to the default sprite).
  void SetBlobSet(const std::array<const Sprite*, kBlobCases>& sprites);

  /// The mask of neighbours of `cell` that count as same.
  uint8_t NeighbourMask(const TileLayer& layer, Vector2Int cell) const;
  /// The look for a given neighbour mask.
  TileLook LookFor(uint8_t sameMask) const;
  /// Whether a neighbour tile counts as this tile's kind (by default: the very
  /// same tile object).
  virtual bool IsSame(const TileBase* other) const { return other == this; }

  const Sprite* GetSprite(const TileLayer& layer, Vector2Int cell) const override;
  TileLook GetLook(const TileLayer& layer, Vector2Int cell) const override;
  bool DependsOnNeighbours() const override { return true; }

 private:
  struct Compiled {
    uint8_t same[4], notSame[4];  ///< per quarter turn (one entry when Fixed)
    int turns;                    ///< 1 or 4
  };
  static uint8_t Turn(uint8_t mask, int quarterTurns);
  std::vector<Rule> rules_;
  std::vector<Compiled> compiled_;
};

}  // namespace dr
