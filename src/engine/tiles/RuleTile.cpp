/*
 * Turns the eight neighbours of a cell into a bit mask and finds the first rule whose pattern that
 * mask fits. AddRule works out the turned forms of a rule beforehand, so LookFor only compares
 * masks. rules_ and compiled_ run in step, entry r of one belonging to entry r of the other, so
 * they must be added to and cleared together. SetCornerSet and SetBlobSet replace the whole list.
 * GetLook goes through NeighbourMask to LookFor, and GetSprite takes its sprite from GetLook.
 */
#include "engine/tiles/RuleTile.h"

#include "engine/tiles/TileLayer.h"

namespace dr {

namespace {

int BitIndexOf(Vector2Int o) {
  for (int i = 0; i < 8; ++i)
    if (RuleTile::kOffsets[i] == o) return i;
  return -1;
}

constexpr uint8_t kOrthogonal =
    RuleTile::kUp | RuleTile::kLeft | RuleTile::kRight | RuleTile::kDown;

/// Sorted canonical blob masks and the index of every mask, built once.
struct BlobTable {
  uint8_t caseMask[RuleTile::kBlobCases]{};
  uint8_t indexOf[256]{};
  // Scanning the masks from 0 to 255 hands out indices in rising order of canonical mask: 0, 2, 8,
  // 10 and 11 get 0 to 4. Mask 3 loses its lone diagonal and becomes 2, so its index is 1.
  BlobTable() {
    bool seen[256]{};
    for (int m = 0; m < 256; ++m) seen[RuleTile::BlobMask(static_cast<uint8_t>(m))] = true;
    int n = 0;
    uint8_t indexOfCanonical[256]{};
    for (int m = 0; m < 256; ++m)
      if (seen[m]) {
        caseMask[n] = static_cast<uint8_t>(m);
        indexOfCanonical[m] = static_cast<uint8_t>(n++);
      }
    for (int m = 0; m < 256; ++m)
      indexOf[m] = indexOfCanonical[RuleTile::BlobMask(static_cast<uint8_t>(m))];
  }
};

const BlobTable& Blob() {
  static const BlobTable table;
  return table;
}

}  // namespace

// A quarter turn sends up (0, 1) to left (-1, 0), so kUp (2) becomes kLeft (8). A turned offset is
// again one of the eight, so BitIndexOf never gives -1 here, which would be an invalid shift.
uint8_t RuleTile::Turn(uint8_t mask, int quarterTurns) {
  uint8_t out = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(mask & (1u << i))) continue;
    Vector2Int o = kOffsets[i];
    for (int q = 0; q < quarterTurns; ++q) o = {-o.y, o.x};  // 90 degrees counter-clockwise
    out = static_cast<uint8_t>(out | (1u << BitIndexOf(o)));
  }
  return out;
}

void RuleTile::AddRule(const Rule& rule) {
  uint8_t same = 0, notSame = 0;
  for (int i = 0; i < 8; ++i) {
    if (rule.neighbors[static_cast<size_t>(i)] == Neighbor::Same) same |= 1u << i;
    if (rule.neighbors[static_cast<size_t>(i)] == Neighbor::NotSame) notSame |= 1u << i;
  }
  Compiled c{};
  c.turns = rule.transform == Transform::Rotated ? 4 : 1;
  for (int q = 0; q < c.turns; ++q) {
    c.same[q] = Turn(same, q);
    c.notSame[q] = Turn(notSame, q);
  }
  rules_.push_back(rule);
  compiled_.push_back(c);
}

void RuleTile::AddRule(uint8_t same, uint8_t notSame, const Sprite* sprite, float rotation,
                       Transform transform) {
  Rule rule;
  // A bit set in both masks counts as same.
  for (int i = 0; i < 8; ++i) {
    if (same & (1u << i))
      rule.neighbors[static_cast<size_t>(i)] = Neighbor::Same;
    else if (notSame & (1u << i))
      rule.neighbors[static_cast<size_t>(i)] = Neighbor::NotSame;
  }
  rule.sprite = sprite;
  rule.rotation = rotation;
  rule.transform = transform;
  AddRule(rule);
}

