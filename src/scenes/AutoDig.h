#pragma once
/// A digging player at the keyboard, for benchmarks and play tests: the
/// script command `autodig SECONDS` lets it play for SECONDS of game time
/// while the script goes on (`wait` lets it play; `autodig 0` stops it).
///
/// It plays only through the keys a player holds (S and Space to drill down,
/// A and D to drive or drill sideways, W to fly), set at the start of each
/// frame as the platform's input would be. It drills straight down; when the
/// rig has not gone deeper for a while it looks at the cells around it (the
/// world's records, the structures' walls, floors and spikes, hazards) and
/// plans a way down (DigRoute): sideways through rock, across a structure's
/// open inside, up through the open, to the nearest column that leads deeper,
/// then drills on. A way that does not work out (the rig does not get to the
/// next cell in time) is planned again; a cell the rig keeps failing to get
/// into is avoided for a while. Held up long by monsters that stand in the
/// only way on (a floor's gap), it plans through them and fights them: flies
/// over, drops onto them and drills down. While it plays it owns those five
/// keys and lets go of them when it stops.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

class AutoDig {
 public:
  /// Starts (or restarts) the driver for `seconds` of game time; 0 stops it.
  static void Play(double seconds);
  static bool Playing();
  /// How many ways it has planned since it was started (a measure for tests).
  static int Plans();
  /// Registers the script command `autodig SECONDS`.
  static void Register();
};
