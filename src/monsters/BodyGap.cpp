/*
 * Compares the bounding boxes of the two bodies' non-trigger colliders pair by pair and keeps the
 * gap whose larger axis is smallest.
 */
#include "monsters/BodyGap.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

BodyGap BodyGap::Between(const dr::Rigidbody2D* a, const dr::Rigidbody2D* b) {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  BodyGap best{kNone, kNone};
  if (!a || !b) return best;
  for (const dr::Collider2D* ca : a->attachedColliders()) {
    if (ca->isTrigger()) continue;
    const dr::Rect p = ca->bounds();
    for (const dr::Collider2D* cb : b->attachedColliders()) {
      if (cb->isTrigger()) continue;
      const dr::Rect q = cb->bounds();
      // On each axis one difference applies per side: spans 0 to 1 and 1.5 to 2.5 give max(-2.5,
      // 0.5) = 0.5.
      const BodyGap gap{std::max(p.x - (q.x + q.w), q.x - (p.x + p.w)),
                        std::max(p.y - (q.y + q.h), q.y - (p.y + p.h))};
      if (gap.Apart() < best.Apart()) best = gap;
    }
  }
  return best;
}