void RuleTile::ClearRules() {
  rules_.clear();
  compiled_.clear();
}

void RuleTile::SetCornerSet(const CornerPieces& p) {
  ClearRules();
  defaultSprite = p.full;
  constexpr auto R = Transform::Rotated;
  // Every rule here settles all four sides, so rules of different pieces never match the same
  // mask. Turns of one piece can: with up-left and up-right both open, innerCorner matches at turn
  // 0 and the later turns are not tried.
  if (p.island) AddRule(0, kOrthogonal, p.island);
  if (p.end) AddRule(kDown, kUp | kLeft | kRight, p.end, 0, R);
  if (p.corridor) AddRule(kLeft | kRight, kUp | kDown, p.corridor, 0, R);
  if (p.outerCorner) AddRule(kRight | kDown, kUp | kLeft, p.outerCorner, 0, R);
  if (p.edge) AddRule(kLeft | kRight | kDown, kUp, p.edge, 0, R);
  if (p.innerCorner) AddRule(kOrthogonal, kUpLeft, p.innerCorner, 0, R);
}

uint8_t RuleTile::BlobMask(uint8_t m) {
  uint8_t out = m & kOrthogonal;
  auto keep = [&](uint8_t diagonal, uint8_t sideA, uint8_t sideB) {
    if ((m & diagonal) && (m & sideA) && (m & sideB)) out |= diagonal;
  };
  keep(kUpLeft, kUp, kLeft);
  keep(kUpRight, kUp, kRight);
  keep(kDownLeft, kDown, kLeft);
  keep(kDownRight, kDown, kRight);
  return out;
}

int RuleTile::BlobIndex(uint8_t sameMask) { return Blob().indexOf[sameMask]; }

uint8_t RuleTile::BlobCaseMask(int index) { return Blob().caseMask[index]; }

void RuleTile::SetBlobSet(const std::array<const Sprite*, kBlobCases>& sprites) {
  ClearRules();
  for (int i = 0; i < kBlobCases; ++i) {
    uint8_t same = BlobCaseMask(i);
    // Sides and the diagonals that count must differ; the other diagonals don't care.
    uint8_t notSame = static_cast<uint8_t>(kOrthogonal & ~same);
    // With same = 10 (up and left), the sides give notSame 80 and up-left adds 1, making 81.
    // Up-right stays free, since BlobMask drops it while right is open.
    for (uint8_t diagonal : {kUpLeft, kUpRight, kDownLeft, kDownRight})
      if (!(same & diagonal) && BlobMask(static_cast<uint8_t>(same | diagonal)) & diagonal)
        notSame |= diagonal;
    // The default sprite is copied into the rule now, so changing defaultSprite later does not
    // alter it.
    AddRule(same, notSame,
            sprites[static_cast<size_t>(i)] ? sprites[static_cast<size_t>(i)] : defaultSprite);
  }
}

uint8_t RuleTile::NeighbourMask(const TileLayer& layer, Vector2Int cell) const {
  uint8_t mask = 0;
  for (int i = 0; i < 8; ++i) {
    Vector2Int n{cell.x + kOffsets[i].x, cell.y + kOffsets[i].y};
    if (TileBase* t = layer.GetTile(n); t && IsSame(t)) mask |= 1u << i;
  }
  return mask;
}

TileLook RuleTile::LookFor(uint8_t mask) const {
  for (size_t r = 0; r < compiled_.size(); ++r) {
    const Compiled& c = compiled_[r];
    for (int q = 0; q < c.turns; ++q)
      if ((mask & c.same[q]) == c.same[q] && (mask & c.notSame[q]) == 0)
        return {rules_[r].sprite, rules_[r].rotation + 90.f * q, false, false};
  }
  return {defaultSprite, 0, false, false};
}

TileLook RuleTile::GetLook(const TileLayer& layer, Vector2Int cell) const {
  return LookFor(NeighbourMask(layer, cell));
}

const Sprite* RuleTile::GetSprite(const TileLayer& layer, Vector2Int cell) const {
  return GetLook(layer, cell).sprite;
}

}  // namespace dr
