#pragma once
/// Where the ground changes with depth: the strata follow the stages of the
/// world's generation, so what a player sees tells what the ground holds.
///   - the topsoil, down to the hazard depth (no hazard cells in it);
///   - from there to the depth where ground gets tougher (deepLifeDepth);
///   - then one stratum from each ore's favourite depth on (the depth where
///     that ore is commonest), the ores' favourites being spread evenly
///     over `max` depth units;
///   - and the barren deep, `overSpace` past the last favourite, where no
///     ore is found at all.
/// Depths here are generation depths, as the world uses them: a cell row y
/// is generated at depth -y - 1 + rowsPerBand.
#include <vector>

class GroundStrata {
 public:
  struct Generation {
    int oreCount = 9;
    int max = 5000;
    int overSpace = 800;
    int hazardDepth = 100;    ///< hazards only deeper than this
    int deepLifeDepth = 500;  ///< tougher ground only deeper than this
    int rowsPerBand = 10;
  };

  /// The generation depth where each stratum begins, increasing, the first 0.
  static std::vector<int> Starts(const Generation& g);
  /// The world depth (tiles under the surface: row y is depth -y) where a
  /// stratum that begins at `generationDepth` begins.
  static int WorldDepth(int generationDepth, int rowsPerBand = 10) {
    return generationDepth - (rowsPerBand - 1);
  }
};
