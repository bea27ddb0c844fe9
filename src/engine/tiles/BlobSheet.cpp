#include "engine/tiles/BlobSheet.h"

namespace dr {

namespace {

bool Valid(const BlobSheet::Pieces& p) {
  int n = p.full.width;
  for (const Image* i : {&p.full, &p.edge, &p.outerCorner, &p.innerCorner})
    if (i->width != n || i->height != n) return false;
  return n > 0 && n % 2 == 0;
}

}  // namespace

Image BlobSheet::Turn(const Image& image, int quarterTurns) {
  Image out = image;
  int n = image.width;
  for (int q = 0; q < (quarterTurns & 3); ++q) {
    Image src = out;
    // Counter-clockwise on screen (rows run top to bottom): (x, y) -> (y, n-1-x).
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) out.At(y, n - 1 - x) = src.At(x, y);
  }
  return out;
}

Image BlobSheet::ComposeCase(const Pieces& p, uint8_t mask) {
  if (!Valid(p)) return {};
  int n = p.full.width, h = n / 2;
  Image out(n, n);
  // Quarters counter-clockwise from up-left; q is also the turn that brings
  // the up-left corner of an authored piece to that quarter.
  struct Quarter {
    uint8_t sideA, sideB, diagonal;  // sideA is "up" after turning, sideB "left"
    int x0, y0;                      // image pixels, rows from the top
  };
  const Quarter quarters[4] = {
      {RuleTile::kUp, RuleTile::kLeft, RuleTile::kUpLeft, 0, 0},
      {RuleTile::kLeft, RuleTile::kDown, RuleTile::kDownLeft, 0, h},
      {RuleTile::kDown, RuleTile::kRight, RuleTile::kDownRight, h, h},
      {RuleTile::kRight, RuleTile::kUp, RuleTile::kUpRight, h, 0},
  };
  for (int q = 0; q < 4; ++q) {
    const Quarter& k = quarters[q];
    bool a = mask & k.sideA, b = mask & k.sideB, d = mask & k.diagonal;
    Image piece;
    if (!a && !b)
      piece = Turn(p.outerCorner, q);
    else if (!a)
      piece = Turn(p.edge, q);  // open "above" after the turn
    else if (!b)
      piece = Turn(p.edge, q + 1);  // open "left": the edge turned once more
    else
      piece = Turn(d ? p.full : p.innerCorner, q);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < h; ++x) out.At(k.x0 + x, k.y0 + y) = piece.At(k.x0 + x, k.y0 + y);
  }
  return out;
}

std::array<Image, RuleTile::kBlobCases> BlobSheet::Compose(const Pieces& pieces) {
  std::array<Image, RuleTile::kBlobCases> out;
  for (int i = 0; i < RuleTile::kBlobCases; ++i)
    out[static_cast<size_t>(i)] = ComposeCase(pieces, RuleTile::BlobCaseMask(i));
  return out;
}

}  // namespace dr
