#include "world/GroundStrata.h"

#include <algorithm>

std::vector<int> GroundStrata::Starts(const Generation& g) {
  // "Deeper than" a depth begins one unit below it.
  std::vector<int> starts{0, g.hazardDepth + 1, g.deepLifeDepth + 1};
  int last = 0;
  for (int k = 1; k < g.oreCount; ++k) {
    // The same favourite depth the depth choice gives ore k + 1.
    last = g.max * k / (g.oreCount + 1);
    starts.push_back(last);
  }
  if (g.oreCount > 0) starts.push_back(last + g.overSpace);
  std::sort(starts.begin(), starts.end());
  // A favourite that falls into an earlier stratum's first units adds
  // nothing a player could see.
  starts.erase(std::unique(starts.begin(), starts.end(), [](int a, int b) { return b - a < 2; }),
               starts.end());
  return starts;
}
