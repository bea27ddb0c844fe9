#pragma once
/// Builds the 47 images of a full ("blob") rule-tile set from four authored
/// pieces, so an artist draws four tiles instead of 47. Each composed tile is
/// made of four quarters; a quarter looks at the two sides and the diagonal
/// toward its corner and is copied from the piece (turned to face that way)
/// that shows the same situation: full, edge, outer corner or inner corner.
/// Add the results to the sprite atlas and hand the sprites to
/// RuleTile::SetBlobSet.
#include <array>

#include "engine/render/Image.h"
#include "engine/tiles/RuleTile.h"

namespace dr {

class BlobSheet {
 public:
  /// Pieces as in RuleTile::CornerPieces: every side same; open above; open
  /// above and left; open up-left only. All square, the same even size.
  struct Pieces {
    Image full, edge, outerCorner, innerCorner;
  };
  /// Image i is the look of RuleTile blob case i. Empty images if the pieces
  /// are not square, of one even size.
  static std::array<Image, RuleTile::kBlobCases> Compose(const Pieces& pieces);
  /// One tile for a neighbour mask (bits as in RuleTile).
  static Image ComposeCase(const Pieces& pieces, uint8_t sameMask);
  /// `image` turned by quarter turns counter-clockwise (square images).
  static Image Turn(const Image& image, int quarterTurns);
};

}  // namespace dr
