#pragma once
/// What the two world hazards (Ryan, the spikes; Skuai, the loose block) share:
/// the claim on the tile record of the cell they stand in, and the end of the
/// world's watch on them 10 s after their last move.
///
/// Claim (SetGroup): the record of the cell under the hazard's position gets
/// the hazard's marker (-1 or -2), life 1 and the hazard's top object, and the
/// record it claimed before (if any) is emptied: oreId 0, life 0, no object.
/// A step whose band is not in memory, or whose index is outside the band's
/// records, is skipped. So the world saves the hazard where it now stands.
///
/// Every live hazard is listed (All()) for the state dump.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class HazardCell : public dr::Behaviour {
 public:
  /// The object the world created and references from the tile record; the
  /// hazard's own object when not set.
  dr::Ref<dr::GameObject> TopObject;
  bool isTrigger = false;
  int lastGroupIndex = 0;  ///< band of the claimed cell; 0: none claimed yet
  int lastIndex = 0;       ///< index of the claimed cell in its band

  void Awake() override;
  void OnDestroy() override;

  /// Claims the cell the hazard stands in (see above).
  void SetGroup();
  /// The tile code this hazard writes into its cell.
  virtual int Marker() const = 0;

  static const std::vector<HazardCell*>& All();

 protected:
  /// Starts the routine that ends the world's watch 10 s from now, stopping
  /// the one started before.
  void StartRemoveLook();
  dr::Routine RemoveLook();

  int lastY = 0;
  dr::RoutineHandle look;
};
